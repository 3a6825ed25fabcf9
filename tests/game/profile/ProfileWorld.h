#pragma once
#include <ostream>

#include "engine/core/World.h"
#include "game/flow/Config.h"
#include "game/profile/PlayerData.h"
#include "platform/LocalClock.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/local/FixedLocalClock.h"

// Noon of 18 December 2026, local time: day index 739,967.
inline constexpr int64_t kNoonOfDay = platform::ticksFromCivil(2026, 12, 18, 12);
inline constexpr int64_t kDay = 739'967;

// gtest shows a profile as its saved JSON.
inline void PrintTo(const PlayerData::Data& d, std::ostream* os) {
    *os << PlayerData::toJson(d);
}

// A world with a store catalogue of the given sizes and a PlayerData on an in-memory store and a
// clock that stands still at noon, wired as the scene builder does before the world wakes.
class ProfileWorld {
public:
    explicit ProfileWorld(size_t balls = 5, size_t effects = 3) {
        config = world.createObject("config")->addComponent<Config>();
        config->shopBallItemCfgs.resize(balls);
        config->shopEffectItemCfgs.resize(effects);
    }
    ~ProfileWorld() {
        if (Config::ins == config) Config::ins = nullptr;
    }

    // Adds the profile object and wakes the scene.
    PlayerData* start() { return start(&store, &clock); }
    PlayerData* start(platform::PreferenceStore* withStore, const platform::LocalClock* withClock) {
        player = world.createObject("playerData")->addComponent<PlayerData>();
        player->store = withStore;
        player->clock = withClock;
        world.finishLoading();
        return player;
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) world.step(1 / 60.f);
    }

    engine::World world;
    platform::MemoryPreferenceStore store;
    platform::FixedLocalClock clock{kNoonOfDay};
    Config* config = nullptr;
    PlayerData* player = nullptr;
};
