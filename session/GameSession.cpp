/*
 * Builds one run of the game from its options, advances it a frame at a time and writes the
 * profile as it closes. The constructor wires store, clock, recorder, services and scene in order
 * of need, then hangs callbacks on them that lead back into the session. In step() the hands set
 * the input, the recorder fixes the frame's length, and the world advances unless
 * beforeWorldStep() holds it under a video. Back, away and screenshot requests are noted in the
 * recorder before they act, so their place among the frames is kept. GameState is global: building
 * a second session resets the values under one still running.
 */
#include "session/GameSession.h"

#include <ostream>
#include <utility>

#include "content/ContentHash.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"
#include "game/ads/AdsHelper.h"
#include "game/flow/GameState.h"
#include "game/profile/PlayerData.h"
#include "game/profile/RewardLedger.h"
#include "game/screens/GameUI.h"
#include "game/screens/UIFail.h"
#include "game/screens/UIPass.h"
#include "game/screens/UIQuit.h"
#include "game/social/ScreenCaptureUtil.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/PlayerName.h"
#include "platform/SystemLocalClock.h"
#include "platform/files/FilePreferenceStore.h"
#include "session/Hands.h"
#include "session/replay/ReplayCodec.h"
#include "session/replay/ReplayCopy.h"
#include "session/replay/ReplayError.h"
#include "session/replay/StateDigest.h"

