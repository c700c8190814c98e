#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

namespace cli {

// Writes content to what path names:
// - a regular file, or a name not taken yet: as the shell's ">" would let the user,
//   replaced whole or not at all, keeping the file's permissions, or written in place
//   where replacing would lose its other names or the folder forbids it (see
//   writeRegularFile);
// - a symbolic link: followed to what it leads to, which is written, the link kept;
// - anything else that exists, a device, FIFO or socket: written as a stream, never
//   replaced; through a link of /proc (/dev/stdout, /dev/fd/N) the file it stands
//   for, which for standard output is out itself, after what out already holds.
// A directory, or a name that cannot be, is not written. A write beyond the file size
// limit fails, SIGXFSZ being ignored. Returns nothing on success, else why it failed,
// in German.
std::optional<std::string> writeToTarget(const std::string& path, std::string_view content, std::ostream& out);

}  // namespace cli
