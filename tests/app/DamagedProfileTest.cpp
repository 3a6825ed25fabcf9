// A start of the real program on a damaged profile: it never crashes, the player keeps what can
// be kept, and what was read is kept beside the profile.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "tests/platform/TempDir.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using platform::test::readFile;
using platform::test::writeFile;

// A process ended by a signal is folded into the same number as an exit code, 128 plus the signal,
// so a crash by SIGSEGV (11) gives 139 and can't be taken for the 0, 1 or 5 that the tests expect.
struct StartResult {
    int status = -1;
    std::string output;
};

// Runs the real binary for one frame through the shell and drains its output to the end before
// collecting the status, so a long log can't block the child on a full pipe.
StartResult startOnce(const fs::path& dir) {
    StartResult run;
    // timeout ends a hanging start after 60 seconds with status 124, which matches no expected
    // status. The redirect joins both streams, so the line count and the size limit checked later
    // cover standard error too.
    const std::string command = "timeout 60 " + std::string(CORVALIN_BINARY) +
                                " --headless --frames 1 --profile-dir " + dir.string() + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    char buffer[4096];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) run.output.append(buffer, n);
    int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return run;
}

// prefs.json as the game writes it, around one profile record.
std::string storeOf(const std::string& record) {
    // The record goes in as a string, not as an object: {"level":9} becomes
    // {"gdata":"{\"level\":9}"}. A broken record therefore still sits in a store that parses,
    // which is what separates the two kinds of damage.
    return json{{"gdata", record}}.dump();
}

// A depth of 3 gives [[[]]], valid JSON whose only difficulty is its depth.
std::string nested(int depth) {
    return std::string(size_t(depth), '[') + std::string(size_t(depth), ']');
}

// The only file in dir whose name starts with prefix, or empty.
fs::path keptAside(const fs::path& dir, const std::string& prefix) {
    fs::path found;
    // rfind with position 0 can match only at the start of the name, so this is a prefix test that
    // doesn't search the rest.
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().filename().string().rfind(prefix, 0) == 0) found = entry.path();
    return found;
}

// A set, since directory iteration has no promised order and the result is compared as a whole.
std::set<std::string> namesIn(const fs::path& dir) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.insert(entry.path().filename().string());
    return names;
}

enum class Kind { File, Fifo, DeviceLink };

// One row of the table. A status other than 0 means the start is refused, and then the profile and
// aside fields aren't looked at.
struct DamagedStart {
    const char* what;
    Kind kind;
    std::string prefs;  // prefs.json as written (for Kind::File)
    int status;
    // Fields of the profile in use after the start; unlockBall is compared on its first entries.
    json profile;
    // The copy kept aside: gdata.unreadable- (the record), prefs.unreadable- (the whole file), or none.
    std::string asidePrefix;
    std::string asideText;
};

