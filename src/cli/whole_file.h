#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace cli {

// Writes content to the file at path whole or not at all: into a new file beside it,
// which then replaces path in one step, so that a failure neither leaves a part
// written nor touches what path held before. The file gets the permissions a new
// file would. Returns nothing on success, else why it failed, in German.
std::optional<std::string> writeWholeFile(const std::string& path, std::string_view content);

}  // namespace cli
