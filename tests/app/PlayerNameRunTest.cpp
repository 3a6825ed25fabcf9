/*
 * Runs the built program through the shell once for each login name and checks what it leaves on
 * disk. A guard object changes USER and LOGNAME in the test's own environment, which the child
 * process inherits, and puts the old values back after each case. A steps file plays the first
 * level and goes on to the next; the test then reads the program's output and two files in its
 * profile folder.
 */
#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

// The real binary under a login name that is not valid UTF-8, or that only LOGNAME gives: the
// level passed is kept, and the best score lands on the board under the valid name.
namespace {

// A file that cannot be opened gives an empty string, so the checks on its text fail instead of
// throwing.
std::string readRunFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Sets or unsets an environment variable for the test's life.
class EnvironmentVariable {
public:
    EnvironmentVariable(const char* name, const std::optional<std::string>& value) : name_(name) {
        // Copied before the variable changes, as the pointer from getenv may not survive setenv.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }
    ~EnvironmentVariable() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

private:
    const char* name_;
    // Empty when the variable was not set at all; the destructor then unsets it.
    std::optional<std::string> old_;
};

TEST(PlayerNameRunTest, AnyLoginNameKeepsTheLevelAndReportsTheBestUnderTheValidName) {
    // A lone E9 byte is not UTF-8 and becomes U+FFFD, the bytes EF BF BD. Without USER, LOGNAME
    // counts. A name of 131000 letters is cut to 32.
    struct Case {
        std::optional<std::string> user, logname;
        std::string shown;  // as JSON writes it
    } cases[] = {
        {"caf\xE9", "bob", "caf\xEF\xBF\xBD"},
        {std::nullopt, "bob", "bob"},
        {std::string(131000, 'u'), std::nullopt, std::string(32, 'u')},
    };
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("corvalin-names-" + std::to_string(getpid()));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        std::ofstream(dir / "steps.txt") << "press UIMain.OnBtnPlay\nautoplay on\nuntil screen panelPass\n"
                                            "autoplay off\npress UIPass.OnBtnNextPass\nwait 0.5\n";
        EnvironmentVariable user("USER", c.user), logname("LOGNAME", c.logname);
        const std::string command = std::string(CORVALIN_BINARY) + " --headless --seed 4 --profile-dir " +
                                    (dir / "profile").string() + " --script " + (dir / "steps.txt").string() +
                                    " >" + (dir / "out.txt").string() + " 2>" + (dir / "err.txt").string();
        const int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status)) << "killed by a signal: " << readRunFile(dir / "err.txt");
        EXPECT_EQ(WEXITSTATUS(status), 0) << readRunFile(dir / "err.txt");
        const std::string out = readRunFile(dir / "out.txt");
        EXPECT_NE(out.find("reportscore True"), std::string::npos) << out;
        // The record is a JSON string inside JSON, so its quotes stand in the file with a
        // backslash before them.
        EXPECT_NE(readRunFile(dir / "profile" / "prefs.json").find("\\\"level\\\":1"), std::string::npos)
            << "the level passed is saved";
        EXPECT_NE(readRunFile(dir / "profile" / "leaderboard.json").find("\\\"player\\\":\\\"" + c.shown + "\\\""),
                  std::string::npos)
            << readRunFile(dir / "profile" / "leaderboard.json").substr(0, 300);
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
