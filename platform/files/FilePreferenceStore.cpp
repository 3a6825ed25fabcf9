#include "platform/files/FilePreferenceStore.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <optional>

#include "platform/JsonText.h"
#include "platform/StorageError.h"
#include "platform/SystemLocalClock.h"
#include "platform/files/AtomicFile.h"
#include "platform/files/OsError.h"
#include "platform/files/RegularFile.h"

namespace platform {
namespace {

// Why the text is not a JSON object of strings, or nothing if it is one (then values holds it).
std::optional<std::string> parseStore(const std::string& text, std::map<std::string, std::string>& values) {
    if (text.empty()) return "it is empty";
    if (text.size() > FilePreferenceStore::kMaxFileBytes) return "it is larger than 1 MiB";
    if (jsonNestingDepth(text) > kMaxJsonNesting)
        return "it is nested deeper than " + std::to_string(kMaxJsonNesting) + " levels";
    nlohmann::json json;
    try {
        json = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        return "it is not valid JSON (error at byte " + std::to_string(e.byte) + ")";
    } catch (const nlohmann::json::exception& e) {
        // A number past the range of a double, among others.
        std::string what = e.what();
        size_t tag = what.find("] ");
        return "it is not valid JSON (" + quotePrefix(tag == std::string::npos ? what : what.substr(tag + 2), 120) +
               ")";
    }
    if (!json.is_object()) return "it is not a JSON object";
    for (auto& [key, value] : json.items()) {
        if (!value.is_string()) return "the value of a key is not a string";
        values.emplace(key, value.get<std::string>());
    }
    return std::nullopt;
}

// A key as a file name part: letters, digits, '-' and '_' as they are, anything else as '_'.
std::string fileNamePart(const std::string& key) {
    std::string part;
    for (unsigned char c : key) {
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                     c == '_';
        part += plain ? static_cast<char>(c) : '_';
    }
    return part.empty() ? "_" : part;
}


}  // namespace

FilePreferenceStore::FilePreferenceStore(const std::filesystem::path& directory, LogLine log,
                                         std::shared_ptr<const LocalClock> clock)
    : FilePreferenceStore(directory, "prefs", std::move(log), std::move(clock)) {}

FilePreferenceStore::FilePreferenceStore(const std::filesystem::path& directory, const std::string& stem,
                                         LogLine log, std::shared_ptr<const LocalClock> clock)
    : directory_(directory),
      stem_(stem),
      fileName_(stem + ".json"),
      temporaryFileName_(stem + ".json.tmp"),
      log_(std::move(log)),
      clock_(clock ? std::move(clock) : std::make_shared<SystemLocalClock>()) {
    directoryFd_.reset(::open(directory_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!directoryFd_) throwOsError("cannot open profile directory", directory_, errno);
    // Checked before anything in the directory is created or removed.
    refuseIrregularFile();

    lockFd_ = lockDirectory(directoryFd_.get());

    // A crash between writing the temporary file and renaming it leaves it behind; it is never read.
    ::unlinkat(directoryFd_.get(), temporaryFileName_.c_str(), 0);
    load();
}

UniqueFd FilePreferenceStore::lockDirectory(int dir) const {
    const std::string lockFileName = stem_ + ".lock";
    UniqueFd lock(::openat(dir, lockFileName.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600));
    if (!lock) throwOsError("cannot open", directory_ / lockFileName, errno);
    int locked;
    do locked = ::flock(lock.get(), LOCK_EX | LOCK_NB);
    while (locked < 0 && errno == EINTR);
    if (locked < 0) {
        if (errno == EWOULDBLOCK) {
            throw ProfileInUseError("profile directory " + directory_.string() +
                                    " is in use by another running Corvalin");
        }
        throwOsError("cannot lock", directory_ / lockFileName, errno);
    }
    return lock;
}

void FilePreferenceStore::followRemovedDirectory() {
    struct stat held {}, named {};
    if (::fstat(directoryFd_.get(), &held) < 0 || held.st_nlink > 0) return;
    if (::stat(directory_.c_str(), &named) == 0 && named.st_dev == held.st_dev && named.st_ino == held.st_ino)
        return;  // a file system that counts no links: still the same folder
    // The folder was removed while the game runs. Writes fail until a folder of that name is back;
    // then the store moves into it, so the game saves again without a restart.
    UniqueFd dir(::open(directory_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!dir) throwOsError("cannot write", directory_ / temporaryFileName_, errno);
    UniqueFd lock = lockDirectory(dir.get());
    directoryFd_ = std::move(dir);
    lockFd_ = std::move(lock);
}

void FilePreferenceStore::refuseIrregularFile() const {
    struct stat st {};
    if (::fstatat(directoryFd_.get(), fileName_.c_str(), &st, 0) < 0) return;  // missing: a first run
    if (!S_ISREG(st.st_mode))
        throw StorageError(filePath().string() + " is not a regular file; move it away to start afresh");
}

void FilePreferenceStore::load() {
    // Non-blocking, so that a FIFO put in its place cannot hold the start; it is refused below.
    UniqueFd fd(::openat(directoryFd_.get(), fileName_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (!fd) {
        if (errno == ENOENT) return;
        throwOsError("cannot read", filePath(), errno);
    }
    struct stat st {};
    if (::fstat(fd.get(), &st) < 0) throwOsError("cannot read", filePath(), errno);
    if (!S_ISREG(st.st_mode))
        throw StorageError(filePath().string() + " is not a regular file; move it away to start afresh");
    std::optional<std::string> text = readAtMost(fd.get(), kMaxFileBytes);
    if (!text) throwOsError("cannot read", filePath(), errno);
    fd.reset();

    std::map<std::string, std::string> loaded;
    std::optional<std::string> fault = parseStore(*text, loaded);
    if (!fault) {
        values_ = std::move(loaded);
        return;
    }
    // Renamed, not copied: the whole file is kept however large it is, and no crash can lose it.
    std::filesystem::path aside = moveAside(fileName_, stem_);
    log_(std::string(stem_ == "prefs" ? "profile store " : "store ") + filePath().string() +
         " is unreadable (" + *fault + "); kept it aside as " + aside.string() +
         (stem_ == "prefs" ? " and started with an empty profile" : " and started it empty"));
}

std::optional<std::string> FilePreferenceStore::getString(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

bool FilePreferenceStore::hasKey(const std::string& key) const {
    return values_.contains(key);
}

void FilePreferenceStore::setString(const std::string& key, const std::string& value) {
    auto it = values_.find(key);
    if (it != values_.end() && it->second == value) return;  // the file holds it already

    std::map<std::string, std::string> next = values_;
    next[key] = value;
    std::string text;
    try {
        text = nlohmann::json(next).dump(2) + "\n";
    } catch (const nlohmann::json::type_error&) {
        throw StorageError("cannot save the preference \"" + fileNamePart(key) + "\" in " +
                           filePath().string() + ": keys and values must be UTF-8 text");
    }
    // The next start would not read a larger file.
    if (text.size() > kMaxFileBytes)
        throw StorageError("cannot save the preference \"" + fileNamePart(key) + "\" in " +
                           filePath().string() + ": the file would be larger than 1 MiB");
    replaceFile(text);
    values_ = std::move(next);
    // The rename reaches the device with the directory.
    syncDirectory();
}

void FilePreferenceStore::replaceFile(const std::string& text) {
    followRemovedDirectory();
    AtomicFile::replaceAt(directoryFd_.get(), directory_, fileName_, temporaryFileName_, text, 0600);
}

void FilePreferenceStore::keepAside(const std::string& key, const std::string& unreadableText) {
    std::filesystem::path aside = writeAsideFile(fileNamePart(key), unreadableText);
    log_("kept the profile data under \"" + fileNamePart(key) + "\" as it was read aside as " + aside.string());
}

std::filesystem::path FilePreferenceStore::writeAsideFile(const std::string& base, const std::string& bytes) {
    const int dir = directoryFd_.get();
    const std::string stem = base + ".unreadable-" + fileTimeStamp(clock_->nowTicks());
    for (int n = 0; n < 100000; ++n) {
        std::string name = stem;
        if (n > 0) name += '-' + std::to_string(n);
        name += ".json";
        const std::filesystem::path path = directory_ / name;
        // O_EXCL: an earlier file of the same name is never overwritten.
        UniqueFd fd(::openat(dir, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600));
        if (!fd) {
            if (errno == EEXIST) continue;
            throwOsError("cannot write", path, errno);
        }
        if (!AtomicFile::writeAll(fd.get(), bytes) || AtomicFile::syncToDevice(fd.get()) < 0 || fd.close() < 0) {
            int error = errno;
            ::unlinkat(dir, name.c_str(), 0);
            throwOsError("cannot write", path, error);
        }
        syncDirectory();
        return path;
    }
    throw StorageError("cannot keep a file aside in " + directory_.string() + ": every name for " + stem +
                       " is taken");
}

namespace {
int renameNoReplace([[maybe_unused]] int dir, [[maybe_unused]] const char* from, [[maybe_unused]] const char* to) {
#ifdef RENAME_NOREPLACE
    return ::renameat2(dir, from, dir, to, RENAME_NOREPLACE);
#else
    errno = ENOSYS;  // a C library without renameat2 (the page's): the caller links instead
    return -1;
#endif
}
}  // namespace

std::filesystem::path FilePreferenceStore::moveAside(const std::string& name, const std::string& base) {
    const int dir = directoryFd_.get();
    const std::string stem = base + ".unreadable-" + fileTimeStamp(clock_->nowTicks());
    for (int n = 0; n < 100000; ++n) {
        std::string asideName = stem;
        if (n > 0) asideName += '-' + std::to_string(n);
        asideName += ".json";
        // An earlier file of the same name is never replaced.
        int moved = renameNoReplace(dir, name.c_str(), asideName.c_str());
        if (moved < 0 && (errno == EINVAL || errno == ENOSYS)) {
            // A file system without that flag: a second link, then the old name goes.
            moved = ::linkat(dir, name.c_str(), dir, asideName.c_str(), 0);
            if (moved == 0 && ::unlinkat(dir, name.c_str(), 0) < 0) throwOsError("cannot remove", directory_ / name, errno);
        }
        if (moved < 0) {
            if (errno == EEXIST) continue;
            throwOsError("cannot move aside", directory_ / name, errno);
        }
        syncDirectory();
        return directory_ / asideName;
    }
    throw StorageError("cannot keep a file aside in " + directory_.string() + ": every name for " + stem +
                       " is taken");
}

void FilePreferenceStore::syncDirectory() {
    if (AtomicFile::syncToDevice(directoryFd_.get()) < 0)
        throwOsError("cannot sync profile directory", directory_, errno);
}

}  // namespace platform
