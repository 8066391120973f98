// The profile calls over the profile file.
#include <strings.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "profile/profile_buffer.h"
#include "profile/profile_file.h"
#include "profile/profile_location.h"
#include "print/cups_client.h"
#include "strings/bounded_copy.h"
#include "win/kernel.h"

namespace win {

namespace {

using profile::ProfileText;

constexpr std::string_view kLineBreaks = "\r\n";

std::string_view DefaultText(LPCSTR value) {
    std::string_view text = value != nullptr ? value : "";
    const std::size_t last = text.find_last_not_of(' ');
    return last == std::string_view::npos ? std::string_view() : text.substr(0, last + 1);
}

// Names and values that would change the file's lines once written: a line break ends the line,
// '=' ends a key, ']' ends a section's name; a key that starts like a comment or a section
// header, or one of blanks only, would not read back as a key.
bool Writable(std::string_view section, LPCSTR key, LPCSTR value) {
    if (section.find_first_of("\r\n]") != std::string_view::npos) {
        return false;
    }
    if (key != nullptr) {
        const std::string_view name = key;
        const std::size_t first = name.find_first_not_of(" \t");
        if (first == std::string_view::npos || name[first] == ';' || name[first] == '[' ||
            name.find_first_of("\r\n=") != std::string_view::npos) {
            return false;
        }
    }
    return value == nullptr ||
           std::string_view(value).find_first_of(kLineBreaks) == std::string_view::npos;
}

UINT LeadingNumber(std::string_view value) {
    std::size_t i = value.find_first_not_of(" \t");
    if (i == std::string_view::npos || value[i] == '-') {
        return 0;
    }
    if (value[i] == '+') {
        ++i;
    }
    std::uint64_t number = 0;
    for (; i < value.size() && value[i] >= '0' && value[i] <= '9'; ++i) {
        number = std::min<std::uint64_t>(number * 10 + static_cast<unsigned>(value[i] - '0'),
                                         0xFFFFFFFFu);
    }
    return static_cast<UINT>(number);
}

bool IsDefaultPrinterKey(LPCSTR section, LPCSTR key) {
    return strcasecmp(section, "windows") == 0 && strcasecmp(key, "Device") == 0;
}

// The system's default printer is the CUPS default destination, printed as PDF; the original
// platform kept the default printer in this entry.
std::optional<std::string> SystemDefaultPrinter() {
    const std::string name = print::cups::DefaultDestination();
    if (name.empty()) {
        return std::nullopt;
    }
    return name + ",PDF," + name;
}

}  // namespace

DWORD GetProfileStringA(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer, DWORD size) {
    if (buffer == nullptr || size == 0) {
        return 0;
    }
    const ProfileText text = profile::ReadProfile(profile::ProfileLocation());
    if (section == nullptr) {
        return static_cast<DWORD>(profile::CopyList(text.Sections(), buffer, size));
    }
    if (key == nullptr) {
        return static_cast<DWORD>(profile::CopyList(text.Keys(section), buffer, size));
    }
    auto value = text.Value(section, key);
    if (!value && IsDefaultPrinterKey(section, key)) {
        value = SystemDefaultPrinter();
    }
    return static_cast<DWORD>(strings::CopyBounded(
        value ? std::string_view(*value) : DefaultText(defaultValue), buffer, size));
}

UINT GetProfileIntA(LPCSTR section, LPCSTR key, INT defaultValue) {
    if (section == nullptr || key == nullptr) {
        return static_cast<UINT>(defaultValue);
    }
    const auto value = profile::ReadProfile(profile::ProfileLocation()).Value(section, key);
    return value ? LeadingNumber(*value) : static_cast<UINT>(defaultValue);
}

BOOL WriteProfileStringA(LPCSTR section, LPCSTR key, LPCSTR value) {
    if (section == nullptr) {
        // All three null asks to write out what is cached; nothing is.
        return key == nullptr && value == nullptr ? TRUE : FALSE;
    }
    if (!Writable(section, key, value)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const auto file = profile::ProfileLocation();
    if (!file) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return FALSE;
    }
    auto text = profile::ReadProfileForEdit(*file);
    if (!text) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    if (key == nullptr || value == nullptr) {
        const bool removed =
            key == nullptr ? text->DeleteSection(section) : text->DeleteKey(section, key);
        if (!removed) {
            return TRUE;
        }
    } else {
        text->Set(section, key, value);
    }
    if (!profile::WriteProfile(*file, *text)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    return TRUE;
}

}  // namespace win
