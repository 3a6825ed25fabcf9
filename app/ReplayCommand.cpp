/*
 * Adds the replay and verify commands to the command line, runs the chosen one, and keeps the
 * replay of a game just played. Both commands read the file into memory and throw ReplayError for
 * one they cannot play, which run turns into a line on standard error and an exit status. The
 * constructor ties the options to members, so run has its values only after the command line is
 * parsed.
 */
#include "app/ReplayCommand.h"

#include <filesystem>
#include <fstream>
#include <iostream>

#include "app/WindowRunner.h"
#include "engine/util/Log.h"
#include "game/flow/GameState.h"
#include "platform/StorageError.h"
#include "platform/desktop/PathCheck.h"
#include "platform/files/AtomicFile.h"
#include "session/GameSession.h"
#include "session/HeadlessRunner.h"
#include "session/replay/ReplayCodec.h"
#include "session/replay/ReplayError.h"
#include "session/replay/ReplayGame.h"
#include "session/replay/ReplayVerifier.h"
#include "session/replay/desktop/ReplayShelf.h"

namespace {

// The status for a ReplayError, be it a bad file or options that do not go together.
constexpr int kUsageError = 2;
// The replay was played, but its result differs from the recorded one.
constexpr int kNotAsRecorded = 1;

// The file's bytes; ReplayError when it is no regular file or larger than a replay can be.
std::string readReplayFile(const std::string& path) {
    // Checked before opening, because opening something like a named pipe could wait forever.
    if (auto problem = platform::inputFileProblem(path, "'" + path + "'")) throw ReplayError(*problem);
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ReplayError("'" + path + "' cannot be read");
    // Asks for one byte more than allowed: a file that is too large comes back over the limit
    // instead of cut to an allowed length, and memory use stays bounded.
    std::string bytes(Replay::kMaxFileBytes + 1, '\0');
    in.read(bytes.data(), std::streamsize(bytes.size()));
    // A shorter file ends the read early, so the unused zeros are cut off.
    bytes.resize(size_t(in.gcount()));
    return bytes;
}

// Used for the closing line and for the recorded result when the two differ, so they can be
// compared word for word.
std::string describe(const ReplayResult& r) {
    return "level " + std::to_string(r.level) + " score " + std::to_string(r.score) + " " + r.outcome + " best " +
           std::to_string(r.bestScore);
}

}  // namespace

// The parser keeps references to these members, so the object must stay where it is until parsing
// is done.
ReplayCommand::ReplayCommand(CLI::App& app) {
    replay_ = app.add_subcommand("replay", "Play a recorded game again: headless (its level lines) or in the window");
    replay_->add_option("file", replayFile_, "The replay file")->required();
    replay_->add_flag("--window", window_, "Show it in the window");
    replay_->add_option("--screenshot", screenshotFile_,
                        "With --window: close at the replay's end and write its last frame to this PNG file");
    replay_->add_option("--digests", digestsFile_, "Write a digest of the game's state every 60 frames to this file");
    // The option itself is kept because speed_ is 1 by default: only its count tells whether
    // --speed was given.
    speedOption_ = replay_->add_option("--speed", speed_, "With --window: play at this speed (1, 2, 4...)")
                       ->check(CLI::Range(0.25, 16.0));
    verify_ = app.add_subcommand("verify", "Play a recorded game without drawing; print its result as one JSON line");
    verify_->add_option("file", verifyFile_, "The replay file")->required();
}

int ReplayCommand::run(const ContentData& content, const std::string& contentPath, std::ostream& out) const {
    try {
        // Anything that is not verify runs as replay, so call this only when chosen() is true.
        return *verify_ ? verify(content, contentPath, out) : replay(content, contentPath, out);
    } catch (const ReplayError& e) {
        std::cerr << "corvalin: " << (*verify_ ? verifyFile_ : replayFile_) << ": " << e.what() << "\n";
        return kUsageError;
    }
}

int ReplayCommand::verify(const ContentData& content, const std::string& contentPath, std::ostream& out) const {
    const std::string bytes = readReplayFile(verifyFile_);
    // Only the verdict is printed: the game's own lines would mix with it.
    engine::Log::setSink([](const std::string&) {});
    ReplayVerdict verdict = ReplayVerifier::verify(content, bytes, contentPath);
    engine::Log::setSink({});
    out << verdict.json() << std::endl;
    // The JSON line is printed either way; the exit status alone tells a script whether the
    // results match.
    return verdict.matchesRecording() ? 0 : kNotAsRecorded;
}

