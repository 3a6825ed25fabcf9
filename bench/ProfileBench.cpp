// The profile's two costs: a save pass (the record serialised and written durably to the desktop
// store, once a second while the game runs) and the load at start-up (read, parse, repair against
// the shipped store catalogue). The store lives in a fresh directory under the system's temporary
// directory; the disk write dominates the save and depends on that file system.
#include <benchmark/benchmark.h>

#include <string>

#include "content/ConfigContent.h"
#include "content/ContentLoader.h"
#include "engine/core/World.h"
#include "game/flow/Config.h"
#include "game/profile/PlayerData.h"
#include "platform/files/FilePreferenceStore.h"
#include "platform/local/FixedLocalClock.h"
#include "tests/platform/TempDir.h"

namespace {

void ignoreLog(const std::string&) {}

// The shipped content, and a profile on a durable store in a temporary directory.
class ProfileScene {
public:
    ProfileScene() : store(dir.path(), ignoreLog), clock(platform::ticksFromCivil(2026, 12, 18, 12)) {
        engine::GameObject* templates = world.createObject("templates");
        templates->setActive(false);
        ConfigContent::build(world, *templates, ContentLoader::loadFile(ContentLoader::defaultPath()));
        player = world.createObject("playerData")->addComponent<PlayerData>();
        player->store = &store;
        player->clock = &clock;
        world.finishLoading();
    }
    ~ProfileScene() {
        if (Config::ins && &Config::ins->world() == &world) Config::ins = nullptr;
    }

    platform::test::TempDir dir;
    platform::FilePreferenceStore store;
    platform::FixedLocalClock clock;
    engine::World world;
    PlayerData* player = nullptr;
};

// A well-played profile: every field set, both lists full length.
void playedProfile(PlayerData::Data& d) {
    d.level = 137;
    d.diamond = 15'200;
    d.mouseSensitivity = 7;
    d.unlockBall.assign(d.unlockBall.size(), true);
    d.unlockEffect.assign(d.unlockEffect.size(), true);
    d.ballMaterial = 3;
    d.ballEffect = 2;
    d.daySign = 14;
    d.preDaySign = 739'967;
    d.bestScore = 42'100;
    d.preGetDayLife = 739'967;
    d.dayLife = 5;
}

void BM_ProfileSerialise(benchmark::State& state) {
    ProfileScene scene;
    playedProfile(scene.player->data);
    for (auto _ : state) {
        std::string text = PlayerData::toJson(scene.player->data);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_ProfileSerialise)->Unit(benchmark::kMicrosecond);

void BM_ProfileSavePassDurable(benchmark::State& state) {
    ProfileScene scene;
    PlayerData::Data& d = scene.player->data;
    playedProfile(d);
    for (auto _ : state) {
        d.diamond ^= 1;  // the store skips a value it already holds
        scene.player->saveNow();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(PlayerData::toJson(d).size()));
    state.SetLabel(std::to_string(PlayerData::toJson(d).size()) + " B record, " +
                   scene.dir.path().parent_path().string());
}
BENCHMARK(BM_ProfileSavePassDurable)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_ProfileLoadWithRepair(benchmark::State& state) {
    ProfileScene scene;
    PlayerData::Data stored = scene.player->data;
    playedProfile(stored);
    // Saved before the catalogue grew: both lists are short and get repaired.
    stored.unlockBall.resize(stored.unlockBall.size() / 2);
    stored.unlockEffect.resize(stored.unlockEffect.size() / 2);
    scene.store.setString(PlayerData::kStoreKey, PlayerData::toJson(stored));
    for (auto _ : state) {
        scene.player->load();
        benchmark::DoNotOptimize(scene.player->data);
    }
    if (scene.player->data.unlockBall.size() != Config::ins->shopBallItemCfgs.size())
        state.SkipWithError("the ball list was not repaired");
}
BENCHMARK(BM_ProfileLoadWithRepair)->Unit(benchmark::kMicrosecond);

}  // namespace
