/*
 * Runs the built program through the shell and checks its exit status and what it writes to
 * standard error. One test feeds it a table of good and bad arguments, the other sends its
 * standard output to a device that refuses every write. Both work in a temporary folder named
 * after the process id and remove it at the end.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct Result {
    int status = -1;
    std::string errors;  // standard error alone
};

// Standard output to target; what standard error says is kept.
Result runWithOutput(const std::string& args, const std::string& target) {
    Result r;
    // The order of the redirections matters: 2>&1 first points standard error at the pipe, then >
    // moves standard output alone to the target. The other way round both would go to the target
    // and the pipe would stay empty.
    FILE* pipe = popen((std::string(CORVALIN_BINARY) + " " + args + " 2>&1 >" + target).c_str(), "r");
    char buffer[4096];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) r.errors.append(buffer, n);
    // Called only after the loop has read the pipe to its end, so the program is not cut off while
    // still writing. pclose waits for it and returns a wait status, from which WEXITSTATUS takes
    // the exit code.
    r.status = WEXITSTATUS(pclose(pipe));
    return r;
}

Result run(const std::string& args) { return runWithOutput(args, "/dev/null"); }

// The search goes on behind the inserted text, so a replacement that itself contains the searched
// text is not replaced again. The searched text must not be empty: it would be found at every
// position and the loop would not end.
std::string replaceAll(std::string text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// Every number has a range and a plain message; an option with no effect where it is given is
// refused; a refusal is one short line and exit status 2.
TEST(CommandLineTest, BadArgumentsAreRefusedWithOnePlainLine) {
    // The process id in the name keeps test processes that run at the same time out of each
    // other's folders.
    const auto dir = std::filesystem::temp_directory_path() / ("corvalin-cli-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    // Makes a number of 401 digits, of which the expected message quotes the first 24 (the 1 and
    // 23 zeros) followed by three dots.
    const std::string zeros(400, '0');
    struct Case {
        std::string args;  // {dir}: a fresh profile folder
        int status;
        std::string message;  // the start of the line on standard error; empty: none
    } cases[] = {
        {"--headless --frames 99999999999999999999 --profile-dir {dir}", 2,
         "corvalin: --frames: expected a whole number from 1 to 1000000000, got \"99999999999999999999\""},
        {"--headless --frames -5 --profile-dir {dir}", 2,
         "corvalin: --frames: expected a whole number from 1 to 1000000000, got \"-5\""},
        {"--headless --frames 1" + zeros + " --profile-dir {dir}", 2,
         "corvalin: --frames: expected a whole number from 1 to 1000000000, got \"1" + zeros.substr(0, 23) + "...\""},
        {"--headless --frames 12x --profile-dir {dir}", 2, "corvalin: --frames: expected a whole number"},
        {"--headless --seed -5 --frames 1 --profile-dir {dir}", 2,
         "corvalin: --seed: expected a whole number from 0 to 18446744073709551615, got \"-5\""},
        {"--headless --seed 18446744073709551616 --frames 1 --profile-dir {dir}", 2,
         "corvalin: --seed: expected a whole number from 0 to 18446744073709551615, got \"18446744073709551616\""},
        {"--headless --seed 18446744073709551615 --frames 1 --profile-dir {dir}", 0, ""},
        {"--headless --autoplay --levels 0 --profile-dir {dir}", 2,
         "corvalin: --levels: expected a whole number from 1 to 1000000"},
        {"--headless --levels 3 --profile-dir {dir}", 2,
         "corvalin: --levels: has no effect in a headless run without --autoplay or --script"},
        {"--headless --frames 1 --profile-dir ''", 2, "corvalin: --profile-dir: expected a folder, got an empty name"},
        {"--content {dir} --headless --frames 1", 2, "corvalin: {dir}: is a folder, expected a content file"},
        {"--content /dev/null --headless --frames 1", 2, "corvalin: /dev/null: is not a regular file"},
        {"--" + std::string(5000, 'x'), 2, "corvalin: The following argument was not expected: --xxxx"},
        {"tower --level 2147483647", 2, "corvalin: --level: expected a whole number from 0 to 1000000, got \"2147483647\""},
        {"tower --level 1073741900", 2, "corvalin: --level: expected a whole number from 0 to 1000000"},
        {"tower --level 1000000 --seed 3", 0, ""},
        {"tower", 2, "corvalin: tower: needs --level N (or --endless)"},
        {"tower --endless --level 7", 2, "corvalin: --level: has no effect with --endless"},
        {"tower --level 3 --floors 5", 2, "corvalin: --floors: has no effect without --endless"},
        {"tower --endless --floors 1000000", 2, "corvalin: --floors: expected a whole number from 1 to 1000, got \"1000000\""},
        {"tower --endless --floors 1000 --seed 1", 0, ""},
        {"--frames 5 tower --level 3", 2, "corvalin: --frames: has no effect with tower"},
        {"--seed 5 tower --level 3", 2, "corvalin: --seed: has no effect with tower"},
        {"--headless balance --levels 1-2", 2, "corvalin: --headless: has no effect with balance"},
        {"--headless --frames 1 --board ftp://board.example --profile-dir {dir}", 2,
         "corvalin: --board: expected http://HOST[:PORT] or https://HOST[:PORT] (only http and https), got \"ftp://board.example\""},
        {"--headless --frames 1 --board http://board.example/v1 --profile-dir {dir}", 2,
         "corvalin: --board: expected http://HOST[:PORT] or https://HOST[:PORT] (no user, path, query or fragment)"},
        {"--headless --frames 1 --board '' --profile-dir {dir}", 2, "corvalin: --board: expected http://HOST[:PORT]"},
        {"--board http://127.0.0.1:1 tower --level 3", 2, "corvalin: --board: has no effect with tower"},
    };
    for (const Case& c : cases) {
        // The result is read by a shell, so '' in a row reaches the program as an empty argument,
        // and {dir} has to be filled in both here and in the expected message.
        const std::string args = replaceAll(c.args, "{dir}", dir.string());
        Result r = run(args);
        // Cut short for the failure output, since one row passes an option of 5000 letters.
        const std::string what = args.substr(0, 100);
        EXPECT_EQ(r.status, c.status) << what << "\n" << r.errors;
        if (c.message.empty()) {
            EXPECT_EQ(r.errors, "") << what;
            // A row without a message expects silence, so the checks of the message line do not
            // apply to it.
            continue;
        }
        // rfind with position 0 can match only at the very start, which makes this a test for a
        // prefix: a row may give just the beginning of its message.
        EXPECT_EQ(r.errors.rfind(replaceAll(c.message, "{dir}", dir.string()), 0), 0u) << what << "\n" << r.errors;
        // The first line break must be the last character, so there is exactly one line and it is
        // ended. Empty output would slip through, as both sides then have the same largest value,
        // but the prefix check above has already failed it.
        EXPECT_EQ(r.errors.find('\n'), r.errors.size() - 1) << what << ": one line";
        // Holds the limit for long input too: the option of 5000 letters may not be repeated in
        // full.
        EXPECT_LE(r.errors.size(), 320u) << what;
    }
    std::filesystem::remove_all(dir);
}

// Output that never reached its reader is a failure of every command, said in one line; a run
// that failed otherwise keeps its own status.
TEST(CommandLineTest, StandardOutputThatCannotBeWrittenIsAFailure) {
    const auto dir = std::filesystem::temp_directory_path() / ("corvalin-out-" + std::to_string(getpid()));
    // Clears whatever an earlier process with the same id may have left, so the profile starts
    // fresh.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    {
        // Each stream is a temporary that closes at the end of its statement, so the scripts are
        // complete on disk before the program reads them.
        std::ofstream(dir / "screens.txt") << "print screens\n";
        std::ofstream(dir / "bad.txt") << "press UIPause.OnBtnHome\n";
    }
    const std::string profile = " --profile-dir " + (dir / "profile").string();
    // The two statuses differ where the command itself succeeds: 0 becomes 6 once its output is
    // lost. The bad script fails with 3 either way, which shows that the earlier failure wins.
    struct Case {
        std::string args;
        int status;  // when standard output takes everything
        int statusWhenFull;
    } cases[] = {
        {"tower --level 3 --seed 1", 0, 6},
        {"tower --endless --floors 1000 --seed 1", 0, 6},
        {"--help", 0, 6},
        {"balance --levels 1-1 --seeds 1", 0, 6},
        {"--headless --frames 10" + profile, 0, 6},
        {"--headless --script " + (dir / "screens.txt").string() + profile, 0, 6},
        {"--headless --script " + (dir / "bad.txt").string() + profile, 3, 3},
    };
    const std::string lostLine = "corvalin: cannot write the standard output";
    // Counts the message and checks that each one begins a line, either at the start of the text
    // or right after a line break, so it is not glued to other output.
    auto lostLines = [&](const std::string& errors) {
        size_t count = 0;
        for (size_t at = errors.find(lostLine); at != std::string::npos; at = errors.find(lostLine, at + 1)) {
            EXPECT_TRUE(at == 0 || errors[at - 1] == '\n') << errors;
            ++count;
        }
        return count;
    };
    for (const Case& c : cases) {
        const std::string what = c.args.substr(0, 60);
        Result written = runWithOutput(c.args, "/dev/null");
        EXPECT_EQ(written.status, c.status) << what << "\n" << written.errors;
        EXPECT_EQ(lostLines(written.errors), 0u) << what << "\n" << written.errors;
        // On Linux /dev/full accepts being opened but fails each write as if the disk were full,
        // so the loss shows only when the program writes or flushes.
        Result full = runWithOutput(c.args, "/dev/full");
        EXPECT_EQ(full.status, c.statusWhenFull) << what << "\n" << full.errors;
        // This holds for the bad script as well: the lost output is reported once even though the
        // exit status stays 3.
        EXPECT_EQ(lostLines(full.errors), 1u) << what << "\n" << full.errors;
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
