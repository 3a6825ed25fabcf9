/*
 * Turns script text into a list of steps, or into one error and no steps. The text is cut into
 * lines, each line loses its comment and is split into tokens, and the first token picks the
 * function that builds the step. Those functions check their arguments through shared helpers and
 * throw LineError; the line loop catches it and adds the line number. The game time the steps may
 * take is summed on the way, so a script that is too long is refused before it is played.
 */
#include "session/ScriptParser.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <functional>
#include <sstream>

#include "engine/util/FloatChars.h"
#include "platform/StorageError.h"
#include "platform/files/RegularFile.h"

namespace {

using Tokens = std::vector<std::string_view>;

// Thrown only inside the parser, caught per line.
struct LineError {
    std::string message;
};

// Keeps messages short: a token of 50 characters shows its first 40 and three dots, all inside the
// quotes.
std::string quoted(std::string_view token) {
    std::string shown(token.substr(0, 40));
    if (token.size() > 40) shown += "...";
    return "'" + shown + "'";
}

// The tokens are views into the line, so the script text must outlive them. Steps copy the names
// they keep into strings.
Tokens split(std::string_view line) {
    Tokens tokens;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
        // Blanks at the end of a line leave start at the line's end; the test keeps them from
        // adding an empty token.
        if (i > start) tokens.push_back(line.substr(start, i - start));
    }
    return tokens;
}