GameSession::GameSession(const ContentData& content, const Options& options) {
    // Every run starts from the state at program load.
    GameState::restoreLoadValues();
    // The helper is reached before the scene is built, so its instance must already exist here.
    AdsHelper::ins->preshowTime = 0;
    platform::PreferenceStore* store = nullptr;
    // Even an unseeded run knows its seed: its replay starts from it.
    const uint64_t seed = options.seed ? *options.seed : engine::Random::deviceSeed();
    engine::Random::shared().seed(seed);
    if (options.store)
        store = options.store;
    else if (options.profileDir.empty())
        store_ = std::make_unique<platform::MemoryPreferenceStore>();
    else {
        auto file = std::make_unique<platform::FilePreferenceStore>(options.profileDir);
        profileFile_ = file->filePath();
        store_ = std::move(file);
    }
    // store_ is filled only when the caller gave no store, so from here `store` points at
    // whichever one is in use and is not null.
    if (store_) store = store_.get();
    const platform::LocalClock* source = options.clock;
    if (!source) {
        ownClock_ = std::make_unique<platform::SystemLocalClock>();
        source = ownClock_.get();
    }
    // The game is handed this clock and not its source; step() latches it once a frame and notes
    // when the latch reports a change.
    frameClock_ = std::make_unique<FrameClock>(*source);
    const platform::LocalClock* clock = frameClock_.get();
    ReplayHeader header;
    header.gameVersion = CORVALIN_VERSION;
    header.contentHash = content.sourceHash;
    header.seed = seed;
    header.clockTicks = clock->nowTicks();
    header.recordedBy = options.recordedBy;
    header.playerName = platform::PlayerName::orDefault(options.playerName);
    header.admob = uint8_t(options.ads.admob);
    header.applovin = uint8_t(options.ads.applovin);
    header.social = uint8_t(options.social);
    // Read before the scene gets the store, so the replay starts from the profile as this run
    // found it, not as it later saved it.
    header.profileRecord = store->getString(PlayerData::kStoreKey);
    // The header is moved away here; the services below take the player's name back from the
    // recorder, so the recorder has to exist before them.
    recorder_ = std::make_unique<ReplayRecorder>(std::move(header));
    world_.setAudio(options.audio ? options.audio : &recorded_);
    ads_ = std::make_unique<platform::LocalAdNetworks>(options.ads);
    adScreen_ = world_.createObject("testAds")->addComponent<platform::LocalAdScreen>();
    adScreen_->networks = ads_.get();
    // The platform's services are objects of their own, before the scene that uses them.
    // The caller's store keeps the board too; else a file of its own beside the profile.
    const auto boardStore = [&](std::unique_ptr<platform::PreferenceStore>& own, const char* stem) {
        // With the caller's store, `own` stays null and nothing is created; otherwise the new
        // store lives in the member passed in, which keeps the returned pointer valid after the
        // constructor ends.
        if (options.store) return options.store;
        if (options.profileDir.empty())
            own = std::make_unique<platform::MemoryPreferenceStore>();
        else
            own = std::make_unique<platform::FilePreferenceStore>(options.profileDir, stem);
        return own.get();
    };
    engine::GameObject* service = world_.createObject("gamesService");
    leaderboardScreen_ = service->addComponent<platform::LeaderboardOverlay>();
    // The board's screen covers the game, and it comes when the service answers: it opens at the
    // start of the next frame, a moment its replay keeps.
    const auto showScreen = [this](const platform::LocalSocialService::Screen& s) { boardToShow_ = s; };
    platform::SocialPlatform* social = nullptr;
    if (!options.boardUrl.empty()) {
        const platform::BoardUrl url = platform::BoardUrl::parse(options.boardUrl);
        platform::PreferenceStore& accountStore = *boardStore(boardStore_, "board");
        online_ = service->addComponent<platform::OnlineSocialService>();
        online_->connect(url, platform::makeBoardTransport(url), accountStore);
        online_->playerName = recorder_->replay().header.playerName;
        online_->showScreen = showScreen;
        online_->replaySoFar = [this] {
            try {
                return replayFile();
            } catch (const ReplayError& e) {
                // A replay that cannot be encoded costs the report only its attachment: the empty
                // string stands for none, and the error stops here.
                engine::Log::line(std::string("the report goes without its replay: ") + e.what());
                return std::string();
            }
        };
        social = online_;
    } else {
        leaderboard_ = std::make_shared<platform::LocalLeaderboard>(*boardStore(leaderboardStore_, "leaderboard"));
        social_ = service->addComponent<platform::LocalSocialService>();
        social_->mode = options.social;
        social_->playerName = recorder_->replay().header.playerName;
        social_->leaderboard = leaderboard_;
        social_->clock = clock;
        social_->showScreen = showScreen;
        social = social_;
    }
    engine::GameObject* notes = world_.createObject("notes");
    note_ = notes->addComponent<platform::ScreenNote>();
    flash_ = notes->addComponent<platform::ScreenFlash>();
    bridge_ = std::make_unique<platform::LocalAndroidBridge>(
        options.clipboard, [note = note_](const std::string& text) { note->show(text); });
    bridge_->setShareSheet(options.shareSheet);

    GameScene::Platform platform{store, clock};
    platform.social = social;
    platform.bridge = bridge_.get();
    platform.screenCapture = &capture_;
    if (options.download) {
        lastGameCopy_ = std::make_unique<ReplayCopy>(*this, *options.download);
        platform.lastGameCopy = lastGameCopy_.get();
    }
    if (options.ads.admob != platform::AdBehaviour::Off) platform.googleAds = &ads_->admob();
    if (options.ads.applovin != platform::AdBehaviour::Off) platform.appLovin = &ads_->applovin();
    scene_ = GameScene::build(world_, content, platform);
    // Set between build and finishLoading(), so the profile has its answer before loading ends;
    // savingHeld() is asked only afterwards.
    if (scene_.profile) scene_.profile->playOnWhenRecordCannotBeKept = options.playOnWhenRecordCannotBeKept;
    world_.finishLoading();
    // The save loop retries every second; the note stays up while it keeps failing.
    if (scene_.profile)
        scene_.profile->onSaveFailed = [note = note_] { note->show(kSaveFailedNote); };
    if (scene_.profile && scene_.profile->savingHeld()) note_->show(kNotSavingNote, kNotSavingNoteSeconds);
    canQuit_ = options.canQuit;
    digests_ = options.digests;
    replaying_ = options.replaying;
    GameUI* ui = scene_.gameUi;
    // The picture shows the game: not the pause screen its button is on, nor an earlier note.
    if (ui && ui->panelPause) capture_.leaveOut(ui->panelPause.get());
    capture_.leaveOut(notes);
    capture_.onWritten = [this](bool saved) { showCaptureOutcome(saved); };
    // A missing UI, quit panel or component leaves `quit` null. The callback just raises a flag,
    // so the session is not torn down from inside its own frame; the owner of the loop polls
    // quitAsked().
    if (UIQuit* quit = ui && ui->panelQuit ? ui->panelQuit->getComponent<UIQuit>() : nullptr)
        quit->onQuit = [this] { quitAsked_ = true; };
    // The subscription is a member declared after the world and the scene, so it is destroyed
    // before them.
    if (scene_.scene)
        levelEnds_ = onLevelEnded([this](bool success) {
            (success ? levelsPassed_ : levelsFailed_) += 1;
            lastOutcome_ = success ? "passed" : "failed";
            progress_.levelEnded();
        });
}

