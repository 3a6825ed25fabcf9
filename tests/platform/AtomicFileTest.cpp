/*
 * Exercises AtomicFile::replace on success, on a write that fails midway and on targets that are
 * not regular files. Each test works in its own TempDir and then lists the folder, so a temporary
 * file left behind shows up as an extra name.
 */
#include "platform/files/AtomicFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/StorageError.h"
#include "tests/platform/FileSizeLimit.h"
#include "tests/platform/TempDir.h"

namespace platform {
namespace {

using test::readFile;
using test::writeFile;

// Sorted because directory_iterator promises no order, while the tests compare whole lists.
std::vector<std::string> fileNamesIn(const std::filesystem::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(AtomicFileTest, ReplacesTheFileWholeWithTheUsualModeAndNothingBeside) {
    test::TempDir dir;
    const auto path = dir / "table.csv";
    writeFile(path, "old rows\n");
    ::chmod(path.c_str(), 0600);
    // Under umask 027 a file created with 0666 ends as 0640, which differs from the old file's
    // 0600, so the mode check can tell a fresh mode from an inherited one. The umask belongs to
    // the whole process, hence the restore straight after.
    const mode_t mask = ::umask(027);
    AtomicFile::replace(path, "new rows\n");
    ::umask(mask);
    EXPECT_EQ(readFile(path), "new rows\n");
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u) << "a new file, 0666 under the umask";
    EXPECT_EQ(fileNamesIn(dir.path()), std::vector<std::string>{"table.csv"});
}

TEST(AtomicFileTest, AFailedWriteLeavesTheOldFileWholeAndNoTemporaryFile) {
    test::TempDir dir;
    const auto path = dir / "picture.png";
    writeFile(path, "the old picture");
    try {
        // The limit ends with the try block, also when the exception leaves it.
        test::FileSizeLimit full(4096);
        AtomicFile::replace(path, std::string(100000, 'x'));
        ADD_FAILURE() << "the write should fail";
    } catch (const StorageError& e) {
        EXPECT_EQ(std::string(e.what()), "cannot write " + path.string() + ": File too large");
    }
    EXPECT_EQ(readFile(path), "the old picture");
    EXPECT_EQ(fileNamesIn(dir.path()), std::vector<std::string>{"picture.png"});
}

TEST(AtomicFileTest, ATargetThatIsNotARegularFileIsRefusedAndLeftAsItWas) {
    test::TempDir dir;
    writeFile(dir / "elsewhere", "not to be overwritten");
    std::filesystem::create_symlink(dir / "elsewhere", dir / "link.png");
    // Nothing reads this fifo, so a plain blocking open for writing would hang the test instead of
    // failing.
    ASSERT_EQ(::mkfifo((dir / "fifo.png").c_str(), 0600), 0);
    std::filesystem::create_directory(dir / "folder.png");
    for (const char* name : {"link.png", "fifo.png", "folder.png"}) {
        SCOPED_TRACE(name);
        // symlink_status describes the link itself; status would follow link.png and report the
        // regular file behind it.
        const auto before = std::filesystem::symlink_status(dir / name).type();
        EXPECT_THROW(AtomicFile::replace(dir / name, "bytes"), StorageError);
        EXPECT_EQ(std::filesystem::symlink_status(dir / name).type(), before);
    }
    EXPECT_EQ(readFile(dir / "elsewhere"), "not to be overwritten");
    EXPECT_EQ(fileNamesIn(dir.path()),
              (std::vector<std::string>{"elsewhere", "fifo.png", "folder.png", "link.png"}));
    EXPECT_THROW(AtomicFile::replace(dir / "no-folder" / "x.png", "bytes"), StorageError);
}

}  // namespace
}  // namespace platform
