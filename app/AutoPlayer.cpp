/*
 * Plays the game by setting the pointer ahead of each frame. beforeFrame deals with an open panel
 * or the main menu first, and steers the tower only when neither is showing. Steering finds the
 * floor below the ball, sorts its angles in 2-degree steps into open and not deadly ones, and
 * drags the nearest good one under the ball. hand_ and waitFrames_ carry a press over from one
 * call to the next, so a click or a drag takes several frames.
 */
#include "app/AutoPlayer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/GameSession.h"
#include "content/TowerGeometry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiInput.h"
#include "game/flow/GameState.h"
#include "game/flow/Scene.h"
#include "game/profile/PlayerData.h"
#include "game/screens/GameUI.h"
#include "game/tower/CBall.h"
#include "game/tower/CPieceGroup.h"
#include "game/tower/CStage.h"

namespace {

// Half the angle the ball covers at its radius, plus a margin for a clean drop.
const float kBallHalfAngle =
    std::asin(geometry::kBallRadius / geometry::kBallFrontZ) * 180.0f / 3.14159265f + 3.0f;
// Guards stand this high over their floor (half their unscaled height, on the slab).
constexpr float kGuardReach = geometry::kGuardTop * 0.5f + geometry::kBallRadius + 0.05f;
// Closer than this to a floor's height, above or below, the ball counts as passing it and steer
// holds the tower still.
constexpr float kSlabReach = geometry::kSlabHalfHeight + geometry::kBallRadius + 0.07f;

// The two range tests spare the usual angles an fmod. fmod keeps the sign, so -730 becomes -10 and
// then 350.
float wrap(float a) {
    if (a >= 0 && a < 360.0f) return a;
    if (a < 0 && a >= -360.0f) return a + 360.0f;
    a = std::fmod(a, 360.0f);
    return a < 0 ? a + 360.0f : a;
}
// Signed shortest turn from a to b, in (-180, 180].
float turn(float a, float b) {
    // From 350 to 10 the difference -340 wraps to 20; from 10 to 350 it is 340, which becomes -20.
    float d = wrap(b - a);
    return d > 180 ? d - 360 : d;
}
// True when the centre lies inside the span or either edge is nearer than halfWidth. A span may
// cross 360: with from 350 and span 30, a centre of 10 gives rel 20 and overlaps.
bool overlaps(float center, float halfWidth, float from, float span) {
    float rel = wrap(center - from);
    if (rel <= span) return true;
    return std::min(std::fabs(turn(center, from)), std::fabs(turn(center, from + span))) < halfWidth;
}

// An arc of a floor in the floor's own degrees, running upward from its start.
struct Blocker {
    float from;
    float span;
    bool deadly;
};

}  // namespace

// Call once before each step. A click is pressed in one call and released in the next; the two
// calls after that do nothing, which gives the screens time to react.
void AutoPlayer::beforeFrame() {
    if (waitFrames_ > 0) {
        --waitFrames_;
        return;
    }
    if (hand_ == Hand::Clicking) {
        release();
        waitFrames_ = 2;
        return;
    }
    if (pressButtonOnTop()) return;
    if (!GameState::finished) steer();
}

void AutoPlayer::letGo() {
    if (hand_ != Hand::Up) release();
    waitFrames_ = 0;
}

// True means a screen has the frame and steer must not run, even if its button could not be
// pressed yet.
bool AutoPlayer::pressButtonOnTop() {
    GameUI* ui = GameUI::ins;
    if (!ui) return false;
    engine::GameObject* top = ui->hasPopUi() ? ui->uiStack.back().get() : nullptr;
    if (top == ui->panelFailMenu.get()) {
        pressButton("panelFailMenu", "btnRestart");
        return true;
    }
    if (top == ui->panelPass.get()) {
        pressButton("panelPass", "btnNext");
        return true;
    }
    if (top) {
        session_.onBack();  // anything else on top: close it
        return true;
    }
    if (ui->panelMainMenu && ui->panelMainMenu->activeSelf()) {
        pressButton("panelMainMenu", "btnPlay");
        return true;
    }
    return false;
}

void AutoPlayer::pressButton(const std::string& panel, const std::string& button) {
    // A finger still dragging is lifted first; the button gets a fresh press on a later call.
    if (hand_ == Hand::Down) {
        release();
        return;
    }
    engine::GameObject* ui = GameUI::ins ? &GameUI::ins->gameObject() : nullptr;
    engine::GameObject* target = ui ? ui->find(panel + "/" + button) : nullptr;
    auto* b = target ? target->getComponent<engine::Button>() : nullptr;
    // A button that is missing or inactive leaves the hand up, so the next frame simply tries
    // again.
    if (!b || !b->isActive()) return;
    engine::World& world = session_.world();
    // Button centres are measured from the middle of the screen in reference units. Both axes
    // scale by the width, and half the screen size moves the origin to the corner.
    float scale = float(world.screenWidth) / engine::UiInput::kReferenceWidth;
    world.pointer().press(b->centerX() * scale + float(world.screenWidth) * 0.5f,
                          b->centerY() * scale + float(world.screenHeight) * 0.5f);
    hand_ = Hand::Clicking;
}

void AutoPlayer::release() {
    engine::PointerState& p = session_.world().pointer();
    p.release(p.x, p.y);
    hand_ = Hand::Up;
}

