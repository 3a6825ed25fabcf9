#include "session/AutoPlayer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/TowerGeometry.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/math/ExactMath.h"
#include "engine/ui/BoundWidgets.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiInput.h"
#include "game/flow/Config.h"
#include "game/flow/GameState.h"
#include "game/flow/Scene.h"
#include "game/profile/PlayerData.h"
#include "game/screens/GameUI.h"
#include "game/tower/CBall.h"
#include "game/tower/CPieceGroup.h"
#include "game/tower/CStage.h"
#include "game/tower/RotateCtlFan.h"
#include "game/tower/RotateCtlForward.h"
#include "session/GameSession.h"

namespace {

float asinDegrees(float x) { return engine::exact::asin(x) * 180.0f / 3.14159265f; }

// Half the angle the ball covers at its radius (12.4 degrees), plus a margin for a clean drop. A
// one-slot gap leaves 2.6 degrees either side of its middle, so the margin must stay well below
// that or the player never aims at such a gap.
const float kBallHalfAngle = asinDegrees(geometry::kBallRadius / geometry::kBallFrontZ) + 1.0f;
// A guard is a wall 0.1 thick on the radial line through the middle of its piece: the ball clears
// it only when its centre is this far beyond the ball's own half angle.
const float kGuardHalfAngle =
    asinDegrees((geometry::kBallRadius + geometry::kGuardHalfThickness) / geometry::kBallFrontZ) -
    asinDegrees(geometry::kBallRadius / geometry::kBallFrontZ) + 0.5f;
constexpr float kMaxDragPixels = 60.0f;  // the most a finger moves in one frame
constexpr float kNever = 1e6f;           // the cost of a drop the ball cannot survive
// Guards stand this high over their floor (half their unscaled height, on the slab).
constexpr float kGuardReach = geometry::kGuardTop * 0.5f + geometry::kBallRadius + 0.05f;
constexpr float kSlabReach = geometry::kSlabHalfHeight + geometry::kBallRadius + 0.07f;

float wrap(float a) {
    if (a >= 0 && a < 360.0f) return a;
    if (a < 0 && a >= -360.0f) return a + 360.0f;
    a = std::fmod(a, 360.0f);
    return a < 0 ? a + 360.0f : a;
}
// Signed shortest turn from a to b, in (-180, 180].
float turn(float a, float b) {
    float d = wrap(b - a);
    return d > 180 ? d - 360 : d;
}
bool overlaps(float center, float halfWidth, float from, float span) {
    float rel = wrap(center - from);
    if (rel <= span) return true;
    return std::min(std::fabs(turn(center, from)), std::fabs(turn(center, from + span))) < halfWidth;
}

struct Blocker {
    float from;
    float span;
    bool deadly;
};

}  // namespace

bool AutoPlayer::beforeFrame() {
    if (waitFrames_ > 0) {
        --waitFrames_;
        return true;
    }
    if (hand_ == Hand::Clicking) {
        release();
        waitFrames_ = 2;
        return true;
    }
    if (pressButtonOnTop()) return true;
    if (!GameState::finished) steer();
    return true;
}

void AutoPlayer::letGo() {
    if (hand_ != Hand::Up) release();
    waitFrames_ = 0;
}

bool AutoPlayer::pressButtonOnTop() {
    GameUI* ui = GameUI::ins;
    if (!ui) return false;
    engine::GameObject* top = ui->topUi();
    if (top && top == ui->panelFailMenu.get()) {
        // A token pays the continue; without one the player starts the level again rather than
        // sit through a video.
        const bool token = PlayerData::ins && PlayerData::ins->data.dayLife > 0;
        engine::Button* go = token ? buttonFor(*top, "UIFail.OnBtnContinue") : nullptr;
        pressButton(go && go->interactable ? go : buttonFor(*top, "UIFail.OnBtnRestart"));
        return true;
    }
    if (top && top == ui->panelPass.get()) {
        pressButton(buttonFor(*top, "UIPass.OnBtnNextPass"));
        return true;
    }
    if (top && top == ui->panelUnlockTip.get()) {
        // The new ball, at once.
        if (engine::Button* use = buttonFor(*top, "UIUnlockTip.OnUse")) pressButton(use);
        else session_.onBack();
        return true;
    }
    if (top) {
        session_.onBack();  // anything else on top: close it
        return true;
    }
    if (ui->panelMainMenu && ui->panelMainMenu->activeSelf()) {
        pressButton(buttonFor(*ui->panelMainMenu, "UIMain.OnBtnPlay"));
        return true;
    }
    return false;
}