// The casts are needed because isalpha and isalnum are undefined for negative values, which a
// plain char can hold for bytes above 127.
bool identifier(std::string_view s) {
    if (s.empty() || !(std::isalpha(static_cast<unsigned char>(s[0])) || s[0] == '_')) return false;
    return std::all_of(s.begin(), s.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
}

// Takes the token only if all of it is a number from low to high, both included. In 12x the
// conversion stops before the x, so the message is that a number was expected, not that it is out
// of range.
float number(std::string_view token, const std::string& what, float low, float high) {
    float value = 0;
    auto [end, ec] = engine::floatFromChars(token.data(), token.data() + token.size(), value);
    // NaN needs the isfinite test: it compares false with both bounds and would otherwise pass as
    // in range.
    if (ec == std::errc::result_out_of_range || (ec == std::errc() && end == token.data() + token.size() &&
                                                 (!std::isfinite(value) || value < low || value > high))) {
        std::ostringstream range;
        range << low << " to " << high;
        throw LineError{what + ": " + quoted(token) + " is out of range (" + range.str() + ")"};
    }
    if (ec != std::errc() || end != token.data() + token.size())
        throw LineError{what + ": expected a number, got " + quoted(token)};
    return value;
}

// Reads into a long long so that a value too big for int can still be compared with the bounds
// before the cast. For 0 to 9999, both 12000 and a number of thirty digits are out of range, while
// 1.5 leaves characters unread and is reported as not a whole number.
int whole(std::string_view token, const std::string& what, int low, int high) {
    long long value = 0;
    auto [end, ec] = std::from_chars(token.data(), token.data() + token.size(), value);
    if (ec == std::errc() && end == token.data() + token.size() && value >= low && value <= high) return int(value);
    if (ec == std::errc::result_out_of_range || (ec == std::errc() && end == token.data() + token.size()))
        throw LineError{what + ": " + quoted(token) + " is out of range (" + std::to_string(low) + " to " +
                        std::to_string(high) + ")"};
    throw LineError{what + ": expected a whole number, got " + quoted(token)};
}

// Component.field, as the panels name their widgets and handlers.
std::string fieldName(std::string_view token, const std::string& what) {
    // Cuts at the first dot. A second dot falls into the right half, where it is no identifier
    // character, so A.b.c is refused, as are .b and A. with an empty half.
    size_t dot = token.find('.');
    if (token.size() > ScriptParser::kMaxNameLength || dot == std::string_view::npos ||
        !identifier(token.substr(0, dot)) || !identifier(token.substr(dot + 1)))
        throw LineError{what + ": expected a name like UIFail.OnBtnContinue, got " + quoted(token)};
    return std::string(token);
}

// The counts include the step's own word: 2 to 3 tokens for a press mean a handler and perhaps an
// index.
void arity(const Tokens& t, size_t least, size_t most, const std::string& usage) {
    if (t.size() < least || t.size() > most) throw LineError{"usage: " + usage};
}

// Gives -1 when the token is absent. A written index starts at 0, so the two cannot be confused.
int optionalIndex(const Tokens& t, size_t at, const std::string& what) {
    return t.size() > at ? whole(t[at], what, 0, ScriptParser::kMaxIndex) : -1;
}

ScriptStep press(const Tokens& t) {
    arity(t, 2, 3, "press Handler [N]");
    ScriptStep s;
    s.kind = ScriptStep::Kind::Press;
    s.name = fieldName(t[1], "press");
    s.index = optionalIndex(t, 2, "press");
    return s;
}

ScriptStep drag(const Tokens& t) {
    arity(t, 2, 2, "drag DX");
    ScriptStep s;
    s.kind = ScriptStep::Kind::Drag;
    s.x = number(t[1], "drag", -ScriptParser::kMaxDrag, ScriptParser::kMaxDrag);
    return s;
}

ScriptStep tap(const Tokens& t) {
    arity(t, 3, 3, "tap X Y");
    ScriptStep s;
    s.kind = ScriptStep::Kind::Tap;
    // Both edges count as inside. The player measures Y from the top of the picture and converts
    // the point to window pixels.
    s.x = number(t[1], "tap X", 0, 720);
    s.y = number(t[2], "tap Y", 0, 1280);
    return s;
}

ScriptStep slide(const Tokens& t) {
    arity(t, 3, 3, "slide Component.field VALUE");
    ScriptStep s;
    s.kind = ScriptStep::Kind::Slide;
    s.name = fieldName(t[1], "slide");
    s.x = number(t[2], "slide", -ScriptParser::kMaxSlide, ScriptParser::kMaxSlide);
    return s;
}

ScriptStep wait(const Tokens& t) {
    arity(t, 2, 2, "wait SECONDS");
    ScriptStep s;
    s.kind = ScriptStep::Kind::Wait;
    s.x = number(t[1], "wait", 0, ScriptParser::kMaxWait);
    return s;
}

// The place of the time limit depends on the event. In "until pass 30" it is token 2; in "until
// screen panelFailMenu 30" the panel name takes that place and the limit is token 3.
ScriptStep until(const Tokens& t) {
    if (t.size() < 2) throw LineError{"usage: until pass|fail|screen PANEL [SECONDS]"};
    ScriptStep s;
    s.kind = ScriptStep::Kind::Until;
    size_t limitAt = 2;
    if (t[1] == "pass") {
        s.event = ScriptStep::Event::Pass;
    } else if (t[1] == "fail") {
        s.event = ScriptStep::Event::Fail;
    } else if (t[1] == "screen") {
        arity(t, 3, 4, "until screen PANEL [SECONDS]");
        if (t[2].size() > ScriptParser::kMaxNameLength || !identifier(t[2]))
            throw LineError{"until screen: expected a panel name like panelFailMenu, got " + quoted(t[2])};
        s.event = ScriptStep::Event::Screen;
        s.name = std::string(t[2]);
        limitAt = 3;
    } else {
        throw LineError{"until: expected pass, fail or screen, got " + quoted(t[1])};
    }
    // Catches extra words after pass or fail. Without a limit token, seconds stays empty and the
    // default applies when the step is played.
    arity(t, limitAt, limitAt + 1, "until pass|fail|screen PANEL [SECONDS]");
    // A limit of 0 could never see its event.
    if (t.size() > limitAt) {
        s.seconds = number(t[limitAt], "until", 0, ScriptParser::kMaxWait);
        if (*s.seconds <= 0) throw LineError{"until: the time limit must be more than 0 seconds"};
    }
    return s;
}

ScriptStep autoplay(const Tokens& t) {
    arity(t, 2, 2, "autoplay on|off");
    if (t[1] != "on" && t[1] != "off") throw LineError{"autoplay: expected on or off, got " + quoted(t[1])};
    ScriptStep s;
    s.kind = ScriptStep::Kind::Autoplay;
    s.on = t[1] == "on";
    return s;
}

ScriptStep print(const Tokens& t) {
    const std::string usage = "print profile|screens|log|tower|text Component.field [N]|state Component.field [N]";
    // Only a first, wide check, which makes t[1] exist; each form below narrows the count to its
    // own.
    arity(t, 2, 4, usage);
    ScriptStep s;
    s.kind = ScriptStep::Kind::Print;
    if (t[1] == "text" || t[1] == "state") {
        arity(t, 3, 4, "print " + std::string(t[1]) + " Component.field [N]");
        s.report = t[1] == "text" ? ScriptStep::Report::Text : ScriptStep::Report::State;
        s.name = fieldName(t[2], "print " + std::string(t[1]));
        s.index = optionalIndex(t, 3, "print " + std::string(t[1]));
        return s;
    }
    arity(t, 2, 2, usage);
    if (t[1] == "profile")
        s.report = ScriptStep::Report::Profile;
    else if (t[1] == "screens")
        s.report = ScriptStep::Report::Screens;
    else if (t[1] == "log")
        s.report = ScriptStep::Report::Log;
    else if (t[1] == "tower")
        s.report = ScriptStep::Report::Tower;
    else
        throw LineError{"print: expected profile, screens, log, tower, text or state, got " + quoted(t[1])};
    return s;
}

ScriptStep ads(const Tokens& t) {
    arity(t, 2, 2, "ads NAME=BEHAVIOUR");
    static const std::array<std::string_view, 2> networks{"admob", "applovin"};
    static const std::array<std::string_view, 5> behaviours{"fill", "nofill", "closeearly", "slow", "off"};
    // Only the first equals sign cuts. Without one, the whole token is the network and the
    // behaviour is empty, so "ads admob" passes the first check and fails the second.
    size_t eq = t[1].find('=');
    std::string_view network = t[1].substr(0, eq);
    std::string_view behaviour = eq == std::string_view::npos ? std::string_view{} : t[1].substr(eq + 1);
    if (std::find(networks.begin(), networks.end(), network) == networks.end())
        throw LineError{"ads: expected the network admob or applovin, got " + quoted(network)};
    if (std::find(behaviours.begin(), behaviours.end(), behaviour) == behaviours.end())
        throw LineError{"ads: expected fill, nofill, closeearly, slow or off after '" + std::string(network) +
                        "=', got " + quoted(behaviour)};
    ScriptStep s;
    s.kind = ScriptStep::Kind::Ads;
    s.name = std::string(network);
    s.value = std::string(behaviour);
    return s;
}

// Needs at least one token; the caller skips blank lines. Words match exactly, so Press is an
// unknown step.
ScriptStep parseLine(const Tokens& t) {
    using Parse = ScriptStep (*)(const Tokens&);
    static const std::array<std::pair<std::string_view, Parse>, 9> steps{{{"press", press},
                                                                          {"drag", drag},
                                                                          {"tap", tap},
                                                                          {"slide", slide},
                                                                          {"wait", wait},
                                                                          {"until", until},
                                                                          {"autoplay", autoplay},
                                                                          {"print", print},
                                                                          {"ads", ads}}};
    for (const auto& [word, parse] : steps)
        if (t[0] == word) return parse(t);
    throw LineError{"unknown step " + quoted(t[0]) + " (press, drag, tap, slide, wait, until, autoplay, print, ads)"};
}

// The game time a step may take at most.
float longest(const ScriptStep& s) {
    if (s.kind == ScriptStep::Kind::Wait) return s.x;
    // An until without its own limit counts with the same default the player uses, 60 seconds.
    if (s.kind == ScriptStep::Kind::Until) return s.seconds.value_or(ScriptParser::kDefaultUntil);
    return 0;
}

}  // namespace

