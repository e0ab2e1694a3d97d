#pragma once
// Per-user folders.
#include <string>

namespace dw {

// "$XDG_DATA_HOME/Duskwell", or "~/.local/share/Duskwell" when XDG_DATA_HOME is unset or relative.
// Only computes the path; EnsureDirectory creates it.
[[nodiscard]] std::string DefaultSaveDirectory();

// "$XDG_CONFIG_HOME/Duskwell", or "~/.config/Duskwell" when XDG_CONFIG_HOME is unset or relative.
[[nodiscard]] std::string DefaultConfigDirectory();

// Creates the folder and its parents when missing. False (with `error` set) when it cannot be
// made or the path names something that is not a folder.
bool EnsureDirectory(const std::string& directory, std::string& error);

}  // namespace dw