TEST(DamagedProfileTest, EveryStartEndsWithAPlayableProfileAndNothingLost) {
    // The fourth entry is a string, and the expected list has false in its place with the others
    // kept. Both choices are expected back as 0: ballMaterial 3 is the index of that entry, and
    // ballEffect 2 is the index of a false in unlockEffect.
    const std::string sevenBalls = R"({"level":40,"unlockBall":[true,true,true,"yes",true,true,true,true],)"
                                   R"("ballMaterial":3,"ballEffect":2,"unlockEffect":[true,false,false]})";
    // Valid JSON padded with 2,097,152 letters, so size is the one thing wrong with it. The
    // expected level is 0 and not 9, which shows that the record inside isn't used.
    const std::string hugeStore =
        json{{"gdata", R"({"level":9})"}, {"x", std::string(size_t(2) << 20, 'a')}}.dump();
    // The brackets take 200,000 characters, well under 1 MiB, so the depth is tested and not the
    // size limit.
    const std::string deepRecord = "{\"unlockBall\":" + nested(100000) + "}";
    // 1e400 is valid JSON grammar but past the largest double, about 1.8e308. 1E2 is merely an
    // unusual way to write 100, so it is read and nothing is set aside. Numbers out of range are
    // brought to the nearest limit, as 2147483647 to 1000000 for level and to 10 for
    // mouseSensitivity, or -5 to 0 for diamond, and the record is kept aside as well.
    const DamagedStart cases[] = {
        {"a number past a double in the record",
         Kind::File,
         storeOf(R"({"level":1e400})"),
         0,
         {{"level", 0}},
         "gdata.unreadable-",
         R"({"level":1e400})"},
        {"a number past a double in the store",
         Kind::File,
         R"({"gdata":"{}","x":1e400})",
         0,
         {{"level", 0}, {"mouseSensitivity", 5}},
         "prefs.unreadable-",
         R"({"gdata":"{}","x":1e400})"},
        {"deep nesting in the record",
         Kind::File,
         storeOf(deepRecord),
         0,
         {{"unlockBall", {true, false}}},
         "gdata.unreadable-",
         deepRecord},
        {"deep nesting in the store",
         Kind::File,
         "{\"gdata\":" + nested(100000) + "}",
         0,
         {{"level", 0}},
         "prefs.unreadable-",
         "{\"gdata\":" + nested(100000) + "}"},
        {"one bad unlock entry",
         Kind::File,
         storeOf(sevenBalls),
         0,
         {{"level", 40},
          {"unlockBall", {true, true, true, false, true, true, true, true}},
          {"ballMaterial", 0},
          {"ballEffect", 0}},
         "gdata.unreadable-",
         sevenBalls},
        {"level written as 1E2",
         Kind::File,
         storeOf(R"({"level":1E2,"musicOn":true})"),
         0,
         {{"level", 100}},
         "",
         ""},
        {"absurd numbers",
         Kind::File,
         storeOf(R"({"level":2147483647,"diamond":-5,"mouseSensitivity":2147483647,"bestScore":-1})"),
         0,
         {{"level", 1000000}, {"diamond", 0}, {"mouseSensitivity", 10}, {"bestScore", 0}},
         "gdata.unreadable-",
         R"({"level":2147483647,"diamond":-5,"mouseSensitivity":2147483647,"bestScore":-1})"},
        {"negative numbers",
         Kind::File,
         storeOf(R"({"level":-2,"mouseSensitivity":-2})"),
         0,
         {{"level", 0}, {"mouseSensitivity", 0}},
         "gdata.unreadable-",
         R"({"level":-2,"mouseSensitivity":-2})"},
        {"a store larger than 1 MiB",
         Kind::File,
         hugeStore,
         0,
         {{"level", 0}},
         "prefs.unreadable-",
         hugeStore},
        {"a store that is not JSON",
         Kind::File,
         "{\"gdata\":",
         0,
         {{"level", 0}},
         "prefs.unreadable-",
         "{\"gdata\":"},
        {"a FIFO", Kind::Fifo, "", 1, nullptr, "", ""},
        {"a link to an endless device", Kind::DeviceLink, "", 1, nullptr, "", ""},
    };
    for (const DamagedStart& c : cases) {
        SCOPED_TRACE(c.what);
        // A new directory for each case, so a copy set aside by one start can't satisfy the check
        // of the next.
        platform::test::TempDir dir;
        const fs::path prefs = dir / "prefs.json";
        if (c.kind == Kind::File) writeFile(prefs, c.prefs);
        if (c.kind == Kind::Fifo) {
            // Nobody writes to this FIFO, so a plain blocking open for reading would wait until
            // the timeout.
            ASSERT_EQ(::mkfifo(prefs.c_str(), 0600), 0);
        }
        // The link leads to a device that never reports an end, so reading it to the end would not
        // finish.
        if (c.kind == Kind::DeviceLink) fs::create_symlink("/dev/zero", prefs);

        StartResult run = startOnce(dir.path());
        EXPECT_EQ(run.status, c.status) << run.output;

        if (c.status != 0) {
            // Refused in one line, and nothing in the directory touched.
            EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run.output;
            EXPECT_NE(run.output.find("not a regular file"), std::string::npos) << run.output;
            // The exact set also rules out copies set aside and any other file the refused start
            // might have made.
            EXPECT_EQ(namesIn(dir.path()), std::set<std::string>{"prefs.json"});
            // The checks below open prefs.json themselves, which would block this test on the FIFO
            // and never end on the device.
            continue;
        }
        // Two parses, as the record is a string within the store. Either one throws, and so fails
        // the test, if the start left a file that isn't valid.
        const json inUse = json::parse(json::parse(readFile(prefs)).at("gdata").get<std::string>());
        for (const auto& [key, expected] : c.profile.items()) {
            if (key == "unlockBall") {
                const json& got = inUse.at(key);
                // Stops before the loop indexes past the end of a shorter list, which the JSON
                // library doesn't check on a const array.
                ASSERT_GE(got.size(), expected.size());
                for (size_t i = 0; i < expected.size(); ++i)
                    EXPECT_EQ(got[i], expected[i]) << key << " " << i;
            } else {
                EXPECT_EQ(inUse.at(key), expected) << key;
            }
        }
        const std::string otherPrefix =
            c.asidePrefix == "gdata.unreadable-" ? "prefs.unreadable-" : "gdata.unreadable-";
        EXPECT_TRUE(keptAside(dir.path(), otherPrefix).empty());
        if (c.asidePrefix.empty()) {
            EXPECT_TRUE(keptAside(dir.path(), "gdata.unreadable-").empty());
        } else {
            const fs::path aside = keptAside(dir.path(), c.asidePrefix);
            ASSERT_FALSE(aside.empty()) << run.output;
            // Compared inside EXPECT_TRUE, so a failure doesn't print both texts, which run to 2
            // MiB in the largest case.
            EXPECT_TRUE(readFile(aside) == c.asideText) << "kept byte for byte";
        }
        // Log lines quote short prefixes, never a whole value.
        EXPECT_LT(run.output.size(), 2000u) << run.output.substr(0, 2000);
    }
}

// The record is sound, so the start itself succeeds and the status of 5 comes from the save at the
// end.
TEST(DamagedProfileTest, ARunWhoseLastSaveFailsExitsFiveNamingTheFile) {
    platform::test::TempDir dir;
    const std::string before = storeOf(R"({"level":6})");
    writeFile(dir / "prefs.json", before);
    // A directory where the temporary file goes: every write fails, as on a full disk.
    fs::create_directory(dir / "prefs.json.tmp");
    StartResult run = startOnce(dir.path());
    EXPECT_EQ(run.status, 5) << run.output;
    EXPECT_NE(run.output.find("corvalin: progress not saved in " + (dir / "prefs.json").string() + ": "),
              std::string::npos)
        << run.output;
    // The failed save must leave the earlier store whole, neither emptied nor partly written.
    EXPECT_EQ(readFile(dir / "prefs.json"), before);
}

}  // namespace