int ReplayCommand::replay(const ContentData& content, const std::string& contentPath, std::ostream& out) const {
    // Options that would do nothing are refused before the file is read.
    if (speedOption_->count() > 0 && !window_) throw ReplayError("--speed: has no effect without --window");
    if (!screenshotFile_.empty() && !window_) throw ReplayError("--screenshot: has no effect without --window");
    if (!screenshotFile_.empty())
        if (auto problem = platform::outputFileProblem(screenshotFile_, "'" + screenshotFile_ + "'"))
            throw ReplayError("--screenshot: " + *problem);
    // Decoding, content and inputs are checked in this order before a game is built, so a replay
    // that fails one is never partly played.
    const Replay replay = ReplayCodec::decode(readReplayFile(replayFile_));
    ReplayVerifier::checkContent(replay, content, contentPath);
    ReplayVerifier::checkInputs(replay);
    // Declared before the game, which gets a pointer to it, so the stream is destroyed after the
    // game.
    std::ofstream digests;
    if (!digestsFile_.empty()) {
        digests.open(digestsFile_, std::ios::trunc);
        if (!digests) throw ReplayError("--digests: cannot write '" + digestsFile_ + "'");
    }
    ReplayGame game(content, replay, digestsFile_.empty() ? nullptr : &digests);
    int status = 0;
    if (window_) {
        WindowRunner::prepareProcess();
        WindowRunner::Options options;
        // A speed above zero is what makes WindowRunner play a replay and ignore the player's
        // pointer and turn keys.
        options.replaySpeed = speed_;
        if (!screenshotFile_.empty()) {
            // resolveScreenshot takes an absolute path as it is instead of joining it to a profile
            // folder.
            options.screenshot = std::filesystem::absolute(screenshotFile_);
            options.closeAtReplayEnd = true;
        }
        WindowRunner runner(options);
        if (!runner.open()) {
            std::cerr << "corvalin: " << runner.error() << "\n";
            return 1;
        }
        status = runner.run(game.session(), &game.hands());
    } else {
        // Nothing outside stops this run: the zeros set no limits, and the replay's hands end it.
        HeadlessRunner runner(game.session(), false, {0, 0, 0}, out);
        runner.run({}, &game.hands());
    }
    const ReplayResult result = game.session().result();
    // The window can be closed halfway, so its result is not held against the recording.
    if (window_) return status;
    out << "replay ended after " << game.hands().framesPlayed() << " frames: " << describe(result) << std::endl;
    // A replay without a recorded result has nothing to differ from and ends with status 0.
    if (replay.result && *replay.result != result) {
        std::cerr << "corvalin: " << replayFile_ << ": the replay did not end as it was recorded (" << describe(*replay.result)
                  << ")\n";
        return kNotAsRecorded;
    }
    return 0;
}

// Encodes the run once and writes the same bytes to both places. Each write has its own handler,
// so a failed record file does not cost the profile its copy.
bool ReplayCommand::keep(const GameSession& game, const std::string& profileDirectory,
                         const std::optional<std::string>& recordFile) {
    std::string bytes;
    try {
        bytes = game.replayFile();
    } catch (const ReplayError& e) {
        std::cerr << "corvalin: the run's replay was not kept: " << e.what() << "\n";
        // Without a record file the caller asked for nothing that failed, so this still counts as
        // success.
        return !recordFile;
    }
    const ReplayHeader& header = game.replay().header;
    bool recorded = true;
    if (recordFile) {
        try {
            platform::AtomicFile::replace(*recordFile, bytes);
        } catch (const platform::StorageError& e) {
            std::cerr << "corvalin: --record: " << e.what() << "\n";
            recorded = false;
        }
    }
    if (!profileDirectory.empty()) {
        try {
            ReplayShelf(profileDirectory).keep(bytes, header.clockTicks, header.seed);
        } catch (const platform::StorageError& e) {
            std::cerr << "corvalin: the run's replay was not kept in the profile folder: " << e.what() << "\n";
        }
    }
    return recorded;
}
