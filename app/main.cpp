#include <CLI/CLI.hpp>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <future>
#include <iostream>
#include <limits>
#include <map>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/ArgumentNumber.h"
#include "app/GlLibraryPreload.h"
#include "app/ReplayCommand.h"
#include "app/WindowRunner.h"
#include "audio/OpenAlAudioOutput.h"
#include "content/ContentError.h"
#include "content/ContentLoader.h"
#include "content/TowerReport.h"
#include "engine/util/LogRecorder.h"
#include "game/flow/Scene.h"
#include "game/social/ScreenCaptureUtil.h"
#include "platform/local/AdBehaviour.h"
#include "platform/BoundedJson.h"
#include "platform/online/BoardUrl.h"
#include "platform/PlayerName.h"
#include "platform/StorageError.h"
#include "platform/desktop/PathCheck.h"
#include "platform/desktop/ProfileDirectory.h"
#include "platform/local/AdBehaviour.h"
#include "render/scene/PreparedPictures.h"
#include "session/AutoPlayer.h"
#include "session/GameSession.h"
#include "session/Hands.h"
#include "session/HeadlessRunner.h"
#include "session/ScriptParser.h"
#include "session/ScriptPlayer.h"
#include "tools/BalanceCommand.h"
#include "tools/TowerPicture.h"