std::string ScriptError::text() const {
    return line > 0 ? "script line " + std::to_string(line) + ": " + message : "script: " + message;
}

Script ScriptParser::parse(std::string_view text) {
    Script script;
    if (text.size() > kMaxBytes) {
        script.error = ScriptError{0, "the script is larger than " + std::to_string(kMaxBytes) + " bytes"};
        return script;
    }
    float total = 0;
    int number = 0;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        // A last line without a newline runs to the end of the text; at then passes the size and
        // the loop ends.
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(at, end - at);
        at = end + 1;
        ++number;
        // Lines may end in a carriage return and newline; left in place, the carriage return would
        // be refused below as a control byte.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // Drops the steps gathered so far, so a result with an error does not carry half a script.
        auto fail = [&](const std::string& message) {
            script.steps.clear();
            script.error = ScriptError{number, message};
            return script;
        };
        // Length and control bytes are checked before the comment is cut off, so they apply to
        // comments too.
        if (line.size() > kMaxLineLength)
            return fail("the line is longer than " + std::to_string(kMaxLineLength) + " characters");
        for (char c : line)
            if (static_cast<unsigned char>(c) < 0x20 && c != '\t')
                return fail("not a line of text (control byte " + std::to_string(int(c)) + ")");
        // A hash cuts even inside a word: "press A.b#1" is read as "press A.b".
        if (size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        Tokens tokens = split(line);
        if (tokens.empty()) continue;
        try {
            ScriptStep step = parseLine(tokens);
            step.line = number;
            total += longest(step);
            // The total may equal the limit: 24 waits of 3600 s make 86400 and pass, and a 25th is
            // refused at its own line.
            if (total > kMaxTotalTime)
                return fail("the script would run longer than " + std::to_string(int(kMaxTotalTime)) +
                            " seconds of game time");
            script.steps.push_back(std::move(step));
        } catch (const LineError& e) {
            return fail(e.message);
        }
    }
    return script;
}

Script ScriptParser::parseFile(const std::filesystem::path& file) {
    // Read one byte past the limit: enough to tell a file that is too large.
    std::string text;
    try {
        text = platform::readRegularFile(file, kMaxBytes);
    } catch (const platform::StorageError& e) {
        Script script;
        script.error = ScriptError{0, e.what()};
        return script;
    }
    return parse(text);
}
