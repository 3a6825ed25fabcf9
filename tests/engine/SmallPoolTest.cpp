#include <gtest/gtest.h>

#include "content/ContentLoader.h"
#include "content/TowerSandbox.h"
#include "engine/core/SmallPool.h"
#include "engine/util/Random.h"
#include "game/flow/GameState.h"
#include "game/tower/CStage.h"

namespace {

// Whole towers built and removed again and again: the pool reuses the blocks the removed towers
// gave back, so what it holds stops growing after the first towers.
TEST(SmallPool, RemovedTowersGiveTheirBlocksBack) {
    ContentData content = ContentLoader::loadFile(ContentLoader::defaultPath());
    TowerSandbox sandbox(content);
    auto buildAndRemove = [&] {
        engine::Random::shared().seed(7);  // the same tower each time: a bigger one would need more
        CStage* stage = sandbox.startTower(60, false);
        stage->expandLevel(GameState::maxFloor);
        sandbox.world.destroy(&stage->gameObject());
    };
    for (int i = 0; i < 3; ++i) buildAndRemove();
    std::size_t settled = engine::small_pool::reservedBytes();
    if (settled == 0) GTEST_SKIP() << "the pool is bypassed under sanitizers";
    for (int i = 0; i < 30; ++i) buildAndRemove();
    EXPECT_EQ(engine::small_pool::reservedBytes(), settled);
}

// Blocks of every size class stay apart and keep what was written in them.
TEST(SmallPool, BlocksOfEverySizeStayApart) {
    std::vector<std::pair<unsigned char*, std::size_t>> blocks;
    for (std::size_t size = 1; size <= 600; size += 7) {
        auto* p = static_cast<unsigned char*>(engine::small_pool::allocate(size));
        std::fill(p, p + size, static_cast<unsigned char>(size));
        blocks.emplace_back(p, size);
    }
    for (auto [p, size] : blocks) {
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % alignof(std::max_align_t), 0u);
        for (std::size_t i = 0; i < size; ++i) ASSERT_EQ(p[i], static_cast<unsigned char>(size)) << size;
        engine::small_pool::deallocate(p, size);
    }
}

}  // namespace