engine::Button* AutoPlayer::buttonFor(const engine::GameObject& screen, const std::string& handler) {
    for (engine::Widget* w : engine::boundWidgets(screen, engine::BoundBy::Handler, handler))
        if (auto* b = dynamic_cast<engine::Button*>(w); b && b->gameObject().activeInHierarchy()) return b;
    return nullptr;
}

void AutoPlayer::pressButton(engine::Button* b) {
    if (hand_ == Hand::Down) {
        release();
        return;
    }
    if (!b || !b->isActive()) return;
    engine::World& world = session_.world();
    float x, y;
    engine::UiInput::toPixels(world, b->centerX(), b->centerY(), x, y);
    world.pointer().press(x, y);
    hand_ = Hand::Clicking;
}

void AutoPlayer::release() {
    engine::PointerState& p = session_.world().pointer();
    p.release(p.x, p.y);
    hand_ = Hand::Up;
}

void AutoPlayer::dragBy(float pixels) {
    engine::World& world = session_.world();
    engine::PointerState& p = world.pointer();
    float w = float(world.screenWidth);
    if (hand_ != Hand::Down) {
        // Lower third, clear of the buttons: a drag of the tower.
        p.press(w * 0.5f, float(world.screenHeight) * 0.3f);
        hand_ = Hand::Down;
        return;
    }
    float x = p.x + pixels * p.pixelsPerDp;  // a finger's move, drawn in the screen's pixels
    if (x < w * 0.05f || x > w * 0.95f) {
        release();  // lift the finger and come back from the middle
        return;
    }
    p.moveTo(x, p.y);
}

namespace {

// Degrees per second a moving piece turns in its floor's frame; 0 for a still one.
float turnRateOf(const CPieceGroup& floor, const CPiece* piece) {
    for (const auto& moving : floor.rotatePieces) {
        if (moving.piece.get() != piece) continue;
        if (auto* fan = dynamic_cast<const RotateCtlFan*>(moving.ctl.get())) return fan->curSpeed;
        if (auto* forward = dynamic_cast<const RotateCtlForward*>(moving.ctl.get())) return forward->speed;
    }
    return 0;
}

bool movesOn(const CPieceGroup& floor, const CPiece* piece) {
    for (const auto& moving : floor.rotatePieces)
        if (moving.piece.get() == piece) return true;
    return false;
}

// Where a blocker will have swept by the time the ball arrives.
Blocker sweep(Blocker b, float rate, float seconds) {
    float travel = rate * seconds;
    if (travel < 0) b.from = wrap(b.from + travel);
    b.span = std::min(360.0f, b.span + std::fabs(travel));
    return b;
}

}  // namespace

