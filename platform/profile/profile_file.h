// The profile file as the profile calls read and write it.
#pragma once

#include <filesystem>
#include <optional>

#include "profile/profile_text.h"

namespace win::profile {

// A profile bigger than this is no profile: it is read as empty and never rewritten.
constexpr std::size_t kMaxProfileBytes = std::size_t{1} << 20;

// The file's text; empty when the file is missing, unreadable or too big.
ProfileText ReadProfile(const std::optional<std::filesystem::path>& file);

// The text for an edit: empty for a missing file; nothing when the file exists but cannot be
// read, so that an edit never replaces what it could not see.
std::optional<ProfileText> ReadProfileForEdit(const std::filesystem::path& file);

// Replaces the file with the text, creating its folder; a new file takes the place of the old in
// one step, so a reader never sees half of it. False when it cannot be written.
bool WriteProfile(const std::filesystem::path& file, const ProfileText& text);

}  // namespace win::profile