namespace {

// Bad arguments and bad content exit with status 2 after one line on standard error.
constexpr int kUsageError = 2;
constexpr int kRunError = 1;
// A script that failed a step (or could not be read) exits with this, after the profile is saved.
constexpr int kScriptError = 3;
// A headless run in which the game made no progress for a long time of game time.
constexpr int kStalled = 4;
// The run's progress could not be saved; more pressing than any other outcome.
constexpr int kNotSaved = 5;
// What was printed did not all reach standard output (a full disk, a closed output).
constexpr int kOutputNotWritten = 6;

std::atomic<bool> stopRequested{false};
void requestStop(int) { stopRequested = true; }

// Ranges of the numbers the command line takes.
constexpr int64_t kMaxLevels = 1000000;        // as many as a profile can have passed
constexpr int64_t kMaxFrames = 1000000000;     // about 190 days at 60 frames a second
constexpr int64_t kMaxTowerFloors = 1000;      // an endless tower listed: about 18 KB a floor
constexpr int64_t kMaxTowerLevel = 1000000;

// A path as a line quotes it.
std::string shownPath(const std::string& path) { return "'" + path + "'"; }

int fail(const std::string& line, int status = kUsageError) {
    // The line may quote what was given; it stays one short line whatever that was.
    std::cerr << "corvalin: " << platform::BoundedJson::shortText(line, 300) << "\n";
    return status;
}

struct GameOptions {
    bool headless = false;
    bool autoplay = false;
    int levels = 0;
    int64_t frames = 0;
    uint64_t seed = 0;
    bool seeded = false;
    std::optional<std::string> profileDir;
    std::optional<std::string> screenshot;
    bool stats = false;
    bool fullscreen = false;
    platform::LocalSocialService::Mode social = platform::LocalSocialService::Mode::Accept;
    platform::AdBehaviours ads;  // how the local test ad networks answer
    std::optional<std::string> script;
    std::optional<std::string> record;  // the run's replay, also to this file
    std::optional<std::string> digests;  // digests of the game's state, every 60 frames
    std::string boardUrl;  // the online leaderboard; empty: this machine's
};

// The digests' file, opened before the game starts; none when not asked for.
std::unique_ptr<std::ofstream> openDigests(const std::optional<std::string>& path) {
    if (!path) return nullptr;
    auto out = std::make_unique<std::ofstream>(*path, std::ios::trunc);
    if (!*out) throw platform::StorageError("--digests: cannot write " + shownPath(*path));
    return out;
}

// A run whose progress is lost must not look like a success: one line naming the file.
int notSaved(const GameSession& game) {
    return fail("progress not saved in " + game.profileFile().string() + ": " +
                    game.profileSaveError().value_or("unknown error"),
                kNotSaved);
}

// Reads the script before any game starts; a broken one is reported and nothing is played.
std::optional<Script> loadScript(const GameOptions& options) {
    if (!options.script) return std::nullopt;
    return ScriptParser::parseFile(*options.script);
}

int scriptStatus(const ScriptPlayer& script) {
    if (!script.error()) return 0;
    std::cerr << script.error()->text() << std::endl;
    return kScriptError;
}

int runHeadless(const ContentData& content, const GameOptions& options, std::optional<Script> script) {
    // From the start: a stop asked for while the profile loads still ends the run with a save.
    std::signal(SIGINT, requestStop);
    std::signal(SIGTERM, requestStop);
    // Before the game: `print log` shows its start-up lines too.
    std::optional<engine::LogRecorder> scriptLog;
    if (script) scriptLog.emplace();
    GameSession::Options session;
    session.profileDir = platform::prepareProfileDirectory(options.profileDir);
    if (options.seeded) session.seed = options.seed;
    session.social = options.social;
    session.boardUrl = options.boardUrl;
    session.playerName = platform::PlayerName::fromLogin();  // as the service would show the account
    session.ads = options.ads;
    session.recordedBy = script ? "script" : "headless";
    const auto digests = openDigests(options.digests);
    session.digests = digests.get();
    GameSession game(content, session);
    HeadlessRunner runner(game, options.autoplay, {options.levels, options.frames}, std::cout);
    std::optional<ScriptPlayer> player;
    if (script) player.emplace(game, std::move(script->steps), std::cout, *scriptLog, options.autoplay);
    runner.run([] { return stopRequested.load(); }, player ? &*player : nullptr);
    if (player && stopRequested) player->stopBeforeTheEnd();
    // Before the error lines: the profile is on disk when the status comes.
    const bool saved = game.finalSave();
    if (!saved) notSaved(game);
    const bool recorded = ReplayCommand::keep(game, session.profileDir.string(), options.record);
    if (const auto& stall = runner.stall())
        return fail("no progress for " + std::to_string(int(HeadlessRunner::Limits{}.stallSeconds)) +
                        " s of game time at level " + std::to_string(stall->level) + ", floor " +
                        std::to_string(stall->floor) + "; run stopped",
                    saved ? kStalled : kNotSaved);
    const int status = player ? scriptStatus(*player) : 0;
    if (!saved) return kNotSaved;
    return status != 0 ? status : recorded ? 0 : kRunError;
}

// What is made on another thread while the window opens: the game with the player's profile, the
// pictures of its first frame, and the sound output with its clips.
struct WindowStart {
    std::unique_ptr<GameSession> game;
    render::PreparedPictures pictures;
    std::unique_ptr<audio::OpenAlAudioOutput> sound;
};

int runWindow(const ContentData& content, const GameOptions& options, std::optional<Script> script) {
    WindowRunner::prepareProcess();  // before the threads below start
    std::optional<engine::LogRecorder> scriptLog;  // before the game, as headless
    if (script) scriptLog.emplace();
    const GlLibraryPreload preload;  // while GLFW connects to the display
    WindowRunner::Options window;
    window.profileDirectory = platform::prepareProfileDirectory(options.profileDir);
    if (options.screenshot) {
        const auto path = WindowRunner::resolveScreenshot(*options.screenshot, window.profileDirectory);
        if (auto problem = platform::outputFileProblem(path, shownPath(path.string())))
            return fail("--screenshot: " + *problem);
    }
    window.frames = int(std::min<int64_t>(options.frames, std::numeric_limits<int>::max()));
    if (options.screenshot) window.screenshot = *options.screenshot;
    window.stats = options.stats;
    window.fullscreen = options.fullscreen;
    window.fixedStep = script.has_value();  // a script plays on game time, as headless
    WindowRunner runner(window);

    GameSession::Options session;
    session.profileDir = window.profileDirectory;
    if (options.seeded) session.seed = options.seed;
    session.social = options.social;
    session.boardUrl = options.boardUrl;
    session.playerName = platform::PlayerName::fromLogin();  // as the service would show the account
    session.clipboard = &runner.clipboard();
    session.canQuit = true;
    session.ads = options.ads;
    session.recordedBy = script ? "script" : "window";
    const auto digests = openDigests(options.digests);
    session.digests = digests.get();
    std::future<WindowStart> starting;
    runner.open([&](int width, int height) {
        starting = std::async(std::launch::async, [&content, session, width, height] {
            WindowStart start;
            start.game = std::make_unique<GameSession>(content, session);
            start.pictures = render::PreparedPictures::make(start.game->world(), width, height);
            start.sound = std::make_unique<audio::OpenAlAudioOutput>();
            return start;
        });
    });
    if (!runner.ok()) {
        // The game made meanwhile goes unused; the profile stays as it was.
        if (starting.valid()) {
            try {
                if (WindowStart start = starting.get(); start.game) start.game->closeWithoutSaving();
            } catch (const std::exception&) {
                // The window's error is the one to report.
            }
        }
        return fail(runner.error(), kRunError);
    }
    WindowStart start = starting.get();  // what loading the game threw is thrown here
    runner.adopt(std::move(start.pictures));
    runner.adoptSound(std::move(start.sound));
    GameSession& game = *start.game;
    AutoPlayer player(game);
    std::optional<ScriptPlayer> scripted;
    if (script) scripted.emplace(game, std::move(script->steps), std::cout, *scriptLog, options.autoplay);
    Hands* hands = scripted ? static_cast<Hands*>(&*scripted) : options.autoplay ? &player : nullptr;
    auto levelsReached = [&] { return options.levels > 0 && game.levelsPassed() >= options.levels; };
    // Ctrl-C or a TERM closes the window as its close button does, saving the profile.
    std::signal(SIGINT, requestStop);
    std::signal(SIGTERM, requestStop);
    int status = runner.run(game, hands, [&] {
        return stopRequested.load() || levelsReached() || (scripted && scripted->over());
    });
    // Without a frame or level limit, only a signal or the window closing ends a script early.
    const bool limitReached = options.frames > 0 || levelsReached();
    if (scripted && (stopRequested || !limitReached)) scripted->stopBeforeTheEnd();
    const bool saved = game.finalSave();
    if (!saved) notSaved(game);
    const bool recorded = ReplayCommand::keep(game, window.profileDirectory.string(), options.record);
    if (scripted && scripted->error()) status = scriptStatus(*scripted);
    if (!saved) return kNotSaved;
    return status != 0 ? status : recorded ? 0 : kRunError;
}

// Every command ends here: output that never reached its reader is no success. A run that
// failed otherwise keeps its own status; the line is said either way.
int checkOutputWritten(int status) {
    errno = 0;
    std::cout.flush();
    const int reason = errno;  // known only when this last flush is the write that failed
    std::fflush(stdout);
    if (!std::cout.fail() && !std::ferror(stdout)) return status;
    fail(std::string("cannot write the standard output") + (reason != 0 ? std::string(": ") + std::strerror(reason) : "") +
             "; what was printed is incomplete",
         kOutputNotWritten);
    return status == 0 ? kOutputNotWritten : status;
}

int runCommand(int argc, char** argv) {
    CLI::App app{"Corvalin: turn the tower, drop the ball through the gaps"};
    app.set_help_all_flag("--help-all", "Show every command's options");
    std::string contentPath = ContentLoader::defaultPath();
    app.add_option("--content", contentPath, "Content file (colours, tuning, store items)");

    GameOptions game;
    app.add_flag("--headless", game.headless, "Run the game without a window or sound device");
    app.add_flag("--autoplay", game.autoplay, "Let the built-in player play");
    std::string levelsText, framesText, seedText;
    auto* levelsOption = app.add_option("--levels", levelsText, "Stop after this many levels passed (1 to 1000000)");
    auto* framesOption = app.add_option("--frames", framesText, "Stop after this many frames (1 to 1000000000)");
    auto* gameSeed = app.add_option("--seed", seedText, "Seed of the random source, for a repeatable run");
    app.add_option("--profile-dir", game.profileDir, "Where the player's profile is kept");
    app.add_option("--screenshot", game.screenshot,
                   "Write frame --frames of the window to this PNG file (relative: in the profile directory)");
    app.add_flag("--stats", game.stats, "Print the window's frame times (median, 95th percentile) at exit");
    app.add_flag("--fullscreen", game.fullscreen, "Start in full screen (F11 switches)");
    const std::map<std::string, platform::LocalSocialService::Mode> socialModes = {
        {"accept", platform::LocalSocialService::Mode::Accept},
        {"refuse", platform::LocalSocialService::Mode::Refuse},
        {"reject", platform::LocalSocialService::Mode::Reject}};
    app.add_option("--social", game.social,
                   "How this machine's games service answers: accept, refuse (every sign-in fails) or reject "
                   "(every score report fails)")
        ->transform(CLI::CheckedTransformer(socialModes));
    std::vector<std::string> adsSettings;
    app.add_option("--ads", adsSettings,
                   "How the test ad networks answer, NAME=BEHAVIOUR[,NAME=BEHAVIOUR]: names admob and applovin; "
                   "fill (default), nofill, closeearly, slow or off");
    app.add_option("--board", game.boardUrl,
                   "The online leaderboard, http://HOST[:PORT] or https://HOST[:PORT] (default: this machine's)");
    app.add_option("--script", game.script, "Play the steps of this script (see the README), then exit")
        ->check(CLI::ExistingFile);
    app.add_option("--record", game.record, "Also write the run's replay to this file (see `replay`)");
    app.add_option("--digests", game.digests, "Write a digest of the game's state every 60 frames to this file");

    TowerReport::Request towerRequest;
    std::string towerLevelText, towerSeedText, towerFloorsText;
    CLI::App* tower = app.add_subcommand("tower", "Print the tower of a level as JSON (level designers)");
    auto* towerLevel = tower->add_option("--level", towerLevelText, "Level number (0 to 1000000)");
    tower->add_flag("--endless", towerRequest.endless, "Build an endless game's tower instead of a level's");
    auto* towerSeedOption = tower->add_option("--seed", towerSeedText, "Seed of the random source, for a repeatable tower");
    auto* towerFloors = tower->add_option("--floors", towerFloorsText, "Floors to list of an endless tower (1 to 1000)");
    std::optional<std::string> towerPng;
    tower->add_option("--png", towerPng, "Draw the tower into this PNG file instead of printing it");

    BalanceCommand::Options balance;
    CLI::App* balanceCommand =
        app.add_subcommand("balance", "Play a range of levels with the built-in player and report the difficulty");
    balanceCommand->add_option("--levels", balance.levels, "The levels to play, A-B (1 or more)")->required();
    balanceCommand->add_option("--seeds", balance.seeds, "Play each level on seeds 1 to K (default 5)");
    balanceCommand->add_option("--csv", balance.csv, "Also write the table to this CSV file");
    balanceCommand->add_option("--png", balance.png, "Also plot the difficulty curve into this PNG file");
    balanceCommand->add_option("--jobs", balance.jobs, "Games at once (default: every core this process may use)");
    const ReplayCommand replayCommands(app);

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForAllHelp& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        return fail(e.what());
    }
    // The designers' commands run no game of their own: the game's options would be ignored.
    for (const CLI::App* command : std::initializer_list<const CLI::App*>{
             tower, balanceCommand, replayCommands.replayCommand(), replayCommands.verifyCommand()}) {
        if (!*command) continue;
        for (const CLI::Option* option : app.get_options())
            if (option->count() > 0 && option->get_name() != "--content")
                return fail(option->get_name() + ": has no effect with " + command->get_name() +
                            " (its own options come after it)");
    }
    try {
        if (*tower) {
            if (towerRequest.endless && towerLevel->count() > 0)
                return fail("--level: has no effect with --endless (an endless tower has no level)");
            if (!towerRequest.endless && towerLevel->count() == 0) return fail("tower: needs --level N (or --endless)");
            if (!towerRequest.endless && towerFloors->count() > 0)
                return fail("--floors: has no effect without --endless (a level's tower lists all its floors)");
            if (towerLevel->count() > 0)
                towerRequest.level = int(ArgumentNumber::whole("--level", towerLevelText, 0, kMaxTowerLevel));
            if (towerFloors->count() > 0)
                towerRequest.floors = int(ArgumentNumber::whole("--floors", towerFloorsText, 1, kMaxTowerFloors));
            if (towerSeedOption->count() > 0) towerRequest.seed = ArgumentNumber::seed("--seed", towerSeedText);
        } else {
            if (levelsOption->count() > 0) game.levels = int(ArgumentNumber::whole("--levels", levelsText, 1, kMaxLevels));
            if (framesOption->count() > 0) game.frames = ArgumentNumber::whole("--frames", framesText, 1, kMaxFrames);
            game.seeded = gameSeed->count() > 0;
            if (game.seeded) game.seed = ArgumentNumber::seed("--seed", seedText);
        }
    } catch (const UsageError& e) {
        return fail(e.what());
    }
    if (game.profileDir && game.profileDir->empty()) return fail("--profile-dir: expected a folder, got an empty name");
    // Nobody plays a headless run but the built-in player or a script: a level count would wait for ever.
    if (game.headless && !game.autoplay && !game.script && game.levels > 0)
        return fail("--levels: has no effect in a headless run without --autoplay or --script");
    try {
        for (const std::string& setting : adsSettings) game.ads = platform::parseAdBehaviours(setting, game.ads);
    } catch (const platform::AdBehaviourError& e) {
        return fail(std::string("--ads: ") + e.what());
    }
    if (app.get_option("--board")->count() > 0) {
        try {
            platform::BoardUrl::parse(game.boardUrl);
        } catch (const platform::BoardUrlError& e) {
            return fail(std::string("--board: ") + e.what());
        }
    }
    if (game.screenshot && game.frames < 1 && !game.script)
        return fail("--screenshot: needs --frames N, the frame to write (or --script: its last frame)");
    if (game.headless && (game.screenshot || game.stats || game.fullscreen))
        return fail("--screenshot, --stats and --fullscreen need the window; drop --headless");
    // A FIFO or a device would hold the run for ever, at the start or once the work is done.
    if (game.script)
        if (auto problem = platform::inputFileProblem(*game.script, shownPath(*game.script)))
            return fail("--script: " + *problem);
    if (*tower && towerPng)
        if (auto problem = platform::outputFileProblem(*towerPng, shownPath(*towerPng))) return fail("--png: " + *problem);
    if (game.record)
        if (auto problem = platform::outputFileProblem(*game.record, shownPath(*game.record)))
            return fail("--record: " + *problem);