// The save runs in the body, while the world, scene and store are still alive, and before the
// global state is put back.
GameSession::~GameSession() {
    if (saveOnClose_) finalSave();
    GameState::restoreLoadValues();
}

bool GameSession::step(Hands* hands, double seconds) {
    // Hands that bring a frame length of their own override the caller's `seconds`.
    if (hands)
        if (auto own = hands->frameSeconds()) seconds = *own;
    // Leaving here keeps the refused frame out of everything: no clock latch, no recorded event,
    // no count.
    if (hands && !hands->beforeFrame()) return false;
    if (frameClock_->latch()) recorder_->note(ReplayEvent::Kind::Clock, frameClock_->nowTicks());
    // In a replay the service's answer waits in boardToShow_ until showBoard() is called from
    // outside at the recorded moment.
    if (boardToShow_ && !replaying_) showBoard();
    // The frame is played as its replay keeps it.
    seconds = recorder_->capture(world_, seconds).seconds();
    // A frame of zero length moves neither the world nor the progress watch, yet it is still
    // counted and the hands still hear of it.
    if (seconds > 0) {
        world_.advance(seconds, [this](float stepTime) { return beforeWorldStep(stepTime); });
        progress_.frameRan(scene_.scene);
    }
    ++framesRun_;
    // The count has already gone up, so frame 0 gets no digest: were the interval 60, lines would
    // come at frames 60, 120 and so on.
    if (digests_ && framesRun_ % StateDigest::kEveryFrames == 0)
        *digests_ << "frame " << framesRun_ << " " << ContentHash::hex(StateDigest::of(*this)) << "\n";
    if (hands) hands->afterFrame();
    return true;
}

void GameSession::showBoard() {
    recorder_->note(ReplayEvent::Kind::BoardShown);
    // With no answer pending, the board opens on a default Screen.
    leaderboardScreen_->show(boardToShow_.value_or(platform::LocalSocialService::Screen{}));
    boardToShow_.reset();
}

// Takes the same path as the photo button. The outcome comes later, when beforeWorldStep()
// delivers it and showCaptureOutcome() tells the player.
void GameSession::capturePicture() {
    recorder_->note(ReplayEvent::Kind::Capture);
    if (ScreenCaptureUtil* capture = scene_.screenCaptureUtil) capture->onBtnClickCapture();
}

ReplayResult GameSession::result() const {
    ReplayResult now;
    now.level = GameState::level;
    now.score = GameState::score;
    // lastOutcome_ outlives its level, so it counts only while the game is finished: after a pass,
    // the next level in play reads "playing", though lastOutcome_ still holds "passed".
    now.outcome = GameState::finished ? lastOutcome_ : "playing";
    now.bestScore = scene_.profile ? scene_.profile->data.bestScore : 0;
    return now;
}

