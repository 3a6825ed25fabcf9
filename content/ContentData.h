#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "game/flow/Audios.h"
#include "game/flow/ColorGroup.h"
#include "game/flow/StageConfig.h"

// What content/config.json holds, before the scene turns it into templates and Config records.
struct ContentData {
    struct Ball {
        std::string name;
        std::string shape;  // mesh name of the ball's visible shape
        engine::Color color;
        int unlockDiamond = 0;
    };
    struct Effect {
        std::string name;
        std::string kind;  // particle look of the effect
        int unlockDiamond = 0;
        int scale = 1;
    };

    std::vector<ColorGroup> colors;
    std::vector<std::string> backgrounds;
    StageConfig stage;
    float maxSpeed = 7.0f;
    float bounceSpeed = 5.0f;
    float acc = -10.0f;
    Audios audios;
    std::vector<Ball> balls;
    std::vector<Effect> effects;
    std::vector<int> dayPrize;

    // The ad networks' identifiers: settings of the build, never code.
    struct Ads {
        std::string appId;
        std::string bannerAdId;
        std::string videoAdId;
        std::vector<std::string> testDevices;
        std::string appLovinZoneId;  // 16 hexadecimal digits
    };
    Ads ads;
    // Settings of the online services, not tuning.
    struct Social {
        std::string leaderboardId;  // the game's leaderboard on the games service
        std::string googlePlayUrl;  // the game's store page, sent by the share button
        std::string board;          // the page's online leaderboard (BoardUrl); empty: the local one
    };
    Social social;
    // The content file's text as loaded, hashed: a replay names the content it was played with.
    uint64_t sourceHash = 0;
};
