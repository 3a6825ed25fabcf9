/*
 * Builds one tower in a private sandbox and turns its floors into JSON for inspection. The shared
 * random generator is seeded first, then the sandbox starts the tower, the stage is extended until
 * the last wanted floor exists, and each floor is read back from its live objects. Slots, angles
 * and controllers are taken from transforms and components, so the report shows what was built.
 */
#include "content/TowerReport.h"

#include <cmath>

#include "content/TowerSandbox.h"
#include "engine/util/Random.h"
#include "game/flow/Config.h"
#include "game/flow/GameState.h"
#include "game/tower/CStage.h"
#include "game/tower/RotateCtlFan.h"
#include "game/tower/RotateCtlForward.h"

using json = nlohmann::ordered_json;

namespace {

// Floats as a designer would write them (1.02, not 1.0199999809265137).
double tidy(float value) { return std::round(double(value) * 1e4) / 1e4; }

// Tries each controller type in turn. A null pointer fails both casts, so a piece that doesn't
// move gets JSON null, as does a controller of some other kind.
json describeCtl(const RotateCtl* ctl) {
    if (auto* fan = dynamic_cast<const RotateCtlFan*>(ctl))
        return {{"kind", "fan"}, {"start", tidy(fan->start)}, {"end", tidy(fan->end)}, {"speed", tidy(fan->speed)}, {"curSpeed", tidy(fan->curSpeed)}};
    if (auto* forward = dynamic_cast<const RotateCtlForward*>(ctl)) return {{"kind", "forward"}, {"speed", tidy(forward->speed)}};
    return nullptr;
}

// Rounds before wrapping, as angles carry float error: with 30-degree slots, 89.99 gives slot 3,
// and 360 gives 12, which wraps to 0.
int slotOf(const engine::GameObject& piece) {
    return int(std::lround(piece.transform.localEulerAngles().y / CPieceGroup::pieceRawSize)) % 12;
}

json describeFloor(const CPieceGroup& floor) {
    json slots = json::array();
    // Twelve nulls up front let a piece be written at its own index, and a gap in the ring stays
    // null.
    for (int i = 0; i < 12; ++i) slots.push_back(nullptr);
    json power = nullptr, diamond = nullptr;
    bool target = false;
    for (const auto& ref : floor.pieces) {
        const CPiece* piece = ref.get();
        if (!piece) continue;
        const engine::GameObject& object = piece->gameObject();
        if (object.parent() != &floor.gameObject()) continue;  // a guard, told with its piece
        float angle = object.transform.localEulerAngles().y;
        switch (piece->getType()) {
            case CPiece::POWER: power = int(std::lround(angle)) % 360; break;
            case CPiece::DIAMOND: diamond = int(std::lround(angle)) % 360; break;
            case CPiece::TARGET: target = true; break;
            case CPiece::SAFE:
            case CPiece::DEAD: {
                bool guarded = false;
                // A guard hangs under its piece and has a CPiece of its own; the collider child
                // has none, so it doesn't count.
                for (const engine::GameObject* child : object.children())
                    if (child->getComponent<CPiece>()) guarded = true;
                json ctl = nullptr;
                for (const auto& moving : floor.rotatePieces)
                    if (moving.piece.get() == piece) ctl = describeCtl(moving.ctl.get());
                slots[size_t(slotOf(object))] = {{"type", piece->getType() == CPiece::SAFE ? "SAFE" : "DEAD"},
                                                 {"scale", tidy(object.transform.localScale().x)},
                                                 {"guard", guarded},
                                                 {"ctl", ctl}};
                break;
            }
            default: break;
        }
    }
    float height = floor.cylinder ? floor.cylinder->transform().localScale().y : 0.0f;
    return {{"level", floor.level}, {"cylinderHeight", tidy(height)}, {"target", target},
            {"slots", slots},       {"power", power},           {"diamond", diamond}};
}

}  // namespace

json TowerReport::build(const ContentData& content, const Request& request) {
    engine::Random& rng = engine::Random::shared();
    // Seeding comes before the sandbox and the tower draw anything, so a given seed repeats the
    // same draws.
    if (request.seed)
        rng.seed(*request.seed);
    else
        rng.seedFromDevice();

    TowerSandbox sandbox(content);
    CStage* stage = sandbox.startTower(request.level, request.endless);
    // Read after startTower, which sets maxFloor. Levels count from 0, so 30 endless floors end at
    // level 29.
    int lastFloor = request.endless ? request.floors - 1 : GameState::maxFloor - 1;
    // Grow the tower as play does: each floor broken asks for ten more below it.
    for (int broken = 1; stage->getCreateFloorLevel() < lastFloor; ++broken) stage->expandLevel(broken + 10);

    json floors = json::array();
    // Growth may run past the last wanted floor; the extra floors are left out.
    for (const auto& ref : stage->groups)
        if (const CPieceGroup* floor = ref.get(); floor && floor->level <= lastFloor) floors.push_back(describeFloor(*floor));

    // The result is filled from GameState before the sandbox's destructor puts the load values
    // back.
    return {{"level", GameState::level},
            {"gameType", request.endless ? "ENDLESS" : "NORMAL"},
            {"maxFloor", GameState::maxFloor},
            {"hue", GameState::hue},
            {"floors", floors}};
}
