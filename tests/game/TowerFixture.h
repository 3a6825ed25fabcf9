#pragma once
#include <gtest/gtest.h>

#include "content/ContentLoader.h"
#include "content/TowerSandbox.h"
#include "engine/util/Random.h"
#include "game/flow/GameState.h"

// The shipped content with the tuning defaults, so the numbers the tests pin are the game's own.
inline ContentData testContent() {
    ContentData content = ContentLoader::loadFile(ContentLoader::defaultPath());
    content.stage = StageConfig{};
    return content;
}

class TowerTest : public ::testing::Test {
protected:
    TowerTest() : sandbox(testContent()) { engine::Random::shared().seed(1234); }
    ~TowerTest() override { GameState::restoreLoadValues(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) sandbox.world.step(1 / 60.f);
    }
    TowerSandbox sandbox;
};
