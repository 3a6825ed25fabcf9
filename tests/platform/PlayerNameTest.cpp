/*
 * Feeds raw names through PlayerName and checks that what comes out can be shown and stored: valid
 * UTF-8, no control characters, at most 32 code points. Cleaning repairs bad bytes and drops
 * controls before the length limit applies, and a name left empty gives way to the next source or
 * to "Player". The login tests pass in a lookup function in place of the real environment, so they
 * don't depend on who runs them.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/PlayerName.h"
#include "platform/Utf8Text.h"

namespace platform {
namespace {

// U+FFFD, the replacement character, as its three UTF-8 bytes.
const std::string kFffd = "\xEF\xBF\xBD";

TEST(PlayerNameTest, ANameIsValidUtf8WithoutControlsAndAtMost32CodePoints) {
    // A bad sequence gives one replacement per byte, not one for the whole: the three bytes of a
    // surrogate become three. Of an escape sequence only the ESC goes, so "[31m" stays as plain
    // text. The NUL is added as a separate string because a literal would end at it.
    struct Case {
        const char* what;
        std::string raw, clean;
    } cases[] = {
        {"plain", "ann", "ann"},
        {"valid multibyte", "caf\xC3\xA9 \xE6\x97\xA5\xF0\x9F\x8E\xB1", "caf\xC3\xA9 \xE6\x97\xA5\xF0\x9F\x8E\xB1"},
        {"a Latin-1 byte", "caf\xE9", "caf" + kFffd},
        {"a stray continuation", "a\x80z", "a" + kFffd + "z"},
        {"a sequence cut off at the end", "ab\xE6\x97", "ab" + kFffd + kFffd},
        {"a sequence cut off mid-name", "\xE6\x97z", kFffd + kFffd + "z"},
        {"an overlong slash", "a\xC0\xAF", "a" + kFffd + kFffd},
        {"an overlong three bytes", "\xE0\x80\xAF", kFffd + kFffd + kFffd},
        {"a surrogate", "\xED\xA0\x80", kFffd + kFffd + kFffd},
        {"past U+10FFFF", "\xF4\x90\x80\x80", kFffd + kFffd + kFffd + kFffd},
        {"bytes no sequence starts with", "\xFF\xFE", kFffd + kFffd},
        {"control characters", std::string("a\nb\tc\x1B[31md\x7F") + "\xC2\x85" + std::string(1, '\0') + "e",
         "abc[31mde"},
        {"only controls", "\n\r\t", ""},
        {"empty", "", ""},
        {"33 letters", std::string(33, 'x'), std::string(32, 'x')},
        {"131,000 letters", std::string(131000, 'y'), std::string(32, 'y')},
        {"cut by code points, not bytes", std::string(20, 'a') + [] {
             std::string e;
             for (int i = 0; i < 20; ++i) e += "\xC3\xA9";
             return e;
         }(),
         std::string(20, 'a') + [] {
             // 20 letters and 12 two-byte characters make 32 code points in 44 bytes; a cut at 32
             // bytes would keep only six of them.
             std::string e;
             for (int i = 0; i < 12; ++i) e += "\xC3\xA9";
             return e;
         }()},
        {"controls do not count", std::string(40, '\n') + std::string(32, 'z') + "!", std::string(32, 'z')},
        {"a replaced byte counts", std::string(31, 'q') + "\xE9\xE9", std::string(31, 'q') + kFffd},
    };
    for (const Case& c : cases) {
        const std::string clean = PlayerName::clean(c.raw);
        EXPECT_EQ(clean, c.clean) << c.what;
        // Repairing leaves valid text unchanged, so equality here proves the name valid.
        EXPECT_EQ(Utf8Text::repaired(clean), clean) << c.what << ": valid UTF-8";
        EXPECT_LE(Utf8Text::codePoints(clean), PlayerName::kMaxCodePoints) << c.what;
        EXPECT_EQ(PlayerName::clean(clean), clean) << c.what << ": a clean name stays as it is";
    }
    // The newline is removed first, and the default replaces the empty rest.
    EXPECT_EQ(PlayerName::orDefault("\n"), "Player");
    EXPECT_EQ(PlayerName::orDefault("ann"), "ann");
}

TEST(PlayerNameTest, TheLoginNameIsUserThenLognameThenPlayer) {
    struct Case {
        std::map<std::string, std::string> environment;
        std::string name;
    } cases[] = {
        {{{"USER", "ann"}, {"LOGNAME", "bob"}}, "ann"},
        {{{"LOGNAME", "bob"}}, "bob"},
        {{{"USER", ""}, {"LOGNAME", "bob"}}, "bob"},
        {{{"USER", "\n"}, {"LOGNAME", "bob"}}, "bob"},
        {{{"USER", "caf\xE9"}}, "caf" + kFffd},
        {{{"USER", std::string(131000, 'u')}}, std::string(32, 'u')},
        {{}, "Player"},
        {{{"USER", ""}, {"LOGNAME", ""}}, "Player"},
    };
    for (const Case& c : cases) {
        // Unset (nullopt) and set but empty are different answers, yet both lead on to the next
        // variable. So does "\n", since emptiness is judged after cleaning.
        const auto environment = [&c](const std::string& name) -> std::optional<std::string> {
            auto it = c.environment.find(name);
            if (it == c.environment.end()) return std::nullopt;
            return it->second;
        };
        EXPECT_EQ(PlayerName::fromLogin(environment), c.name) << c.environment.size();
    }
}

TEST(PlayerNameTest, ARepairedTextKeepsValidSequencesAndReplacesEachBadByte) {
    // E9 announces a three-byte sequence, but the quote after it must survive, or the JSON around
    // the name would break.
    EXPECT_EQ(Utf8Text::repaired("[\"caf\xE9\",\"\xC3\xA9\"]"), "[\"caf" + kFffd + "\",\"\xC3\xA9\"]");
    EXPECT_EQ(Utf8Text::repaired("\xF0\x9F\x8E"), kFffd + kFffd + kFffd);
    EXPECT_EQ(Utf8Text::codePoints("a\xC3\xA9\xF0\x9F\x8E\xB1"), 3u);
}

}  // namespace
}  // namespace platform
