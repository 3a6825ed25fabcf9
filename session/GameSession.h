#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "content/ContentData.h"
#include "content/GameScene.h"
#include "engine/audio/AudioOutput.h"
#include "engine/core/World.h"
#include "platform/LocalClock.h"
#include "platform/FileDownload.h"
#include "platform/PreferenceStore.h"
#include "platform/ShareSheet.h"
#include "platform/WindowScreenCapture.h"
#include "platform/local/AdBehaviour.h"
#include "platform/local/LocalAdNetworks.h"
#include "platform/local/LocalAndroidBridge.h"
#include "platform/local/LocalLeaderboard.h"
#include "platform/local/LocalSocialService.h"
#include "platform/online/OnlineSocialService.h"
#include "platform/overlay/LeaderboardOverlay.h"
#include "platform/overlay/LocalAdScreen.h"
#include "platform/overlay/ScreenFlash.h"
#include "platform/overlay/ScreenNote.h"
#include "session/LevelEndSubscription.h"
#include "session/ProgressWatch.h"
#include "platform/LastGameCopy.h"
#include "session/replay/FrameClock.h"
#include "session/replay/ReplayRecorder.h"

class Hands;

// One run of the game: the world with the whole scene, the player's profile on its store, and
// the sound output. The window, the page, the headless runner and the tools all drive it the
// same way, one step() a frame, with whoever plays in hand.
class GameSession {
public:
    struct Options {
        std::filesystem::path profileDir;           // empty: the profile is kept in memory only
        // A store of the caller's instead (the page's); it keeps the leaderboard too.
        platform::PreferenceStore* store = nullptr;
        std::optional<uint64_t> seed;               // the shared random source, for repeatable runs
        engine::AudioOutput* audio = nullptr;       // none: sounds are recorded, not played
        const platform::LocalClock* clock = nullptr;  // none: the system's local clock
        platform::AdBehaviours ads;                   // how the local ad networks answer
        // How the games service of this machine answers sign-ins and reports.
        platform::LocalSocialService::Mode social = platform::LocalSocialService::Mode::Accept;
        std::string playerName = "Player";         // the signed-in player on the leaderboard
        // The online leaderboard's address (BoardUrl); empty: the games service of this machine.
        std::string boardUrl;
        platform::Clipboard* clipboard = nullptr;  // none (headless): a share is only logged
        platform::ShareSheet* shareSheet = nullptr;  // a system share sheet, tried before the clipboard
        // Where files for the player to keep go (the page's downloads); with one the settings
        // screen copies the game so far as a replay file.
        platform::FileDownload* download = nullptr;
        // Esc on the main menu asks to quit (a window can close; a page cannot).
        bool canQuit = false;
        // A damaged profile record the store cannot keep aside: play on unsaved, with a note,
        // instead of refusing to start (the page; see PlayerData).
        bool playOnWhenRecordCannotBeKept = false;
        // Who plays the run, as its replay names it: "window", "page", "headless", "script".
        std::string recordedBy = "headless";
        // Where a digest of the game's state goes every StateDigest::kEveryFrames frames, so that
        // two runs of one game can be compared frame by frame; none: nowhere.
        std::ostream* digests = nullptr;
        // A replay plays the session: what the services answer reaches the game when the replay
        // says it did (ReplayHands), not when they answer now.
        bool replaying = false;
    };

    GameSession(const ContentData& content, const Options& options);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    engine::World& world() { return world_; }
    const GameScene& scene() const { return scene_; }
    engine::RecordingAudioOutput& recordedAudio() { return recorded_; }
    // The games service of this machine; only when no boardUrl was given.
    platform::LocalSocialService& socialService() { return *social_; }
    // The online leaderboard, when a boardUrl was given; else null.
    platform::OnlineSocialService* onlineService() { return online_; }
    platform::LeaderboardOverlay& leaderboardScreen() { return *leaderboardScreen_; }
    platform::ScreenNote& screenNote() { return *note_; }
    platform::ScreenFlash& screenFlash() { return *flash_; }
    platform::LocalAndroidBridge& androidBridge() { return *bridge_; }
    // The window connects itself here to write the game's screenshots; a written one flashes and
    // says so.
    platform::WindowScreenCapture& screenCapture() { return capture_; }

