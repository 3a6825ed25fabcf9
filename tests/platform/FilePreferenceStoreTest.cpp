/*
 * Runs FilePreferenceStore against a real temporary folder and checks both what the store answers
 * and what lies on disk. Most tests save through one store, close it and open another, because the
 * folder's lock admits one store at a time. Damaged files must be kept aside under a time-stamped
 * name, and failed writes must leave the old file and the old value in place. Where the lock has
 * to hold between processes, the tests fork a child and read its exit status or wait for its
 * signal through a pipe.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/util/Log.h"
#include "platform/StorageError.h"
#include "platform/files/FilePreferenceStore.h"
#include "platform/local/FixedLocalClock.h"
#include "tests/platform/TempDir.h"

namespace platform {
namespace {

using test::readFile;
using test::writeFile;

// Gives each test a fresh folder, a clock that stands still and a list of the log lines written by
// stores made with open().
class FilePreferenceStoreTest : public testing::Test {
protected:
    // Makes a new store on the same folder at each call. While an earlier store lives this throws
    // ProfileInUseError, so a test must reset the first or let it go out of scope before it
    // reopens.
    std::unique_ptr<FilePreferenceStore> open() {
        return std::make_unique<FilePreferenceStore>(
            dir_.path(), [this](const std::string& line) { logLines_.push_back(line); }, clock_);
    }
    std::vector<std::string> fileNames() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dir_.path()))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    std::filesystem::path storeFile() const { return dir_ / FilePreferenceStore::kFileName; }

    test::TempDir dir_;
    // 2026-12-23 07:15:01 appears as 20261223-071501 in the names of files kept aside. The time
    // moves only when a test calls advance, so the expected names can be written out in full.
    std::shared_ptr<FixedLocalClock> clock_ =
        std::make_shared<FixedLocalClock>(ticksFromCivil(2026, 12, 23, 7, 15, 1));
    std::vector<std::string> logLines_;
};

TEST_F(FilePreferenceStoreTest, ValuesSurviveReopening) {
    const std::vector<std::pair<std::string, std::string>> values = {
        {"gdata", R"({"level":7,"diamond":42,"unlockBall":[true,false,true]})"},
        {"empty", ""},
        {"quotes and lines", "a \"quoted\"\nsecond line\ttab \\ backslash"},
        {"unicode", "Corvalín — 球 🎾"},
        {"large", std::string(100000, 'x')},
    };
    {
        // The block ends this store and frees its lock; the values compared below then come from
        // the file, not from its memory.
        auto store = open();
        for (const auto& [key, value] : values) store->setString(key, value);
    }
    auto store = open();
    for (const auto& [key, value] : values) EXPECT_EQ(store->getString(key), value) << key;
    EXPECT_FALSE(store->hasKey("gdatb"));
    EXPECT_TRUE(logLines_.empty());
}

TEST_F(FilePreferenceStoreTest, TheFileIsOneJsonObjectOfStrings) {
    auto store = open();
    store->setString("gdata", R"({"level":1})");
    store->setString("b", "2");
    // Compared as parsed JSON, so neither the order of the keys nor the spacing matters. The inner
    // JSON text of gdata stays a string.
    const auto json = nlohmann::json::parse(readFile(storeFile()));
    EXPECT_EQ(json, (nlohmann::json{{"gdata", R"({"level":1})"}, {"b", "2"}}));
    EXPECT_EQ(fileNames(), (std::vector<std::string>{"prefs.json", "prefs.lock"}));
    struct stat info {};
    ASSERT_EQ(::stat(storeFile().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(FilePreferenceStoreTest, WritesOnlyWhenTheValueChanges) {
    auto store = open();
    store->setString("gdata", "one");
    struct stat before {
    }, after{};
    ASSERT_EQ(::stat(storeFile().c_str(), &before), 0);
    // An equal value must not touch the disk: the inode stays the same.
    store->setString("gdata", "one");
    ASSERT_EQ(::stat(storeFile().c_str(), &after), 0);
    EXPECT_EQ(before.st_ino, after.st_ino);  // every write renames a new file in
    store->setString("gdata", "two");
    ASSERT_EQ(::stat(storeFile().c_str(), &after), 0);
    EXPECT_NE(before.st_ino, after.st_ino);
}

// One stamp can serve several files, so a number is added until the name is free. "first" gets the
// plain name, "second" gets -1, and "third" skips -2, which a foreign file holds, and gets -3. One
// second later the stamp is 071502 and "fourth" has the plain name again.
TEST_F(FilePreferenceStoreTest, KeepAsideNeverOverwritesAnEarlierFile) {
    auto store = open();
    store->setString("gdata", "{not json");
    store->keepAside("gdata", "first");
    store->keepAside("gdata", "second");
    writeFile(dir_ / "gdata.unreadable-20261223-071501-2.json", "made by someone else");
    store->keepAside("gdata", "third");
    clock_->advance(kTicksPerSecond);
    store->keepAside("gdata", "fourth");
    // The slash and the space become underscores; a slash left in the key would point into a
    // folder "a".
    store->keepAside("a/b c", "fifth");

    EXPECT_EQ(readFile(dir_ / "gdata.unreadable-20261223-071501.json"), "first");
    EXPECT_EQ(readFile(dir_ / "gdata.unreadable-20261223-071501-1.json"), "second");
    EXPECT_EQ(readFile(dir_ / "gdata.unreadable-20261223-071501-2.json"), "made by someone else");
    EXPECT_EQ(readFile(dir_ / "gdata.unreadable-20261223-071501-3.json"), "third");
    EXPECT_EQ(readFile(dir_ / "gdata.unreadable-20261223-071502.json"), "fourth");
    EXPECT_EQ(readFile(dir_ / "a_b_c.unreadable-20261223-071502.json"), "fifth");
    // Keeping a text aside does not change the value stored under the key.
    EXPECT_EQ(store->getString("gdata"), "{not json");

    // One line for each of the five calls, so index 2 belongs to "third".
    ASSERT_EQ(logLines_.size(), 5u);
    EXPECT_NE(logLines_[0].find((dir_ / "gdata.unreadable-20261223-071501.json").string()), std::string::npos)
        << logLines_[0];
    EXPECT_NE(logLines_[2].find("gdata.unreadable-20261223-071501-3.json"), std::string::npos)
        << logLines_[2];
    for (const auto& line : logLines_) EXPECT_EQ(line.find('\n'), std::string::npos);
}

TEST_F(FilePreferenceStoreTest, UnreadableStoreFileIsKeptAsideAndTheStoreStartsEmpty) {
    // Each text must be rejected as a whole, even where a gdata string could be read from it. The
    // binary case passes its length, 11, because the zero byte would end a C string early. The
    // last case holds kMaxFileBytes letters, so the JSON around them takes it past the limit.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"not JSON", "{\"gdata\": \"{\\\"level\\\":3"},
        {"empty file", ""},
        {"array", "[\"gdata\"]"},
        {"string", "\"gdata\""},
        {"number value", "{\"gdata\": 3}"},
        {"object value", "{\"gdata\": {\"level\": 3}}"},
        {"binary", std::string("\xff\xfe\x00\x01garbage", 11)},
        {"trailing garbage", "{\"gdata\": \"x\"} }"},
        {"number past a double", "{\"gdata\": \"{}\", \"x\": 1e400}"},
        {"deep nesting", "{\"gdata\": " + std::string(100000, '[') + std::string(100000, ']') + "}"},
        {"larger than 1 MiB", "{\"gdata\": \"{}\", \"x\": \"" + std::string(FilePreferenceStore::kMaxFileBytes, 'a') + "\"}"},
    };
    int n = 0;
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        logLines_.clear();
        writeFile(storeFile(), bytes);
        // The clock stands still, so every round meets the names of the earlier ones: the first
        // copy has no number, the second ends in -1, and the eleventh in -10.
        const std::string aside =
            "prefs.unreadable-20261223-071501" + (n == 0 ? "" : "-" + std::to_string(n)) + ".json";
        ++n;
        {
            auto store = open();
            EXPECT_FALSE(store->hasKey("gdata"));
            EXPECT_EQ(readFile(dir_ / aside), bytes);
            // The damaged file has been moved, not copied; the next setString creates a new one.
            EXPECT_FALSE(std::filesystem::exists(storeFile()));
            ASSERT_EQ(logLines_.size(), 1u);
            EXPECT_NE(logLines_[0].find(storeFile().string()), std::string::npos) << logLines_[0];
            EXPECT_NE(logLines_[0].find((dir_ / aside).string()), std::string::npos) << logLines_[0];
            EXPECT_EQ(logLines_[0].find('\n'), std::string::npos);

            store->setString("gdata", "fresh");
        }
        auto store = open();
        EXPECT_EQ(store->getString("gdata"), "fresh");
        // Still the one line from the first open: the fresh file reads without complaint.
        EXPECT_EQ(logLines_.size(), 1u);
    }
    // Every earlier copy is still there, unchanged.
    n = 0;
    // Checked again after all rounds, since a later copy could have overwritten an earlier one.
    for (const auto& [name, bytes] : cases) {
        const std::string aside =
            "prefs.unreadable-20261223-071501" + (n == 0 ? "" : "-" + std::to_string(n)) + ".json";
        ++n;
        EXPECT_EQ(readFile(dir_ / aside), bytes) << name;
    }
}

TEST_F(FilePreferenceStoreTest, LogsToTheGameLogByDefault) {
    writeFile(storeFile(), "{");
    engine::LogCapture capture;
    // No log function and no clock are passed here, so the time stamp is unknown and the check
    // stops at "prefs.unreadable-".
    FilePreferenceStore store(dir_.path());
    ASSERT_EQ(capture.lines.size(), 1u);
    EXPECT_TRUE(capture.contains("kept it aside as " + (dir_ / "prefs.unreadable-").string()));
}

TEST_F(FilePreferenceStoreTest, LeftoverTemporaryFileIsIgnoredAndRemoved) {
    // The temporary store dies at the end of this statement, which releases the lock before the
    // second open.
    open()->setString("gdata", "kept");
    writeFile(dir_ / FilePreferenceStore::kTemporaryFileName, "{\"gdata\": \"half writ");
    auto store = open();
    EXPECT_EQ(store->getString("gdata"), "kept");
    EXPECT_EQ(fileNames(), (std::vector<std::string>{"prefs.json", "prefs.lock"}));
    EXPECT_TRUE(logLines_.empty());
}

// The lock must also hold between two opens in one process, which a plain fcntl record lock would
// not ensure.
TEST_F(FilePreferenceStoreTest, SecondOpenInTheSameProcessIsRefused) {
    auto first = open();
    first->setString("gdata", "first");
    try {
        open();
        FAIL() << "the second open succeeded";
    } catch (const ProfileInUseError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "profile directory " + dir_.path().string() + " is in use by another running Corvalin");
    }
    EXPECT_EQ(first->getString("gdata"), "first");
    first.reset();
    EXPECT_EQ(open()->getString("gdata"), "first");
}

// Runs body in a child process; its exit status.
template <typename Body>
int inChild(Body body) {
    pid_t pid = fork();
    // _exit skips destructors and exit handlers, so the child neither deletes the TempDir it
    // inherited nor runs the rest of the test program.
    if (pid == 0) _exit(body());
    int status = 0;
    waitpid(pid, &status, 0);
    // A child ended by a signal gives 100 plus the signal's number, for example 109 for SIGKILL,
    // which stays apart from the small codes the bodies return.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
}

TEST_F(FilePreferenceStoreTest, SecondRunningCopyIsRefusedUntilTheFirstEnds) {
    auto store = open();
    const std::string expected =
        "profile directory " + dir_.path().string() + " is in use by another running Corvalin";
    // Returns 0 if the store opened, 1 if it was refused with the expected message, 2 if the
    // message differs, and 3 for any other exception. No exception may leave it, because it runs
    // in the forked child.
    auto tryOpen = [&] {
        try {
            FilePreferenceStore other(dir_.path(), [](const std::string&) {});
            return 0;
        } catch (const ProfileInUseError& e) {
            return std::string(e.what()) == expected ? 1 : 2;
        } catch (...) {
            return 3;
        }
    };
    EXPECT_EQ(inChild(tryOpen), 1);
    store.reset();
    EXPECT_EQ(inChild(tryOpen), 0);
}

TEST_F(FilePreferenceStoreTest, LockOfAKilledCopyIsReleased) {
    // The child sends one byte once it holds the lock and has saved its value, so the parent does
    // not try to open too early.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t pid = fork();
    if (pid == 0) {
        FilePreferenceStore held(dir_.path(), [](const std::string&) {});
        held.setString("gdata", "child");
        char c = 1;
        if (write(ready[1], &c, 1) != 1) _exit(1);
        // Keeps the lock until the kill. SIGKILL runs no destructor, so the release has to come
        // from the system.
        pause();
        _exit(0);
    }
    // With the parent's writing end closed, read returns 0 if the child dies early, and the test
    // fails instead of waiting for ever.
    close(ready[1]);
    char c = 0;
    ASSERT_EQ(read(ready[0], &c, 1), 1);
    close(ready[0]);
    EXPECT_THROW(open(), ProfileInUseError);
    kill(pid, SIGKILL);
    // Once waitpid returns, the child has ended and its descriptors are closed, so the open below
    // cannot race with its death.
    waitpid(pid, nullptr, 0);
    EXPECT_EQ(open()->getString("gdata"), "child");
}

TEST_F(FilePreferenceStoreTest, MissingDirectoryNamesThePathAndTheReason) {
    const auto missing = dir_ / "nowhere";
    try {
        FilePreferenceStore store(missing, [](const std::string&) {});
        FAIL() << "opened a missing directory";
    } catch (const StorageError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "cannot open profile directory " + missing.string() + ": No such file or directory");
    }
    writeFile(dir_ / "a file", "");
    try {
        FilePreferenceStore store(dir_ / "a file", [](const std::string&) {});
        FAIL() << "opened a file as a directory";
    } catch (const StorageError& e) {
        EXPECT_NE(std::string(e.what()).find("Not a directory"), std::string::npos) << e.what();
    }
}

TEST_F(FilePreferenceStoreTest, FailedWriteKeepsThePreviousFileAndValue) {
    auto store = open();
    store->setString("gdata", "previous");
    const std::string before = readFile(storeFile());
    // A directory where the temporary file goes makes the write fail, as a full disk would.
    const auto temporary = dir_ / FilePreferenceStore::kTemporaryFileName;
    std::filesystem::create_directory(temporary);
    try {
        store->setString("gdata", "next");
        FAIL() << "the write succeeded";
    } catch (const StorageError& e) {
        EXPECT_EQ(std::string(e.what()), "cannot write " + temporary.string() + ": Is a directory");
    }
    EXPECT_EQ(readFile(storeFile()), before);
    // Memory and file must agree after a failure: the new value is taken into neither.
    EXPECT_EQ(store->getString("gdata"), "previous");

    std::filesystem::remove(temporary);
    store->setString("gdata", "next");
    // Reopened from disk, to show that the failed attempt did not spoil later writes.
    store.reset();
    EXPECT_EQ(open()->getString("gdata"), "next");
}

TEST_F(FilePreferenceStoreTest, AStoreFileThatIsNotARegularFileIsRefusedAndNothingTouched) {
    const char* kinds[] = {"fifo", "directory", "endless device"};
    for (const std::string kind : kinds) {
        SCOPED_TRACE(kind);
        // Clears the entry of the round before. For a symlink this removes the link, not what it
        // points to.
        std::filesystem::remove_all(storeFile());
        // A plain open of a fifo without a writer would block, and reading /dev/zero would never
        // end, so the kind of file has to be found out before any reading.
        if (kind == "fifo") {
            ASSERT_EQ(::mkfifo(storeFile().c_str(), 0600), 0);
        }
        if (kind == "directory") std::filesystem::create_directory(storeFile());
        if (kind == "endless device") std::filesystem::create_symlink("/dev/zero", storeFile());
        try {
            open();
            FAIL() << "opened";
        } catch (const StorageError& e) {
            EXPECT_EQ(std::string(e.what()),
                      storeFile().string() + " is not a regular file; move it away to start afresh");
        }
        // Not even prefs.lock may be left in a folder that was refused.
        EXPECT_EQ(fileNames(), std::vector<std::string>{"prefs.json"});
    }
}

TEST_F(FilePreferenceStoreTest, AWriteThatWouldPassTheSizeLimitIsRefused) {
    auto store = open();
    store->setString("gdata", "previous");
    const std::string before = readFile(storeFile());
    // The letters alone fill the limit, so the keys and quotes around them push the file over it.
    const std::string huge(FilePreferenceStore::kMaxFileBytes, 'a');
    EXPECT_THROW(store->setString("notes", huge), StorageError);
    EXPECT_EQ(readFile(storeFile()), before);
    EXPECT_FALSE(store->hasKey("notes"));
    store->setString("notes", huge.substr(0, 1000));  // a smaller one still goes in
    store.reset();
    EXPECT_EQ(open()->getString("notes"), huge.substr(0, 1000));
}

TEST_F(FilePreferenceStoreTest, AFolderRemovedWhileRunningFailsEveryWriteWithItsPath) {
    auto store = open();
    store->setString("gdata", "previous");
    std::filesystem::remove_all(dir_.path());
    try {
        store->setString("gdata", "next");
        FAIL() << "the write succeeded";
    } catch (const StorageError& e) {
        EXPECT_NE(std::string(e.what()).find(dir_.path().string()), std::string::npos) << e.what();
    }
    EXPECT_EQ(store->getString("gdata"), "previous");
}

TEST_F(FilePreferenceStoreTest, AFolderMadeAgainAfterItsRemovalTakesTheNextWrite) {
    auto store = open();
    store->setString("gdata", "previous");
    std::filesystem::remove_all(dir_.path());
    // The removed folder must not be recreated by the store; the next write succeeds only because
    // the test makes the folder again.
    EXPECT_THROW(store->setString("gdata", "next"), StorageError);
    std::filesystem::create_directory(dir_.path());
    store->setString("gdata", "next");
    // The new folder is the store's: its lock is held, and the value is on disk there.
    EXPECT_THROW(open(), ProfileInUseError);
    store.reset();
    EXPECT_EQ(open()->getString("gdata"), "next");
}

TEST_F(FilePreferenceStoreTest, AFolderMadeAgainAndTakenByAnotherGameIsLeftToIt) {
    auto store = open();
    store->setString("gdata", "previous");
    std::filesystem::remove_all(dir_.path());
    std::filesystem::create_directory(dir_.path());
    // The old store is still alive, but its lock belongs to the removed folder, so the new one is
    // free to take. The old store must then notice that the same path leads to another folder.
    auto other = open();
    other->setString("gdata", "the other game's");
    EXPECT_THROW(store->setString("gdata", "next"), ProfileInUseError);
    other.reset();
    // Opens although the first store still lives: its refused write must not have left it holding
    // the new folder's lock.
    EXPECT_EQ(open()->getString("gdata"), "the other game's");
}

TEST_F(FilePreferenceStoreTest, TextThatIsNotUtf8IsRefusedBeforeWriting) {
    auto store = open();
    store->setString("gdata", "previous");
    const std::string before = readFile(storeFile());
    // The bytes FF and FE occur nowhere in valid UTF-8, and a JSON string has to be valid UTF-8.
    EXPECT_THROW(store->setString("gdata", "\xff\xfe"), StorageError);
    EXPECT_EQ(store->getString("gdata"), "previous");
    EXPECT_EQ(readFile(storeFile()), before);
}

}  // namespace
}  // namespace platform
