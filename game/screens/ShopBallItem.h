#pragma once
#include <string>

#include "engine/core/CloneMap.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// One ball cell of the store: its icon, a diamond lock (odd balls, with the price) or a level
// lock (even balls), and a mark on every ball that is not the chosen one.
class ShopBallItem : public engine::Behaviour<ShopBallItem> {
public:
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::GameObject> objLock;
    engine::Ref<engine::GameObject> objOnlyLock;
    engine::Ref<engine::GameObject> noSelect;
    engine::Ref<engine::Text> textDiamond;
    engine::Ref<engine::Text> textLevel;  // on a level lock: the level that unlocks the ball
    int idx = 0;
    int unlockDiamond = 0;

    void init(int index, const std::string& iconName, int diamond);
    void updateShow();
    int GetIndex() const { return idx; }

    // Shows a ball's icon in the ball's own colour, wherever the game shows a ball.
    static void showIcon(engine::Image& image, const std::string& iconName);

    void remapReferences(const engine::CloneMap& map) override;
};