// The first call only puts the finger down and drops its pixels; steer works out the turn afresh
// next frame. Later calls move from where the pointer is, so dragBy(0) holds the tower still.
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
    float x = p.x + pixels;
    // On a screen 540 wide the finger stays between 27 and 513.
    if (x < w * 0.05f || x > w * 0.95f) {
        release();  // lift the finger and come back from the middle
        return;
    }
    p.moveTo(x, p.y);
}

// Fills through_ and landing_ for one floor. A step is open when no piece overlaps the ball there,
// and fit for landing when no deadly one does, so every open step is also in landing_.
void AutoPlayer::mapFloor(const CPieceGroup& floor) {
    std::vector<Blocker> blockers;
    mappedTarget_ = false;
    for (const auto& ref : floor.pieces) {
        const CPiece* piece = ref.get();
        if (!piece || piece->destroyed) continue;
        const engine::GameObject& object = piece->gameObject();
        float angle = object.transform.localEulerAngles().y;
        if (piece->getType() == CPiece::TARGET) mappedTarget_ = true;
        // Pieces of other types never block the ball in this map.
        if (piece->getType() != CPiece::SAFE && piece->getType() != CPiece::DEAD) continue;
        if (object.parent() == &floor.gameObject())
            blockers.push_back({angle, 30, piece->getType() == CPiece::DEAD});
        else  // a guard, at the middle of its piece
            blockers.push_back({wrap(object.parent()->transform.localEulerAngles().y + 15 - 2), 4, true});
    }
    // 180 steps of 2 degrees cover the full circle, from 0 to 358.
    for (int i = 0; i < kSteps; ++i) {
        float at = float(i * 2);
        through_[i] = landing_[i] = true;
        for (const Blocker& b : blockers) {
            if (!overlaps(at, kBallHalfAngle, b.from, b.span)) continue;
            through_[i] = false;
            if (b.deadly) landing_[i] = false;
        }
    }
    mapped_ = &floor;
    mappedMoves_ = !floor.rotatePieces.empty();
}

// Prefers the nearest opening, then staying put if that does not kill, then the nearest step fit
// for landing. With none of these the tower stays as it is.
float AutoPlayer::chooseAngle(const CPieceGroup& floor, float underBall) {
    // Moving pieces change the map every frame; a still floor is mapped once.
    if (mapped_ != &floor || mappedMoves_) mapFloor(floor);
    if (mappedTarget_) return underBall;  // anywhere will do
    auto nearest = [&](const bool* allowed) {
        // Real angles start at 0, so -1 can stand for no allowed step. On equal cost the lower
        // angle wins.
        float best = -1, bestCost = 1e9f;
        for (int i = 0; i < kSteps; ++i) {
            if (!allowed[i]) continue;
            float cost = std::fabs(turn(underBall, float(i * 2)));
            if (cost < bestCost) {
                bestCost = cost;
                best = float(i * 2);
            }
        }
        return best;
    };
    float through = nearest(through_);
    if (through >= 0) return through;
    // An angle of 47 falls in step 23; the remainder keeps 360 inside the array.
    int here = int(underBall / 2) % kSteps;
    if (landing_[here]) return underBall;
    float landing = nearest(landing_);
    return landing >= 0 ? landing : underBall;
}

void AutoPlayer::steer() {
    Scene* scene = session_.scene().scene;
    CStage* tower = scene ? scene->activeStage.get() : nullptr;
    CBall* ball = scene ? scene->ball.get() : nullptr;
    if (!tower || !ball || (GameUI::ins && GameUI::ins->hasPopUi())) return;
    float ballY = ball->transform().localPosition().y;

    // The floor the ball will meet next, and whether the ball is passing through a floor now.
    const CPieceGroup* next = nullptr;
    for (const auto& ref : tower->groups) {
        const CPieceGroup* floor = ref.get();
        if (!floor) continue;
        float floorY = floor->transform().localPosition().y;
        if (std::fabs(ballY - floorY) < kSlabReach) return dragBy(0);
        // The first floor listed below the ball is taken, so this relies on groups running from
        // top to bottom.
        if (floorY < ballY) {
            next = floor;
            break;
        }
    }
    if (!next) return dragBy(0);
    float height = ballY - next->transform().localPosition().y;
    bool guarded = false;
    for (const auto& ref : next->pieces)
        if (ref && ref->getType() == CPiece::DEAD && ref->gameObject().parent() != &next->gameObject()) guarded = true;
    // Once the ball is down among the guards, a turn could sweep one into it.
    if (guarded && height < kGuardReach) return dragBy(0);

    // The tower's turn and the angle under the ball run opposite ways: a tower at 30 has 330 under
    // the ball.
    float underBall = wrap(-tower->transform().localEulerAngles().y);
    float wanted = chooseAngle(*next, underBall);
    float delta = turn(underBall, wanted);
    int sensitivity = PlayerData::ins ? PlayerData::ins->data.mouseSensitivity : 5;
    // The scene turns the tower by dx * (sensitivity + 2) / -10 degrees; the ball's angle in the
    // tower's frame moves the other way.
    float pixels = delta * 10.0f / float(sensitivity + 2);
    // At sensitivity 5 a turn of 14 degrees takes 20 pixels. The limit of 60 allows 42 degrees a
    // frame; a longer turn goes on over the next frames.
    dragBy(std::clamp(pixels, -60.0f, 60.0f));
}
