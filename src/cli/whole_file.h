#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace cli {

// Writes content to the regular file at path, or under path where no file has that
// name yet, as far as the shell's ">" would let the user: a file the user may not
// write is refused ("Keine Berechtigung.", "Das Dateisystem ist schreibgeschützt.").
// - Replaced whole: the content goes to a new file beside it, which then takes
//   path's place in one step, so that a failure neither leaves a part written nor
//   touches what path held. The new file gets the existing one's permissions, and its
//   owner and group where the process may give them; under a new name, what the
//   umask gives. No signal the program can catch leaves the new file behind: where
//   the file system has unnamed files (O_TMPFILE) it has no name until it is whole,
//   and gets it while every signal waits; elsewhere every signal that would end the
//   program removes it first.
// - Written in place where replacing would lose something: a file with several names
//   keeps them all, and a file in a folder the user may not write (or whose sticky
//   bit forbids replacing it) is written as ">" writes it. Writers wait for each
//   other through a lock on the file. Room for all of content is taken first, so that
//   a full disk or a size limit fails before a byte changes; a program ended half way
//   leaves the file part written.
// Returns nothing on success, else why it failed, in German.
std::optional<std::string> writeRegularFile(const std::string& path, std::string_view content);

}  // namespace cli
