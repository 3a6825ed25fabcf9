#pragma once
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One line of a script, parsed.
struct ScriptStep {
    enum class Kind { Press, Drag, Tap, Slide, Wait, Until, Autoplay, Print, Ads };
    enum class Event { Pass, Fail, Screen };
    enum class Report { Profile, Screens, Text, State, Log, Tower };

    Kind kind = Kind::Wait;
    int line = 0;
    std::string name;   // handler, widget field, panel, or ad network
    std::string value;  // ad behaviour
    int index = -1;     // which cell of a list (-1: any)
    float x = 0;        // drag DX, tap X, slide value, wait seconds
    float y = 0;        // tap Y
    std::optional<float> seconds;  // an until's own time limit
    Event event = Event::Pass;
    Report report = Report::Profile;
    bool on = false;  // autoplay
};

struct ScriptError {
    int line = 0;  // 0: the file as a whole
    std::string message;
    std::string text() const;  // "script line K: ..." as the player prints it
};

struct Script {
    std::vector<ScriptStep> steps;
    std::optional<ScriptError> error;
};

// Reads a script of the scripted player: one step per line, `#` starts a comment. Untrusted
// input: anything it cannot take is one error naming the line, never a crash or an unbounded
// run. Every limit is here.
class ScriptParser {
public:
    static constexpr std::size_t kMaxBytes = 1 << 20;
    static constexpr std::size_t kMaxLineLength = 1000;
    static constexpr std::size_t kMaxNameLength = 100;
    static constexpr float kMaxWait = 3600;         // seconds of game time, one step
    static constexpr float kMaxTotalTime = 86400;   // waits and until limits over the whole script
    static constexpr float kDefaultUntil = 60;
    static constexpr float kMaxDrag = 7200;         // ten screen widths
    static constexpr float kMaxSlide = 1e6f;
    static constexpr int kMaxIndex = 9999;

    static Script parse(std::string_view text);
    static Script parseFile(const std::filesystem::path& file);
};
