#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/flow/ColorGroup.h"
#include "game/tower/CPieceGroup.h"

class CStage;

// The catalogue of hand-made floor patterns: twelve digits, one per slot (0 gap, 1 safe,
// 2 deadly, 3 safe with a guard, 4 deadly with a guard, 5 a moving piece of either kind).
class StageDefine {
public:
    static constexpr int PIECE_COUNT = 12;
    std::map<int, std::vector<std::string>> stageDef;

    void init();
    // A floor drawn from the patterns allowed at the current level, or nothing.
    std::optional<CPieceGroup::Slots> getDefinedPiceces(CStage* stage, const ColorGroup& colorGroup);
    static std::shared_ptr<RotateCtl> buildRandomRotateCtl(int level);

    // Exposed for tests; the generator only calls getDefinedPiceces.
    std::vector<const std::string*> candidates(int level) const;
    // A draw of 0 hands back the pattern itself; otherwise the turned copy, kept in storage.
    static const std::string& randomRotate(const std::string& pattern, std::string& storage);
    // The layout turned by a slots: slot i takes the character at (a + i) mod 12, "0" past the end.
    static std::string rotated(const std::string& pattern, int a);
    static CPieceGroup::Slots convPattern2Pieces(CStage* stage, const std::string& pattern, const ColorGroup& colorGroup);
    static CPieceGroup::Slots& changePiceceScale(CPieceGroup::Slots& pieces);
};
