#pragma once
#include <CLI/CLI.hpp>
#include <iosfwd>
#include <optional>
#include <string>

struct ContentData;
class GameSession;

// `replay FILE [--window] [--speed X]` and `verify FILE`: a recorded game played again, headless
// (its level lines, as the run printed them), in the window, or without drawing to one JSON line.
// A file that cannot be played (damaged, another version, other content, impossible inputs) is one
// line and exit status 2.
class ReplayCommand {
public:
    explicit ReplayCommand(CLI::App& app);

    // Whether one of the two commands was given.
    bool chosen() const { return *replay_ || *verify_; }
    const CLI::App* replayCommand() const { return replay_; }
    const CLI::App* verifyCommand() const { return verify_; }
    int run(const ContentData& content, const std::string& contentPath, std::ostream& out) const;

    // The end of a run that was played: its replay kept with the profile (the latest 20) and,
    // when asked, in `recordFile`. False, with one line on standard error, when `recordFile`
    // could not be written; the profile folder's copy is only mentioned when it fails.
    static bool keep(const GameSession& game, const std::string& profileDirectory,
                     const std::optional<std::string>& recordFile);

private:
    int replay(const ContentData& content, const std::string& contentPath, std::ostream& out) const;
    int verify(const ContentData& content, const std::string& contentPath, std::ostream& out) const;

    CLI::App* replay_ = nullptr;
    CLI::App* verify_ = nullptr;
    std::string replayFile_;
    std::string verifyFile_;
    std::string digestsFile_;
    std::string screenshotFile_;
    bool window_ = false;
    double speed_ = 1;
    CLI::Option* speedOption_ = nullptr;
};
