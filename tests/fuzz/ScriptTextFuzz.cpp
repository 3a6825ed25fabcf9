/*
 * Checks the script parser's answer to arbitrary bytes and returns the first broken rule as a
 * text, empty when none is found. scriptTextProblem parses the input, tests the error or the size
 * limit, hands the steps to checkSteps, and parses a second time to compare. fuzzScriptText turns
 * a problem into a line on stderr and an abort.
 */
#include "tests/fuzz/ScriptTextFuzz.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "session/ScriptParser.h"

namespace {

std::string checkSteps(const Script& script, size_t lines) {
    int previous = 0;
    float total = 0;
    for (const ScriptStep& step : script.steps) {
        if (step.line <= previous || size_t(step.line) > lines) return "a step names line " + std::to_string(step.line);
        previous = step.line;
        if (step.name.size() > ScriptParser::kMaxNameLength) return "a name longer than the limit";
        if (!std::isfinite(step.x) || !std::isfinite(step.y)) return "a number that is not finite";
        if (step.index < -1 || step.index > ScriptParser::kMaxIndex) return "an index out of range";
        if (step.kind == ScriptStep::Kind::Wait) {
            if (step.x < 0 || step.x > ScriptParser::kMaxWait) return "a wait out of range";
            total += step.x;
        }
        if (step.kind == ScriptStep::Kind::Until) {
            float limit = step.seconds.value_or(ScriptParser::kDefaultUntil);
            // The negated comparison refuses NaN as well; the finite check above covers x and y,
            // not seconds.
            if (!(limit > 0) || limit > ScriptParser::kMaxWait) return "an until limit out of range";
            total += limit;
        }
    }
    if (total > ScriptParser::kMaxTotalTime) return "the script runs longer than the limit";
    return {};
}

}  // namespace

std::string scriptTextProblem(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    Script script;
    try {
        script = ScriptParser::parse(text);
    } catch (...) {
        return "the parser threw";
    }
    // A text with two newlines has three lines, the last perhaps empty, and an input of no bytes
    // still has one.
    size_t lines = 1;
    for (char c : text) lines += c == '\n';
    if (script.error) {
        if (!script.steps.empty()) return "steps kept after an error";
        std::string shown = script.error->text();
        if (shown.find('\n') != std::string::npos || shown.find('\r') != std::string::npos)
            return "an error of more than one line";
        if (shown.rfind("script line ", 0) != 0 && shown.rfind("script: ", 0) != 0) return "an error without its prefix";
        if (script.error->line < 0 || size_t(script.error->line) > lines) return "an error on a line that is not there";
        if (size > ScriptParser::kMaxBytes && script.error->line != 0) return "an oversized script not refused whole";
    } else if (size > ScriptParser::kMaxBytes) {
        return "an oversized script accepted";
    }
    // After an error the steps are known to be empty by now, so this can only find fault with an
    // accepted script.
    if (std::string problem = checkSteps(script, lines); !problem.empty()) return problem;
    // The same bytes, the same answer.
    Script again = ScriptParser::parse(text);
    if (again.steps.size() != script.steps.size() || again.error.has_value() != script.error.has_value() ||
        (again.error && again.error->text() != script.error->text()))
        return "two parses of the same text differ";
    return {};
}

int fuzzScriptText(const uint8_t* data, size_t size) {
    std::string problem = scriptTextProblem(data, size);
    if (!problem.empty()) {
        std::fprintf(stderr, "script parser: %s\n", problem.c_str());
        std::abort();
    }
    return 0;
}