void AutoPlayer::mapFloor(const CPieceGroup& floor, FloorMap& map, float seconds, bool withMoving) {
    std::vector<Blocker> blockers;
    map.target = false;
    map.guarded = false;
    for (const auto& ref : floor.pieces) {
        const CPiece* piece = ref.get();
        if (!piece || piece->destroyed) continue;
        const engine::GameObject& object = piece->gameObject();
        float angle = object.transform.localEulerAngles().y;
        if (piece->getType() == CPiece::TARGET) map.target = true;
        if (piece->getType() != CPiece::SAFE && piece->getType() != CPiece::DEAD) continue;
        const bool guard = object.parent() != &floor.gameObject();
        const CPiece* holder = guard ? object.parent()->getComponent<CPiece>() : piece;
        // Any guard, wherever it is, stops the turn during the fall onto its floor.
        if (guard) map.guarded = true;
        if (!withMoving && movesOn(floor, holder)) continue;
        if (!guard) {
            Blocker b{angle, 30, piece->getType() == CPiece::DEAD};
            blockers.push_back(sweep(b, turnRateOf(floor, piece), seconds));
        } else {  // a guard, at the middle of its piece
            float middle = object.parent()->transform.localEulerAngles().y + 15;
            Blocker b{wrap(middle - kGuardHalfAngle), 2 * kGuardHalfAngle, true};
            blockers.push_back(sweep(b, turnRateOf(floor, holder), seconds));
        }
    }
    for (int i = 0; i < kSteps; ++i) {
        float at = float(i) * kStepDegrees;
        map.through[i] = map.landing[i] = true;
        for (const Blocker& b : blockers) {
            if (!overlaps(at, kBallHalfAngle, b.from, b.span)) continue;
            map.through[i] = false;
            if (b.deadly) map.landing[i] = false;
        }
    }
    // How far the ball would have to turn from each step to reach one where it survives.
    for (int i = 0; i < kSteps; ++i) map.escape[i] = map.through[i] || map.landing[i] ? 0 : 1e9f;
    for (int pass = 0; pass < 2; ++pass) {
        for (int k = 1; k < 2 * kSteps; ++k) {
            int i = k % kSteps, prev = (k - 1) % kSteps;
            map.escape[i] = std::min(map.escape[i], map.escape[prev] + kStepDegrees);
        }
        for (int k = 2 * kSteps - 2; k >= 0; --k) {
            int i = k % kSteps, prev = (k + 1) % kSteps;
            map.escape[i] = std::min(map.escape[i], map.escape[prev] + kStepDegrees);
        }
    }
    map.floor = &floor;
    map.moves = withMoving && !floor.rotatePieces.empty();
}

const AutoPlayer::FloorMap& AutoPlayer::mapOf(const CPieceGroup& floor, const FloorMap* keep, float seconds) {
    // Moving pieces change the map every frame; a still floor is mapped once.
    for (FloorMap& map : maps_) {
        if (map.floor.get() != &floor) continue;
        if (map.moves) mapFloor(floor, map, seconds);
        return map;
    }
    FloorMap& map = &maps_[0] == keep ? maps_[1] : maps_[0].floor && !maps_[1].floor ? maps_[1] : maps_[0];
    mapFloor(floor, map, seconds);
    return map;
}

float AutoPlayer::dropCost(const FloorMap* after, int i, float turnPerFrame) {
    if (!after || after->target || after->through[i]) return 0;
    if (after->landing[i]) return 10;
    if (after->guarded || after->escape[i] > 2 * turnPerFrame) return kNever;
    return 30 + after->escape[i];
}

bool AutoPlayer::hopeless(const CPieceGroup& floor, const CPieceGroup* below, float turnPerFrame) {
    if (verdict_.floor.get() == &floor && verdict_.below.get() == below && verdict_.hasBelow == (below != nullptr) &&
        verdict_.turnPerFrame == turnPerFrame)
        return verdict_.hopeless;
    // A moving piece only ever closes a way: a safe one covers a gap, a deadly one a landing. The
    // floors without them are the most that waiting can open.
    FloorMap next, after;
    mapFloor(floor, next, 0, false);
    if (below) mapFloor(*below, after, 0, false);
    bool none = true;
    for (int i = 0; i < kSteps && none; ++i)
        none = !next.through[i] || dropCost(below ? &after : nullptr, i, turnPerFrame) >= kNever;
    verdict_ = {&floor, below, below != nullptr, turnPerFrame, none};
    return none;
}