    try {
        ContentData content = ContentLoader::loadFile(contentPath);
        if (*tower) {
            if (!towerPng) {
                std::cout << TowerReport::build(content, towerRequest).dump() << "\n";
                return 0;
            }
            // The picture names its seed, so one is chosen here when none is given.
            if (!towerRequest.seed) towerRequest.seed = std::random_device{}();
            try {
                TowerPicture::draw(TowerReport::build(content, towerRequest), *towerRequest.seed).writePng(*towerPng);
            } catch (const std::runtime_error& e) {
                return fail(e.what(), kRunError);
            }
            return 0;
        }
        if (*balanceCommand) {
            BalanceCommand::Range range;
            if (auto problem = BalanceCommand::check(balance, range)) return fail(*problem);
            return BalanceCommand::run(content, balance, range, std::cout, std::cerr, isatty(STDERR_FILENO) == 1);
        }
        if (replayCommands.chosen()) return replayCommands.run(content, contentPath, std::cout);
        std::optional<Script> script = loadScript(game);
        if (script && script->error) {
            std::cerr << script->error->text() << std::endl;
            return kScriptError;
        }
        if (game.headless) return runHeadless(content, game, std::move(script));
        return runWindow(content, game, std::move(script));
    } catch (const ContentError& e) {
        return fail(e.what());
    } catch (const platform::ProfileInUseError& e) {
        return fail(e.what(), kRunError);
    } catch (const platform::StorageError& e) {
        return fail(e.what(), kRunError);
    }
    std::cout << app.help();
    return 0;
}

}  // namespace

int main(int argc, char** argv) { return checkOutputWritten(runCommand(argc, argv)); }
