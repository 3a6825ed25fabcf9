#include <CLI/CLI.hpp>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <limits>
#include <map>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/AutoPlayer.h"
#include "app/GameSession.h"
#include "app/HeadlessRunner.h"
#include "app/ScriptParser.h"
#include "app/ScriptPlayer.h"
#include "app/WindowRunner.h"
#include "content/ContentError.h"
#include "content/ContentLoader.h"
#include "content/TowerReport.h"
#include "game/flow/Scene.h"
#include "game/social/ScreenCaptureUtil.h"
#include "platform/AdBehaviour.h"
#include "platform/ProfileDirectory.h"
#include "platform/StorageError.h"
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

std::atomic<bool> stopRequested{false};
void requestStop(int) { stopRequested = true; }

int fail(const std::string& line, int status = kUsageError) {
    std::cerr << "corvalin: " << line << "\n";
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
};

// The player on this machine's leaderboard: the login name, as the service would show the account.
std::string localPlayerName() {
    std::optional<std::string> user = platform::systemEnvironment("USER");
    return user && !user->empty() ? *user : "Player";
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
    GameSession::Options session;
    session.profileDir = platform::prepareProfileDirectory(options.profileDir);
    if (options.seeded) session.seed = options.seed;
    session.social = options.social;
    session.playerName = localPlayerName();
    session.ads = options.ads;
    GameSession game(content, session);
    HeadlessRunner runner(game, options.autoplay, {options.levels, options.frames}, std::cout);
    std::signal(SIGINT, requestStop);
    std::signal(SIGTERM, requestStop);
    std::optional<ScriptPlayer> player;
    if (script) player.emplace(game, std::move(script->steps), std::cout, options.autoplay);
    runner.run([] { return stopRequested.load(); }, player ? &*player : nullptr);
    // Before the error lines: the profile is on disk when the status comes.
    const bool saved = game.finalSave();
    if (!saved) notSaved(game);
    if (const auto& stall = runner.stall())
        return fail("no progress for " + std::to_string(int(HeadlessRunner::Limits{}.stallSeconds)) +
                        " s of game time at level " + std::to_string(stall->level) + ", floor " +
                        std::to_string(stall->floor) + "; run stopped",
                    saved ? kStalled : kNotSaved);
    const int status = player ? scriptStatus(*player) : 0;
    return saved ? status : kNotSaved;
}

int runWindow(const ContentData& content, const GameOptions& options, std::optional<Script> script) {
    WindowRunner::Options window;
    window.profileDirectory = platform::prepareProfileDirectory(options.profileDir);
    window.frames = int(std::min<int64_t>(options.frames, std::numeric_limits<int>::max()));
    if (options.screenshot) window.screenshot = *options.screenshot;
    window.stats = options.stats;
    window.fullscreen = options.fullscreen;
    WindowRunner runner(window);
    if (!runner.ok()) return fail(runner.error(), kRunError);

    GameSession::Options session;
    session.profileDir = window.profileDirectory;
    if (options.seeded) session.seed = options.seed;
    session.social = options.social;
    session.playerName = localPlayerName();
    session.clipboard = &runner.clipboard();
    session.ads = options.ads;
    GameSession game(content, session);
    AutoPlayer player(game);
    std::optional<ScriptPlayer> scripted;
    if (script) scripted.emplace(game, std::move(script->steps), std::cout, options.autoplay);
    int passed = 0;
    game.scene().scene->onLevelEnded = [&](bool success) {
        passed += success ? 1 : 0;
        if (scripted) scripted->levelEnded(success);
    };
    WindowRunner::Game hooks;
    hooks.world = [&game]() -> engine::World& { return game.world(); };
    hooks.frame = [&](double seconds) {
        if (scripted) {
            // A script runs on game time, one fixed step per drawn frame, so it plays as headless.
            if (!scripted->beforeFrame()) return;
            game.step(ScriptPlayer::kFrameTime);
            scripted->afterFrame();
            return;
        }
        if (options.autoplay) player.beforeFrame();
        game.frame(seconds);
    };
    hooks.saveProfile = [&game] { game.saveProfile(); };
    hooks.onBack = [&game] { game.onBack(); };
    hooks.connectScreenCapture = [&game](std::function<void(const std::string&)> capture) {
        game.screenCapture().connect(std::move(capture));
    };
    hooks.onCaptureKey = [&game] { game.scene().screenCaptureUtil->onBtnClickCapture(); };
    // Ctrl-C or a TERM closes the window as its close button does, saving the profile.
    std::signal(SIGINT, requestStop);
    std::signal(SIGTERM, requestStop);
    hooks.finished = [&] {
        return stopRequested.load() || (options.levels > 0 && passed >= options.levels) || (scripted && scripted->over());
    };
    int status = runner.run(hooks);
    game.scene().scene->onLevelEnded = nullptr;
    const bool saved = game.finalSave();
    if (!saved) notSaved(game);
    if (scripted && scripted->error()) status = scriptStatus(*scripted);
    return saved ? status : kNotSaved;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Corvalin: turn the tower, drop the ball through the gaps"};
    app.set_help_all_flag("--help-all", "Show every command's options");
    std::string contentPath = ContentLoader::defaultPath();
    app.add_option("--content", contentPath, "Content file (colours, tuning, store items)");

    GameOptions game;
    app.add_flag("--headless", game.headless, "Run the game without a window or sound device");
    app.add_flag("--autoplay", game.autoplay, "Let the built-in player play");
    app.add_option("--levels", game.levels, "Stop after this many levels passed")->check(CLI::NonNegativeNumber);
    app.add_option("--frames", game.frames, "Stop after this many frames")->check(CLI::NonNegativeNumber);
    auto* gameSeed = app.add_option("--seed", game.seed, "Seed of the random source, for a repeatable run");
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
    app.add_option("--script", game.script, "Play the steps of this script (see the README), then exit")
        ->check(CLI::ExistingFile);

    TowerReport::Request towerRequest;
    uint64_t towerSeed = 0;
    CLI::App* tower = app.add_subcommand("tower", "Print the tower of a level as JSON (level designers)");
    tower->add_option("--level", towerRequest.level, "Level number (0 or more)")->required();
    tower->add_flag("--endless", towerRequest.endless, "Build an endless game's tower instead");
    auto* towerSeedOption = tower->add_option("--seed", towerSeed, "Seed of the random source, for a repeatable tower");
    tower->add_option("--floors", towerRequest.floors, "Floors to list in an endless game (1 or more)");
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

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForAllHelp& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        return fail(e.what());
    }
    game.seeded = gameSeed->count() > 0;
    try {
        for (const std::string& setting : adsSettings) game.ads = platform::parseAdBehaviours(setting, game.ads);
    } catch (const platform::AdBehaviourError& e) {
        return fail(std::string("--ads: ") + e.what());
    }
    if (game.screenshot && game.frames < 1 && !game.script)
        return fail("--screenshot: needs --frames N, the frame to write (or --script: its last frame)");
    if (game.headless && (game.screenshot || game.stats || game.fullscreen))
        return fail("--screenshot, --stats and --fullscreen need the window; drop --headless");

    try {
        ContentData content = ContentLoader::loadFile(contentPath);
        if (*tower) {
            if (towerRequest.level < 0) return fail("--level: expected 0 or more, got " + std::to_string(towerRequest.level));
            if (towerRequest.floors < 1) return fail("--floors: expected 1 or more, got " + std::to_string(towerRequest.floors));
            if (*towerSeedOption) towerRequest.seed = towerSeed;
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
