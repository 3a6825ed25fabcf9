#pragma once
#include "content/ContentData.h"
#include "content/TowerTemplates.h"

namespace engine {
class AudioOutput;
class GameObject;
class World;
}  // namespace engine
namespace platform {
class AppLovinSdk;
class GoogleMobileAdsSdk;
class AndroidBridge;
class LastGameCopy;
class LocalClock;
class PreferenceStore;
class ScreenCapture;
class SocialPlatform;
}  // namespace platform
class AppLovinAdsHelper;
class CBall;
class Config;
class GameUI;
class GoogleMobileAdsIns;
class GoogleService;
class PlayerData;
class RewardLedger;
class Scene;
class ScreenCaptureUtil;
class Screenshot;

// Assembles the game scene in the order start-up needs: the content first, then the profile,
// the sound player, the ball before the scene controller, the screens.
class GameScene {
public:
    struct Platform {
        platform::PreferenceStore* store = nullptr;
        const platform::LocalClock* clock = nullptr;
        // An ad network without its SDK has no adapter in the scene.
        platform::GoogleMobileAdsSdk* googleAds = nullptr;
        platform::AppLovinSdk* appLovin = nullptr;
        // Each may be null: the game then goes on without that service.
        platform::SocialPlatform* social = nullptr;
        platform::AndroidBridge* bridge = nullptr;
        platform::ScreenCapture* screenCapture = nullptr;
        platform::LastGameCopy* lastGameCopy = nullptr;  // none: the settings offer no copy
    };

    static GameScene build(engine::World& world, const ContentData& content, const Platform& platform);

    engine::GameObject* templates = nullptr;
    TowerTemplates tower;
    Config* config = nullptr;
    PlayerData* profile = nullptr;
    RewardLedger* rewards = nullptr;
    CBall* ball = nullptr;
    engine::GameObject* camera = nullptr;
    GameUI* gameUi = nullptr;
    Scene* scene = nullptr;
    GoogleMobileAdsIns* googleAds = nullptr;
    AppLovinAdsHelper* appLovin = nullptr;
    GoogleService* googleService = nullptr;
    Screenshot* screenshot = nullptr;
    ScreenCaptureUtil* screenCaptureUtil = nullptr;
};
