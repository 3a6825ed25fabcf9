/*
 * Builds one playable game from its options and takes it down again. The constructor resets the
 * global state, seeds the random numbers, picks stores, clock and sound, and only then builds the
 * scene that uses them. The destructor saves before it resets the globals, since the next session
 * in the process shares them.
 */
#include "app/GameSession.h"

#include "engine/util/Random.h"
#include "game/ads/AdsHelper.h"
#include "game/flow/GameState.h"
#include "game/profile/PlayerData.h"
#include "game/screens/GameUI.h"
#include "platform/FilePreferenceStore.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/SystemLocalClock.h"

GameSession::GameSession(const ContentData& content, const Options& options) {
    // Every run starts from the state at program load.
    GameState::restoreLoadValues();
    AdsHelper::ins->preshowTime = 0;
    // Seeded before the scene is built, so that numbers drawn while building follow the seed too.
    if (options.seed)
        engine::Random::shared().seed(*options.seed);
    else
        engine::Random::shared().seedFromDevice();
    // Without a profile folder the preferences live in memory and end with the session.
    if (options.profileDir.empty())
        store_ = std::make_unique<platform::MemoryPreferenceStore>();
    else
        store_ = std::make_unique<platform::FilePreferenceStore>(options.profileDir);
    // A clock from the options is only borrowed and must outlive the session; otherwise the
    // session owns one.
    const platform::LocalClock* clock = options.clock;
    if (!clock) {
        ownClock_ = std::make_unique<platform::SystemLocalClock>();
        clock = ownClock_.get();
    }
    world_.setAudio(options.audio ? options.audio : &recorded_);

    // The platform's services are objects of their own, before the scene that uses them.
    if (options.profileDir.empty())
        leaderboardStore_ = std::make_unique<platform::MemoryPreferenceStore>();
    else
        leaderboardStore_ =
            std::make_unique<platform::FilePreferenceStore>(options.profileDir, "leaderboard");
    leaderboard_ = std::make_shared<platform::LocalLeaderboard>(*leaderboardStore_);
    social_ = world_.createObject("gamesService")->addComponent<platform::LocalSocialService>();
    social_->mode = options.social;
    social_->leaderboard = leaderboard_;
    social_->clock = clock;
    bridge_ = std::make_unique<platform::DesktopAndroidBridge>(options.clipboard);

    // These are plain pointers to objects the session holds, so all of them must exist before
    // build.
    GameScene::Platform platform{store_.get(), clock};
    platform.social = social_;
    platform.bridge = bridge_.get();
    platform.screenCapture = &capture_;
    scene_ = GameScene::build(world_, content, platform);
    world_.finishLoading();
}

GameSession::~GameSession() {
    finalSave();
    GameState::restoreLoadValues();
}

void GameSession::saveProfile() {
    if (PlayerData* profile = scene_.profile) profile->saveNow();
}

void GameSession::finalSave() {
    // Owed rewards are paid before the save, so that the saved profile includes them.
    if (GameUI* ui = scene_.gameUi) ui->payOwedRewards();
    saveProfile();
}

// Closes the panel on top, or opens the pause panel when none is up and a level is running. With
// no panel after a level has finished, it does nothing.
void GameSession::onBack() {
    GameUI* ui = scene_.gameUi;
    if (!ui) return;
    engine::GameObject* top = ui->hasPopUi() ? ui->uiStack.back().get() : nullptr;
    if (top && (top == ui->panelFailMenu.get() || top == ui->panelPass.get())) {
        // A level that has ended has nothing to go back to but the menu.
        ui->popUi();
        ui->goBackMainMenu();
    } else if (top) {
        ui->popUi();
    } else if (!GameState::finished && ui->panelPause) {
        ui->pushUi(ui->panelPause.get());
    }
}
