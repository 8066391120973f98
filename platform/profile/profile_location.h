// Where the profile file lives: $QUORVEL_PROFILE when set and not empty; else
// $XDG_CONFIG_HOME/quorvel/win.ini when XDG_CONFIG_HOME is an absolute path; else
// $HOME/.config/quorvel/win.ini. Nothing when none of these is set.
#pragma once

#include <filesystem>
#include <optional>

namespace win::profile {

std::optional<std::filesystem::path> ProfileLocation();

}  // namespace win::profile