float AutoPlayer::chooseAngle(const CPieceGroup& floor, const CPieceGroup* below, float underBall, int frames,
                               float turnPerFrame) {
    const float seconds = float(frames) / engine::World::kStepsPerSecond;
    // The last frame is spent lifting the finger.
    const float reach = float(std::max(0, frames - 1)) * turnPerFrame;
    const FloorMap& next = mapOf(floor, nullptr, seconds);
    if (next.target) return underBall;  // anywhere will do
    // Past this floor there is little time to turn, and none at all under the guards of the floor
    // below: a gap is only worth as much as where it drops the ball.
    const FloorMap* after = below ? &mapOf(*below, &next, seconds + 0.15f) : nullptr;
    auto nearest = [&](const bool* allowed, float within, bool judgeDrop) {
        float best = -1, bestCost = 1e9f;
        for (int i = 0; i < kSteps; ++i) {
            if (!allowed[i]) continue;
            float distance = std::fabs(turn(underBall, float(i) * kStepDegrees));
            if (distance > within) continue;
            float cost = distance + (judgeDrop ? dropCost(after, i, turnPerFrame) : 0);
            if (cost < bestCost && cost < kNever) {
                bestCost = cost;
                best = float(i) * kStepDegrees;
            }
        }
        return best;
    };
    float through = nearest(next.through, reach, true);
    if (through >= 0) return through;
    // When no gap will ever drop the ball where it lives, waiting changes nothing: take the
    // nearest gap and let the level start again on a fresh tower.
    if (hopeless(floor, below, turnPerFrame)) {
        through = nearest(next.through, reach, false);
        if (through >= 0) return through;
    }
    // No gap in time: land safely, where the ball is if it can.
    int here = int(underBall / kStepDegrees) % kSteps;
    if (next.landing[here]) return underBall;
    float landing = nearest(next.landing, reach, false);
    if (landing >= 0) return landing;
    landing = nearest(next.landing, 360, false);
    return landing >= 0 ? landing : underBall;
}

int AutoPlayer::framesUntil(const CBall& ball, float height) {
    const BallConfig& tuning = Config::ins->ball;
    CBall::Fall fall{ball.transform().localPosition().y, ball.curSpeed};
    int frames = 0;
    while (fall.y > height && frames < 600) {
        fall = CBall::fallStep(fall, tuning, engine::World::kFixedStep);
        ++frames;
    }
    return frames;
}

void AutoPlayer::steer() {
    Scene* scene = session_.scene().scene;
    CStage* tower = scene ? scene->activeStage.get() : nullptr;
    CBall* ball = scene ? scene->ball.get() : nullptr;
    if (!tower || !ball || (GameUI::ins && GameUI::ins->hasPopUi())) return;
    float ballY = ball->transform().localPosition().y;

    // The floor the ball will meet next, and whether the ball is passing through a floor now.
    const CPieceGroup* next = nullptr;
    const CPieceGroup* below = nullptr;
    for (const auto& ref : tower->groups) {
        const CPieceGroup* floor = ref.get();
        if (!floor) continue;
        float floorY = floor->transform().localPosition().y;
        if (!next && std::fabs(ballY - floorY) < kSlabReach) return dragBy(0);
        if (next) {
            below = floor;
            break;
        }
        if (floorY < ballY) next = floor;
    }
    if (!next) return dragBy(0);
    float height = ballY - next->transform().localPosition().y;
    bool guarded = false;
    for (const auto& ref : next->pieces)
        if (ref && ref->getType() == CPiece::DEAD && ref->gameObject().parent() != &next->gameObject()) guarded = true;
    if (guarded && height < kGuardReach) return dragBy(0);

    float underBall = wrap(-tower->transform().localEulerAngles().y);
    int sensitivity = PlayerData::ins ? PlayerData::ins->data.mouseSensitivity : 5;
    // A drag to the right turns the tower back, which brings the ball's angle on it forward.
    const float degreesPerPixel = -Scene::dragDegrees(1.0f, sensitivity);
    const float turnPerFrame = kMaxDragPixels * degreesPerPixel;
    // Frames left before the ball meets the floor; the last one is spent lifting the finger.
    int frames = framesUntil(*ball, next->transform().localPosition().y + kSlabReach);
    float wanted = chooseAngle(*next, below, underBall, frames, turnPerFrame);
    float delta = turn(underBall, wanted);
    // The ball's angle in the tower's frame moves the other way from the tower.
    float pixels = delta / degreesPerPixel;
    dragBy(std::clamp(pixels, -kMaxDragPixels, kMaxDragPixels));
}