Replay GameSession::replay() const {
    // Works on a copy, so the recorder goes on unchanged and this can be called in the middle of a
    // run.
    Replay replay = recorder_->replay();
    replay.result = result();
    return replay;
}

std::string GameSession::replayFile() const { return ReplayCodec::encode(replay()); }

// Screenshot outcomes and ad events are handed over even under a video; sync() comes before
// videoShown(), so an ad that opened or closed in this step is already counted.
bool GameSession::beforeWorldStep(float stepTime) {
    capture_.deliverOutcomes();
    ads_->beginFrame(stepTime);
    adScreen_->sync();
    if (!adScreen_->videoShown()) return true;
    // The ad screen takes the pointer before its frame is ended. The held world does not run this
    // step, so the pointer's frame is closed here.
    adScreen_->takePointer();
    world_.pointer().endFrame();
    return false;
}

LevelEndSubscription GameSession::onLevelEnded(Scene::LevelEndListener listener) {
    if (!scene_.scene) return {};
    return LevelEndSubscription(*scene_.scene, std::move(listener));
}

bool GameSession::saveProfile() {
    PlayerData* profile = scene_.profile;
    // Without a profile there is nothing to lose, which counts as saved.
    return !profile || profile->saveNow();
}

bool GameSession::finalSave() {
    // Rewards are paid first, so that the record written next includes them.
    if (RewardLedger* rewards = scene_.rewards) rewards->payOwedRewards();
    return saveProfile();
}

std::optional<std::string> GameSession::profileSaveError() const {
    // Nothing is returned both when there is no profile and when the last save went well.
    if (!scene_.profile) return std::nullopt;
    return scene_.profile->lastSaveError();
}

// Tries the layers from the top down and acts on the first that applies. The press is noted even
// if it turns out to do nothing.
void GameSession::onBack() {
    recorder_->note(ReplayEvent::Kind::Back);
    // Back on a phone closes the ad on top, and nothing of the game under it.
    if (adScreen_->videoShown()) {
        adScreen_->closeByViewer();
        return;
    }
    if (leaderboardScreen_->isOpen()) {
        leaderboardScreen_->close();
        return;
    }
    GameUI* ui = scene_.gameUi;
    if (!ui) return;
    engine::GameObject* top = ui->topUi();
    // A level that has ended has nothing to go back to but the menu, as its home button goes:
    // leaving the level-passed screen so still pays its prize.
    if (top && top == ui->panelPass.get()) {
        // The component is used unchecked: the panel must carry its UIPass, as the fail panel must
        // carry its UIFail.
        top->getComponent<UIPass>()->OnBtnHome();
    } else if (top && top == ui->panelFailMenu.get()) {
        top->getComponent<UIFail>()->OnBtnHome();
    } else if (top) {
        ui->popUi();
    } else if (!GameState::finished && ui->panelPause) {
        // Pausing comes before quitting, so the quit question is reached only with no overlay up
        // and either the game finished or no pause panel.
        ui->pushUi(ui->panelPause.get());
    } else if (canQuit_ && ui->panelQuit && ui->panelMainMenu && ui->panelMainMenu->activeSelf()) {
        ui->pushUi(ui->panelQuit.get());
    }
}

// Coming back restores the sound but leaves the pause screen up for the player to close.
void GameSession::setAway(bool away) {
    recorder_->note(ReplayEvent::Kind::Away, away ? 1 : 0);
    if (away) pauseIfPlaying();
    if (engine::AudioOutput* out = world_.audio()) out->setSilenced(away);
}

void GameSession::showCaptureOutcome(bool saved) {
    if (saved) flash_->flash();
    note_->show(saved ? kCaptureSavedNote : kCaptureFailedNote);
}

void GameSession::pauseIfPlaying() {
    GameUI* ui = scene_.gameUi;
    // An overlay already up blocks the push, so being told twice that the player left does not
    // stack a second pause screen.
    if (ui && !GameState::finished && !ui->hasPopUi() && ui->panelPause) ui->pushUi(ui->panelPause.get());
}
