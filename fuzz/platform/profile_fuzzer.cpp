// Profile files from outside: whatever the bytes, reading ends cleanly, a text read and written
// back is the same bytes, what is listed can be found, edits read back, and list copies stay in
// their buffer.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "profile/profile_buffer.h"
#include "profile/profile_text.h"

namespace {

using win::profile::ProfileText;

void Check(bool holds) {
    if (!holds) {
        __builtin_trap();
    }
}

void CheckListCopies(const std::vector<std::string>& names) {
    constexpr std::size_t kGuard = 4;
    for (std::size_t size = 0; size < 24; ++size) {
        std::vector<char> buffer(size + kGuard, '#');
        const std::size_t result = win::profile::CopyList(names, buffer.data(), size);
        for (std::size_t i = size; i < buffer.size(); ++i) {
            Check(buffer[i] == '#');
        }
        if (size == 0) {
            continue;
        }
        // The list ends in two zeros: the last name's and the list's.
        Check(result < size && buffer[result] == '\0');
        Check(size < 2 || (result >= 1 && buffer[result - 1] == '\0') ||
              (result + 1 < size && buffer[result + 1] == '\0'));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view content(reinterpret_cast<const char*>(data), size);
    ProfileText text(content);
    Check(text.Utf8() == content);

    const auto sections = text.Sections();
    CheckListCopies(sections);
    for (const std::string& section : sections) {
        const auto keys = text.Keys(section);
        CheckListCopies(keys);
        for (const std::string& key : keys) {
            Check(text.Value(section, key).has_value());
        }
    }

    text.Set("Fuzz", "Key", "value \xB5");
    Check(text.Value("fuzz", "key") == "value \xB5");
    Check(text.DeleteKey("FUZZ", "KEY"));
    Check(!text.Value("fuzz", "key").has_value());
    text.Set("Fuzz", "Key", "again");
    Check(text.DeleteSection("fuzz"));
    for (const std::string& section : text.Sections()) {
        Check(section != "Fuzz");
    }
    return 0;
}
