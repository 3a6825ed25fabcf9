#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/Environment.h"

namespace platform {

// Where the player's profile lives: explicitDir (the --profile-dir value) if given, made absolute;
// else $XDG_DATA_HOME/corvalin when XDG_DATA_HOME is set to an absolute path; else
// $HOME/.local/share/corvalin. Throws StorageError when HOME is needed but unset or not absolute,
// or explicitDir is empty.
std::filesystem::path resolveProfileDirectory(const std::optional<std::string>& explicitDir,
                                              const EnvironmentLookup& environment = systemEnvironment);

// Creates the directory and its missing parents: the directory itself with mode 0700, as it holds the
// player's data, the parents with 0755 (both less the umask). An existing directory is left as it is.
// Throws StorageError naming the path and the operating system's reason.
void createProfileDirectory(const std::filesystem::path& directory);

// resolveProfileDirectory, then createProfileDirectory; returns the directory.
std::filesystem::path prepareProfileDirectory(const std::optional<std::string>& explicitDir,
                                              const EnvironmentLookup& environment = systemEnvironment);

}  // namespace platform
