#include "tests/fuzz/ContentFileFuzz.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "content/ContentError.h"
#include "content/ContentLoader.h"
#include "content/TowerSandbox.h"
#include "engine/util/Random.h"
#include "game/flow/GameState.h"
#include "game/tower/CStage.h"

namespace {

// Content the loader accepts must be playable: the generator builds the towers of the first and
// the last level and of an endless game, and grows one down to its last floor, without fault.
void buildTowers(const ContentData& content) {
    engine::Random::shared().seed(1);
    TowerSandbox sandbox(content);
    for (int level : {1, 1000000}) {
        CStage* stage = sandbox.startTower(level, false);
        for (int broken = 1; stage->getCreateFloorLevel() < GameState::maxFloor - 1; ++broken)
            stage->expandLevel(broken + 10);
        sandbox.world.destroy(&stage->gameObject());
        sandbox.world.step(1 / 60.f);
    }
    CStage* endless = sandbox.startTower(0, true);
    endless->expandLevel(40);
}

}  // namespace

int fuzzContentFile(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    ContentData content;
    try {
        content = ContentLoader::parse(text, "content.json");
    } catch (const ContentError& e) {
        std::string message = e.what();
        if (message.find('\n') != std::string::npos || message.size() > 400) {
            std::fprintf(stderr, "content error is not one short line: %.400s\n", message.c_str());
            std::abort();
        }
        return 0;
    }
    buildTowers(content);
    return 0;
}