    // One frame: whoever plays (none: nobody but the person at the screen) sets the pointer, the
    // game advances `seconds` in the engine's steps (World::advance), and they are told it ran.
    // Before each step the ad networks' events are handed over; while a video is on screen the
    // game stands still under it and only the networks' time goes on. False, with nothing run,
    // once the hands have nothing more to play.
    bool step(Hands* hands = nullptr, double seconds = engine::World::kFixedStep);
    // Whether the game still moves on, frame by frame; runs that give up on a stall restart it.
    ProgressWatch& progress() { return progress_; }
    // Tells `listener` of the end of every level for as long as the subscription lives.
    [[nodiscard]] LevelEndSubscription onLevelEnded(Scene::LevelEndListener listener);
    // Frames run since the session began (a frame may be several of the world's steps).
    uint64_t framesRun() const { return framesRun_; }
    // Levels passed and failed since the session began.
    int levelsPassed() const { return levelsPassed_; }
    int levelsFailed() const { return levelsFailed_; }
    platform::LocalAdNetworks& adNetworks() { return *ads_; }
    platform::LocalAdScreen& adScreen() { return *adScreen_; }
    // Writes the profile now (focus lost); false when it could not be saved.
    bool saveProfile();
    // The end of the run: rewards still flying in are paid, then the profile is written. The
    // session does this as it closes. False when the profile could not be saved.
    bool finalSave();
    // A game that will not run after all (its window could not open): closing it leaves the
    // profile on disk as it was, with nothing played to keep.
    void closeWithoutSaving() { saveOnClose_ = false; }
    // Why the latest save of the profile failed, or nothing when it succeeded.
    std::optional<std::string> profileSaveError() const;
    // The file the profile is saved in; empty when it is kept in memory only.
    std::filesystem::path profileFile() const { return profileFile_; }

    static constexpr const char* kSaveFailedNote = "Progress could not be saved";
    static constexpr const char* kCaptureSavedNote = "Saved";
    static constexpr const char* kCaptureFailedNote = "Could not save";
    // Shown once, for longer than a passing note: nothing of this run will be kept.
    static constexpr const char* kNotSavingNote = "Storage full: game not saved";
    static constexpr float kNotSavingNoteSeconds = 5;
    // Esc: closes a test ad on screen, the games service's screen or the top overlay, pauses a
    // game in play, or on the main menu asks to quit (where the game can quit).
    void onBack();
    // The player left (the page hidden, the window minimised) or is back. Leaving pauses a game
    // in play as its pause button does (other screens stay as they are) and holds the sound
    // still until they are back.
    void setAway(bool away);
    // The player said yes to quitting: whoever runs the game ends the run (which saves).
    bool quitAsked() const { return quitAsked_; }
    // The screenshot key: the game's own screenshot, as its photo button takes.
    void capturePicture();
    // The board's screen opens over the game, with what the service answered last (a replay
    // shows it when its recording did).
    void showBoard();

    // The run so far as a replay, with how the game stands now as its result.
    Replay replay() const;
    // The same as a replay file.
    std::string replayFile() const;
    // How the game stands now: the last game's level, score and outcome, the best score.
    ReplayResult result() const;

private:
    void pauseIfPlaying();
    void showCaptureOutcome(bool saved);
    // Before each of the world's steps; false holds the world still under a video.
    bool beforeWorldStep(float stepTime);

    std::unique_ptr<platform::PreferenceStore> store_;
    std::filesystem::path profileFile_;
    std::unique_ptr<platform::LocalClock> ownClock_;
    std::unique_ptr<FrameClock> frameClock_;
    std::unique_ptr<ReplayRecorder> recorder_;
    std::unique_ptr<platform::LastGameCopy> lastGameCopy_;
    std::unique_ptr<platform::PreferenceStore> leaderboardStore_;
    std::shared_ptr<platform::LocalLeaderboard> leaderboard_;
    std::unique_ptr<platform::LocalAndroidBridge> bridge_;
    platform::WindowScreenCapture capture_;
    engine::RecordingAudioOutput recorded_;
    std::unique_ptr<platform::LocalAdNetworks> ads_;  // before the world: the adapters go first
    engine::World world_;
    platform::LocalSocialService* social_ = nullptr;
    platform::OnlineSocialService* online_ = nullptr;
    std::unique_ptr<platform::PreferenceStore> boardStore_;  // the online account and queued reports
    platform::LeaderboardOverlay* leaderboardScreen_ = nullptr;
    platform::ScreenNote* note_ = nullptr;
    platform::ScreenFlash* flash_ = nullptr;
    platform::LocalAdScreen* adScreen_ = nullptr;
    GameScene scene_;
    ProgressWatch progress_;
    LevelEndSubscription levelEnds_;
    int levelsPassed_ = 0;
    int levelsFailed_ = 0;
    std::string lastOutcome_ = "none";
    uint64_t framesRun_ = 0;
    std::ostream* digests_ = nullptr;
    bool replaying_ = false;
    std::optional<platform::LocalSocialService::Screen> boardToShow_;
    bool saveOnClose_ = true;
    bool canQuit_ = false;
    bool quitAsked_ = false;
};
