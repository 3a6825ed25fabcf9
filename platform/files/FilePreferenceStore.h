#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "engine/util/Log.h"
#include "platform/LocalClock.h"
#include "platform/LogLine.h"
#include "platform/PreferenceStore.h"
#include "platform/files/UniqueFd.h"

namespace platform {

// The desktop preference store: every key in one JSON object of strings, prefs.json, in the profile
// directory.
//
// Each setString replaces the file atomically and durably before it returns (a temporary file in the
// same directory, synced, renamed over the old one, then the directory synced), so after a crash or a
// power cut the file holds the previous content or the new one, whole. A failed write throws
// StorageError and leaves the file and the values in memory as they were (when only the last step,
// syncing the directory, fails, the new value is already in place and is kept).
//
// Opening takes an advisory lock (flock on prefs.lock in the directory) for the life of the store, so
// that a second copy of the game cannot write the same profile; while another holds it, opening throws
// ProfileInUseError. A prefs.json that is not a regular file (a FIFO, a device, a directory) is refused
// with StorageError before anything in the directory is touched. One that is not a JSON object of
// strings, or is larger than kMaxFileBytes, is renamed aside whole (prefs.unreadable-<local
// time>.json), logged in one line, and the store starts empty. A temporary file left by a crash is
// removed.
class FilePreferenceStore final : public PreferenceStore {
public:
    static constexpr const char* kFileName = "prefs.json";
    static constexpr const char* kTemporaryFileName = "prefs.json.tmp";
    static constexpr const char* kLockFileName = "prefs.lock";
    // A larger file is not one the game wrote: it is read no further and kept aside, and a write
    // that would make the file larger fails.
    static constexpr size_t kMaxFileBytes = size_t(1) << 20;

    // Opens the store in an existing directory. The clock names the files kept aside (the system's
    // local clock if null); log receives the one-line messages.
    // Throws ProfileInUseError, or StorageError naming the path and the operating system's reason.
    explicit FilePreferenceStore(const std::filesystem::path& directory, LogLine log = engine::Log::line,
                                 std::shared_ptr<const LocalClock> clock = nullptr);
    // A store of its own beside the profile, in <stem>.json, locked by <stem>.lock, written
    // through <stem>.json.tmp: the same durable writes for other data of the player.
    FilePreferenceStore(const std::filesystem::path& directory, const std::string& stem,
                        LogLine log = engine::Log::line, std::shared_ptr<const LocalClock> clock = nullptr);
    FilePreferenceStore(const FilePreferenceStore&) = delete;
    FilePreferenceStore& operator=(const FilePreferenceStore&) = delete;

    using PreferenceStore::getString;
    std::optional<std::string> getString(const std::string& key) const override;
    // Writes the file only when the value differs from the stored one. Keys and values must be UTF-8.
    void setString(const std::string& key, const std::string& value) override;
    bool hasKey(const std::string& key) const override;
    // Saves the text durably beside the store; throws StorageError if it cannot.
    void keepAside(const std::string& key, const std::string& unreadableText) override;

    const std::filesystem::path& directory() const { return directory_; }
    std::filesystem::path filePath() const { return directory_ / fileName_; }

private:
    void refuseIrregularFile() const;
    // Takes the store's lock file in the directory; throws ProfileInUseError if another game holds it.
    UniqueFd lockDirectory(int dir) const;
    // Moves to a folder made again under the same name after the store's own was removed.
    void followRemovedDirectory();
    void load();
    // Renames the file to <base>.unreadable-<local time>[-n].json; returns the new path.
    std::filesystem::path moveAside(const std::string& name, const std::string& base);
    // Writes the text to the temporary file, syncs it and renames it over the store file.
    void replaceFile(const std::string& text);
    // Writes bytes durably to a new file <base>.unreadable-<local time>[-n].json; returns its path.
    std::filesystem::path writeAsideFile(const std::string& base, const std::string& bytes);
    void syncDirectory();

    std::filesystem::path directory_;
    std::string stem_;
    std::string fileName_;
    std::string temporaryFileName_;
    LogLine log_;
    std::shared_ptr<const LocalClock> clock_;
    UniqueFd directoryFd_;
    UniqueFd lockFd_;
    std::map<std::string, std::string> values_;
};

}  // namespace platform
