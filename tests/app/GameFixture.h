#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>

#include "content/ContentLoader.h"
#include "engine/ui/BoundWidgets.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiInput.h"
#include "game/flow/Config.h"
#include "game/flow/GameState.h"
#include "game/flow/Scene.h"
#include "game/profile/PlayerData.h"
#include "game/profile/RewardLedger.h"
#include "game/screens/GameUI.h"
#include "game/tower/CBall.h"
#include "game/tower/CPieceGroup.h"
#include "game/tower/CStage.h"
#include "platform/local/FixedLocalClock.h"
#include "session/GameSession.h"

// The live floor of a level.
inline CPieceGroup& floorAt(CStage& tower, int level) {
    for (const auto& g : tower.groups)
        if (g->level == level) return *g;
    throw std::runtime_error("no live floor " + std::to_string(level));
}

// A whole game in memory: the real scene, a fixed clock, a seeded random source.
class GameTest : public ::testing::Test {
protected:
    // ads: how the local ad networks answer from the start (by default a video loads in 2 s).
    // canQuit: the game runs where it can close (a window), so Esc on the main menu asks.
    explicit GameTest(platform::AdBehaviours ads = {}, bool canQuit = false)
        : clock(platform::ticksFromCivil(2026, 12, 23, 12)), session(content(), options(clock, ads, canQuit)) {}

    static const ContentData& content() {
        static const ContentData data = [] {
            ContentData d = ContentLoader::loadFile(ContentLoader::defaultPath());
            d.stage.enableHue = false;
            return d;
        }();
        return data;
    }
    static GameSession::Options options(const platform::FixedLocalClock& clock, platform::AdBehaviours ads,
                                        bool canQuit) {
        GameSession::Options o;
        o.ads = ads;
        o.canQuit = canQuit;
        o.seed = 11;
        o.clock = &clock;
        return o;
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) session.step();
    }
    // Plays the level after `passed` levels, as the play button does.
    void startLevel(int passed = 0) {
        PlayerData::ins->data.level = passed;
        ui().finishedLevel = passed;
        ui().restartGame();
    }
    GameUI& ui() { return *GameUI::ins; }
    RewardLedger& rewards() { return *RewardLedger::ins; }
    Scene& scene() { return *session.scene().scene; }
    CBall& ball() { return *scene().ball; }
    CStage& tower() { return *scene().activeStage; }
    float ballY() { return ball().transform().localPosition().y; }
    void putBall(float y) { ball().transform().setLocalPosition({0, y, 0.7f}); }
    // Turns the tower so that the given angle of its own frame is under the ball.
    void turnTowerTo(float localAngle) { tower().transform().setLocalEulerAngles({0, -localAngle, 0}); }
    engine::GameObject* top() { return ui().topUi(); }
    int played(const std::string& clip) {
        return int(session.recordedAudio().timesPlayed(clip));
    }

    // The active button bound to a handler ("UIFail.OnBtnContinue"), or null.
    engine::Button* button(const std::string& handler) {
        for (engine::Widget* w : engine::boundWidgets(session.world(), engine::BoundBy::Handler, handler))
            if (auto* b = dynamic_cast<engine::Button*>(w); b && b->isActive()) return b;
        return nullptr;
    }
    // The text widget bound to a screen field ("UIMain.textLevel"), active or not.
    engine::Text& textOf(const std::string& field) {
        for (engine::Widget* w : engine::boundWidgets(session.world(), engine::BoundBy::Field, field))
            if (auto* t = dynamic_cast<engine::Text*>(w)) return *t;
        throw std::runtime_error("no text " + field);
    }
    // A finger's press and release at a point of the 720 x 1280 reference, a frame each.
    void tap(float uiX, float uiY) {
        float px, py;
        engine::UiInput::toPixels(session.world(), uiX, uiY, px, py);
        session.world().pointer().press(px, py);
        frames(1);
        session.world().pointer().release(px, py);
        frames(1);
    }
    void tap(const std::string& handler) {
        engine::Button* b = button(handler);
        ASSERT_NE(b, nullptr) << handler << " is not on screen";
        tap(b->centerX(), b->centerY());
    }

    platform::FixedLocalClock clock;
    GameSession session;
};
