/*
 * Draws a floor from a catalogue of digit patterns and turns it into piece slots. init has to fill
 * stageDef first. getDefinedPiceces then collects the patterns open at GameState::level, picks
 * one, turns it by a random number of slots, converts its digits to pieces and sets their scales.
 * The moving pieces get their controller from buildRandomRotateCtl, which StageInit also uses for
 * its random floors.
 */
#include "game/levels/StageDefine.h"

#include <algorithm>

#include "engine/util/Random.h"
#include "game/flow/GameState.h"
#include "game/tower/RotateCtlFan.h"
#include "game/tower/RotateCtlForward.h"

namespace {
engine::Random& rng() { return engine::Random::shared(); }
}  // namespace

void StageDefine::init() {
    static const std::vector<std::pair<int, std::vector<std::string>>> catalogue = {
        {1,
         {"110011001100", "111000111000", "111100111100", "111111000000", "111111110000", "111111111100",
          "110011111200", "110011211100", "111001121100", "110022001100"}},
        {2, {"112111121100", "112110011211", "112211220000", "210011002100", "210011112100", "211111112100", "211121112000"}},
        {3,
         {"110022001100", "111100211200", "112200112200", "200111211200", "220011002200", "220011112000",
          "220111211100", "113111131100", "114111141100", "114110011411", "210011002100", "110021131100",
          "311111114100", "211200211200", "110015111100", "111511111100"}},
        {4,
         {"102210220110", "111011211011", "112211221100", "211110111120", "211011211011", "211202112011",
          "220110220110", "100111511100"}},
        {5, {"115111141100", "115110011411", "210011115100", "211151112100", "511011211011"}},
    };
    for (const auto& [key, patterns] : catalogue) {
        auto& list = stageDef[key];
        // Emptying the list first lets init run again without doubling the patterns.
        list.clear();
        list.insert(list.end(), patterns.begin(), patterns.end());
    }
}

// Groups open one by one every ten levels and stay open: level 10 gives group 1, level 11 groups 1
// and 2, and from level 41 on all five. Level 25 gives (25 + 9) / 10 = 3, so 10 + 7 + 16 = 33
// patterns. The pointers lead into stageDef and die when init refills it.
std::vector<const std::string*> StageDefine::candidates(int level) const {
    int l = level == 0 ? 1 : level;
    int tens = (l + 9) / 10;
    auto last = stageDef.upper_bound(std::min(tens, int(stageDef.size())));
    size_t count = 0;
    for (auto it = stageDef.lower_bound(1); it != last; ++it) count += it->second.size();
    std::vector<const std::string*> out;
    out.reserve(count);  // built once per floor: one allocation, not one per doubling
    for (auto it = stageDef.lower_bound(1); it != last; ++it)
        for (const auto& s : it->second)
            if (!s.empty()) out.push_back(&s);
    return out;
}

std::optional<CPieceGroup::Slots> StageDefine::getDefinedPiceces(CStage* stage, const ColorGroup& colorGroup) {
    std::vector<const std::string*> list = candidates(GameState::level);
    int n = int(list.size());
    // The last candidate is never drawn: the draw's upper bound is n - 1, excluded.
    int index = rng().range(0, n - 1);
    if (index >= n) return std::nullopt;
    // Must outlive pattern, which refers either to the catalogue string or to this storage.
    std::string rotated;
    const std::string& pattern = randomRotate(*list[size_t(index)], rotated);
    CPieceGroup::Slots pieces = convPattern2Pieces(stage, pattern, colorGroup);
    changePiceceScale(pieces);
    return pieces;
}

const std::string& StageDefine::randomRotate(const std::string& pattern, std::string& storage) {
    int a = rng().range(0, 12);
    if (a == 0) return pattern;
    storage = rotated(pattern, a);
    return storage;
}

// For example "111000111000" turned by 2 becomes "100011100011".
std::string StageDefine::rotated(const std::string& pattern, int a) {
    std::string out(PIECE_COUNT, '0');
    for (int i = 0; i < PIECE_COUNT; ++i) {
        size_t from = size_t((a + i) % PIECE_COUNT);
        if (from < pattern.size()) out[size_t(i)] = pattern[from];
    }
    return out;
}

CPieceGroup::Slots StageDefine::convPattern2Pieces(CStage*, const std::string& pattern, const ColorGroup& colorGroup) {
    CPieceGroup::Slots slots(PIECE_COUNT);
    for (int i = 0; i < PIECE_COUNT; ++i) {
        int digit = size_t(i) < pattern.size() ? pattern[size_t(i)] - '0' : 0;
        // Each slot gets a Pieces, so a gap here is a default-built one, while genRandomPieces
        // leaves its holes as empty slots.
        CPieceGroup::Pieces& p = slots[size_t(i)].emplace();
        switch (digit) {
            case 1:
            case 3:
                p.ptype = CPiece::SAFE;
                p.color = colorGroup.safeFloor;
                p.vdead = digit == 3;
                break;
            case 2:
            case 4:
                p.ptype = CPiece::DEAD;
                p.color = colorGroup.deadFloor;
                p.vdead = digit == 4;
                break;
            case 5:
                // The kind and the guard are separate even draws, so a moving piece can come out
                // in four combinations.
                p.ptype = rng().range(0, 2) == 0 ? CPiece::SAFE : CPiece::DEAD;
                p.color = colorGroup.safeFloor;
                p.ctl = buildRandomRotateCtl(GameState::level);
                p.vdead = rng().range(0, 2) == 0;
                break;
            default:
                break;  // a gap
        }
    }
    return slots;
}

// Changes the slots in place and returns the same object. A moving deadly piece gets 1.02, since
// the second test accepts only safe ones.
CPieceGroup::Slots& StageDefine::changePiceceScale(CPieceGroup::Slots& pieces) {
    for (auto& slot : pieces) {
        if (!slot) continue;
        if (slot->ptype == CPiece::DEAD) slot->scale = 1.02f;
        if (slot->ctl && slot->ptype == CPiece::SAFE) slot->scale = 0.98f;
    }
    return pieces;
}

std::shared_ptr<RotateCtl> StageDefine::buildRandomRotateCtl(int level) {
    // Below level 50 the test stops before the draw, so the result is a fan; from 50 on either
    // kind is equally likely.
    if (level >= 50 && rng().range(0, 2) == 1) {
        auto forward = std::make_shared<RotateCtlForward>();
        float r = rng().range(1.0f, 1.5f);
        float sign = rng().range(0, 2) == 0 ? 1.0f : -1.0f;
        // The speed lies between 20 and 30 in size, with an even chance of either sign.
        forward->speed = 20 * (r * sign);
        return forward;
    }
    auto fan = std::make_shared<RotateCtlFan>();
    fan->speed = 30 * rng().range(1.0f, 1.5f);
    fan->start = float(rng().range(0, 270));
    // The sweep is at least 30 and end stays within 360: start 200 allows a sweep of 30 to 160, so
    // end falls between 230 and 360.
    fan->end = fan->start + rng().range(30.0f, 360.0f - fan->start);
    return fan;
}
