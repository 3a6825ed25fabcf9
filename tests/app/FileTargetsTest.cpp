#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/platform/TempDir.h"

// The files the command line reads and writes besides the profile (scripts, pictures, tables):
// a path that is not a regular file is refused at once, and a failed write keeps the old file.
namespace {

class FileTargetsTest : public ::testing::Test {
protected:
    struct Outcome {
        int status = -1;
        std::string errors;
    };

    // The binary under a time limit, so that a hang fails (status 124) instead of holding the suite.
    // `shell` runs first (a limit on the size of files written, say); standard output is dropped.
    Outcome corvalin(const std::string& arguments, const std::string& shell = "") {
        const std::string command = "cd " + dir.path().string() + " && " + shell + " exec timeout 30 " +
                                    CORVALIN_BINARY + " " + arguments + " 2>&1 >/dev/null";
        Outcome o;
        FILE* pipe = popen(command.c_str(), "r");
        char buffer[4096];
        while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) o.errors.append(buffer, n);
        int status = pclose(pipe);
        o.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return o;
    }
    std::string at(const std::string& name) const { return (dir / name).string(); }

    platform::test::TempDir dir;
};

TEST_F(FileTargetsTest, APathThatIsNotARegularFileIsOneLineAndExitTwoAndIsLeftAsItWas) {
    std::filesystem::create_directory(dir / "profile");
    std::filesystem::create_directory(dir / "sub");
    platform::test::writeFile(dir / "kept.png", "the picture a link points to");
    platform::test::writeFile(dir / "old.csv", "old rows\n");
    std::filesystem::create_symlink(dir / "kept.png", dir / "link.png");
    // Planted in the profile folder, where a relative screenshot name lands.
    std::filesystem::create_symlink(dir / "kept.png", dir / "profile" / "shot.png");
    std::filesystem::create_hard_link(dir / "old.csv", dir / "other-name.csv");
    ASSERT_EQ(::mkfifo(at("fifo").c_str(), 0600), 0);
    const std::string balance = "balance --levels 1 --seeds 1 ";
    struct Case {
        std::string arguments, message;
    } cases[] = {
        {"tower --level 3 --png fifo", "corvalin: --png: 'fifo' is not a regular file (a FIFO)\n"},
        {"tower --level 3 --png link.png",
         "corvalin: --png: 'link.png' is not a regular file (a symbolic link)\n"},
        {"tower --level 3 --png /dev/null",
         "corvalin: --png: '/dev/null' is not a regular file (a device)\n"},
        {"tower --level 3 --png sub", "corvalin: --png: 'sub' is a folder\n"},
        {balance + "--csv fifo", "corvalin: --csv: 'fifo' is not a regular file (a FIFO)\n"},
        {balance + "--png link.png", "corvalin: --png: 'link.png' is not a regular file (a symbolic link)\n"},
        {balance + "--csv /dev/null", "corvalin: --csv: '/dev/null' is not a regular file (a device)\n"},
        {balance + "--csv sub", "corvalin: --csv: 'sub' is a folder\n"},
        // One file for both outputs, however it is spelled: the table would be lost to the plot.
        {balance + "--csv old.csv --png old.csv",
         "corvalin: --csv, --png: 'old.csv' and 'old.csv' are the same file\n"},
        {balance + "--csv new.csv --png sub/../new.csv",
         "corvalin: --csv, --png: 'new.csv' and 'sub/../new.csv' are the same file\n"},
        {balance + "--csv old.csv --png other-name.csv",
         "corvalin: --csv, --png: 'old.csv' and 'other-name.csv' are the same file\n"},
        {"--headless --script fifo --profile-dir profile",
         "corvalin: --script: 'fifo' is not a regular file (a FIFO)\n"},
        {"--headless --script /dev/null --profile-dir profile",
         "corvalin: --script: '/dev/null' is not a regular file (a device)\n"},
        {"--frames 1 --screenshot " + at("fifo") + " --profile-dir profile",
         "corvalin: --screenshot: '" + at("fifo") + "' is not a regular file (a FIFO)\n"},
        {"--frames 1 --screenshot shot.png --profile-dir profile",
         "corvalin: --screenshot: '" + at("profile/shot.png") +
             "' is not a regular file (a symbolic link)\n"},
    };
    for (const Case& c : cases) {
        Outcome o = corvalin(c.arguments);
        EXPECT_EQ(o.status, 2) << c.arguments << "\n" << o.errors;
        EXPECT_EQ(o.errors, c.message) << c.arguments;
    }
    EXPECT_EQ(std::filesystem::symlink_status(dir / "fifo").type(), std::filesystem::file_type::fifo);
    EXPECT_EQ(std::filesystem::symlink_status("/dev/null").type(), std::filesystem::file_type::character);
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "link.png"));
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "profile" / "shot.png"));
    EXPECT_TRUE(platform::test::readFile(dir / "kept.png") == "the picture a link points to")
        << "written through a link";
    EXPECT_EQ(platform::test::readFile(dir / "old.csv"), "old rows\n");
    EXPECT_FALSE(std::filesystem::exists(dir / "new.csv"));
}

// Every write fails as on a full disk (a file may not grow at all): the old file stays whole, no
// temporary file is left beside it, and one line names the file.
TEST_F(FileTargetsTest, AWriteThatFailsKeepsTheOldFileWhole) {
    const std::string full = "trap '' XFSZ; ulimit -f 0;";
    struct Case {
        std::string arguments, file;
    } cases[] = {
        {"tower --level 3 --seed 1 --png old.png", "old.png"},
        {"balance --levels 1 --seeds 1 --jobs 1 --csv old.csv", "old.csv"},
        {"balance --levels 1 --seeds 1 --jobs 1 --png old.png", "old.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        platform::test::writeFile(dir / c.file, "the old file");
        Outcome o = corvalin(c.arguments, full);
        EXPECT_EQ(o.status, 1) << o.errors;
        // After the progress lines of balance, if any: the one line of the error.
        const std::string error = "cannot write " + c.file + ": File too large\n";
        EXPECT_TRUE(o.errors.ends_with(error)) << o.errors;
        EXPECT_EQ(o.errors.find("corvalin: "), o.errors.rfind("corvalin: ")) << o.errors;
        EXPECT_TRUE(platform::test::readFile(dir / c.file) == "the old file") << "the old file is lost";
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
            names.push_back(entry.path().filename().string());
        EXPECT_EQ(names, std::vector<std::string>{c.file});
        std::filesystem::remove(dir / c.file);
    }
}

}  // namespace
