#pragma once

#include <sys/stat.h>

#include <optional>
#include <string>
#include <string_view>

namespace cli {

// Writes content to the file at path whole or not at all: into a new file beside it,
// which then replaces path in one step, so that a failure neither leaves a part
// written nor touches what path held before. The new file gets the permissions of
// existing, and its owner and group where the process may give them; without
// existing (a new name) it gets what the umask gives. SIGINT, SIGTERM or SIGHUP on the
// way remove the new file before they end the program. Returns nothing on success,
// else why it failed, in German.
std::optional<std::string> replaceWholeFile(const std::string& path, std::string_view content,
                                            const struct stat* existing);

// Writes content over the file at path, in place, so that every name of a file with
// several shows it: room for all of it is taken first, so that a full disk or a size
// limit fails before a byte of the file changes. Returns as replaceWholeFile.
std::optional<std::string> rewriteInPlace(const std::string& path, std::string_view content);

}  // namespace cli
