/*
 * Checks how the profile directory is chosen and then created. An explicit directory wins, then
 * XDG_DATA_HOME, then HOME, and failures arrive as StorageError with a text meant for the player.
 * Resolving works on a made-up environment passed in as a lookup function; creating works on real
 * directories inside a temporary one, with the umask fixed so that the modes can be foretold.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <map>
#include <optional>
#include <string>

#include "platform/StorageError.h"
#include "platform/desktop/ProfileDirectory.h"
#include "tests/platform/TempDir.h"

namespace platform {
namespace {

EnvironmentLookup environmentOf(std::map<std::string, std::string> variables) {
    // The map is moved into the lambda, so the lookup owns its variables and stays valid after
    // this function returns.
    return [variables = std::move(variables)](const std::string& name) -> std::optional<std::string> {
        auto it = variables.find(name);
        if (it == variables.end()) return std::nullopt;
        return it->second;
    };
}

struct ResolveCase {
    const char* what;
    // nullopt means no directory was given. An empty string was given and is an error, even when
    // HOME could serve.
    std::optional<std::string> explicitDir;
    std::map<std::string, std::string> environment;
    std::string expected;  // empty: resolving fails
};

// An explicit path is used without an added folder, while the other two get one. An empty or
// relative XDG_DATA_HOME is passed over in favour of HOME, but a bad HOME has nothing after it and
// fails.
TEST(ProfileDirectory, ResolvesInOrderOfPrecedence) {
    const ResolveCase cases[] = {
        {"explicit wins",
         "/games/profile",
         {{"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/ann"}},
         "/games/profile"},
        {"explicit, cleaned", "/games//profile/./", {}, "/games/profile"},
        {"XDG_DATA_HOME", std::nullopt, {{"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/ann"}}, "/xdg/corvalin"},
        {"XDG_DATA_HOME with a slash",
         std::nullopt,
         {{"XDG_DATA_HOME", "/xdg/"}, {"HOME", "/h"}},
         "/xdg/corvalin"},
        {"XDG_DATA_HOME empty",
         std::nullopt,
         {{"XDG_DATA_HOME", ""}, {"HOME", "/home/ann"}},
         "/home/ann/.local/share/corvalin"},
        {"XDG_DATA_HOME relative",
         std::nullopt,
         {{"XDG_DATA_HOME", "data"}, {"HOME", "/home/ann"}},
         "/home/ann/.local/share/corvalin"},
        {"HOME only", std::nullopt, {{"HOME", "/home/ann"}}, "/home/ann/.local/share/corvalin"},
        {"HOME with a slash", std::nullopt, {{"HOME", "/home/ann/"}}, "/home/ann/.local/share/corvalin"},
        {"no HOME", std::nullopt, {}, ""},
        {"HOME empty", std::nullopt, {{"HOME", ""}}, ""},
        {"HOME relative", std::nullopt, {{"HOME", "home"}}, ""},
        {"XDG_DATA_HOME without HOME", std::nullopt, {{"XDG_DATA_HOME", "/xdg"}}, "/xdg/corvalin"},
        {"explicit empty", "", {{"HOME", "/home/ann"}}, ""},
    };
    for (const ResolveCase& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.expected.empty()) {
            EXPECT_THROW(resolveProfileDirectory(c.explicitDir, environmentOf(c.environment)), StorageError);
        } else {
            // Paths are compared by element, so a trailing slash left on the result would make
            // them differ.
            EXPECT_EQ(resolveProfileDirectory(c.explicitDir, environmentOf(c.environment)),
                      std::filesystem::path(c.expected));
        }
    }
}

TEST(ProfileDirectory, MissingHomeSaysHowToGoOn) {
    try {
        resolveProfileDirectory(std::nullopt, environmentOf({}));
        // Reached only if nothing was thrown. The try block is there because the message is
        // checked, not just the type.
        FAIL();
    } catch (const StorageError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "cannot find the profile directory: HOME is not set (give one with --profile-dir DIR)");
    }
}

TEST(ProfileDirectory, RelativeExplicitDirectoryIsTakenFromTheWorkingDirectory) {
    EXPECT_EQ(resolveProfileDirectory("saves/p1", environmentOf({})),
              (std::filesystem::current_path() / "saves/p1").lexically_normal());
}

// Sets the umask for one test and puts the previous one back.
class Umask {
public:
    // umask sets the new mask and returns the old one in the same call. It holds for the whole
    // process, hence the restoring destructor.
    explicit Umask(mode_t mask) : previous_(::umask(mask)) {}
    ~Umask() { ::umask(previous_); }

private:
    mode_t previous_;
};

mode_t modeOf(const std::filesystem::path& path) {
    struct stat info {};
    // A failed stat gives 0, which matches none of the modes expected below.
    if (::stat(path.c_str(), &info) != 0) return 0;
    // Drops the file type bits and keeps the permissions with the setuid, setgid and sticky bits.
    return info.st_mode & 07777;
}

TEST(ProfileDirectory, CreatesMissingDirectoriesTheLastPrivate) {
    Umask mask(022);
    test::TempDir dir;
    const auto profile = prepareProfileDirectory(
        std::nullopt, environmentOf({{"XDG_DATA_HOME", (dir / "xdg/data").string()}}));
    EXPECT_EQ(profile, dir / "xdg/data/corvalin");
    EXPECT_TRUE(std::filesystem::is_directory(profile));
    EXPECT_EQ(modeOf(profile), 0700u);
    // The parents get the usual 0777 less the umask 022, which is 0755; the profile directory
    // itself is closed to others.
    EXPECT_EQ(modeOf(dir / "xdg"), 0755u);
    EXPECT_EQ(modeOf(dir / "xdg/data"), 0755u);

    // An existing directory is used as it is.
    ::chmod(profile.c_str(), 0750);
    EXPECT_EQ(prepareProfileDirectory(std::nullopt,
                                      environmentOf({{"XDG_DATA_HOME", (dir / "xdg/data").string()}})),
              profile);
    // 0750 is neither the private mode nor the umask's, so resetting the mode either way would
    // show.
    EXPECT_EQ(modeOf(profile), 0750u);

    // The path ends in an empty element here, yet "trailing" must still count as the last
    // directory and be private.
    createProfileDirectory((dir / "trailing/").string());
    EXPECT_EQ(modeOf(dir / "trailing"), 0700u);
}

TEST(ProfileDirectory, FileInTheWayNamesThePath) {
    test::TempDir dir;
    test::writeFile(dir / "blocker", "");
    try {
        createProfileDirectory(dir / "blocker/corvalin");
        FAIL();
    } catch (const StorageError& e) {
        // The error names the file that blocks the way, not the directory that was asked for below
        // it.
        EXPECT_EQ(std::string(e.what()),
                  "cannot create directory " + (dir / "blocker").string() + ": Not a directory");
    }
}

}  // namespace
}  // namespace platform
