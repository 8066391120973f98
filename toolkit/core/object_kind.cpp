#include "toolkit/core/object_kind.h"

#include <array>

namespace toolkit {

namespace {

constexpr std::array<const char*, 22> kCaptions = {
    "application", "window",  "metadev",     "dialog",        "static text", "string edit",
    "pushbutton",  "listbox", "radiobutton", "checkbox",      "scrollbar",   "combobox",
    "ampmeter",    "rotknob", "colorbutton", "brush",         "pen",         "font",
    "printer",     "memory",  "menu",        "memory device",
};

}  // namespace

const char* KindCaption(std::int32_t kind) {
    // Taken as unsigned, a negative kind is beyond the table as well.
    const auto index = static_cast<std::uint32_t>(kind);
    return index < kCaptions.size() ? kCaptions[index] : "unknown";
}

}  // namespace toolkit
