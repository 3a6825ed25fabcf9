#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace platform {

// Checks of the paths given on the command line, made before any work so that a bad one is one
// line at once, not a hang or a loss at the end. `shown` is the path as the line quotes it.

// Why a new file cannot be written at path, or nothing: its folder must exist, and the path must be
// free or a regular file (a folder, a device, a FIFO and a symbolic link are refused). For example
// "cannot write 'a/b.png': no such folder" or "'b.png' is not a regular file (a FIFO)".
std::optional<std::string> outputFileProblem(const std::filesystem::path& path, const std::string& shown);

// Why path cannot be read as an input file, or nothing: it must be a regular file, so that a FIFO
// or a device cannot hold the reader. For example "'s.txt' is not a regular file (a FIFO)".
std::optional<std::string> inputFileProblem(const std::filesystem::path& path, const std::string& shown);

// Whether the two paths name one file: the same string, or the same place once links in their
// folders and ".." are resolved, or two names of one file (hard links).
bool sameFile(const std::filesystem::path& a, const std::filesystem::path& b);

}  // namespace platform
