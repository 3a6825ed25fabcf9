/*
 * Writes the profile's diamond and dayLife counts into two optional labels, showing 0 while there
 * is no profile.
 */
#include "game/screens/UIAlwaysShow.h"

#include <string>

#include "game/profile/PlayerData.h"

void UIAlwaysShow::refresh() {
    const PlayerData::Data* data = PlayerData::ins ? &PlayerData::ins->data : nullptr;
    if (auto* t = textDiamond.get()) t->text = std::to_string(data ? data->diamond : 0);
    if (auto* t = cure.get()) t->text = std::to_string(data ? data->dayLife : 0);
}
