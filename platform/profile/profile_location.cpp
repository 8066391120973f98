/*
 * Picks the profile's path from the environment, taking the first variable that qualifies; it only
 * builds the path and does not check that anything exists there.
 */
#include "profile/profile_location.h"

#include <cstdlib>
#include <string_view>

namespace win::profile {

namespace {

// Unset and empty look the same to the caller. The view points into the environment, so use it
// before the variable changes.
std::string_view Environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

}  // namespace

std::optional<std::filesystem::path> ProfileLocation() {
    namespace fs = std::filesystem;
    if (const auto chosen = Environment("QUORVEL_PROFILE"); !chosen.empty()) {
        return fs::path(chosen);
    }
    if (const auto config = Environment("XDG_CONFIG_HOME"); !config.empty() && config[0] == '/') {
        return fs::path(config) / "quorvel" / "win.ini";
    }
    if (const auto home = Environment("HOME"); !home.empty()) {
        return fs::path(home) / ".config" / "quorvel" / "win.ini";
    }
    return std::nullopt;
}

}  // namespace win::profile
