/*
 * Splits the meter's window text into a unit and mark labels, and reads a numeric range from the
 * two end labels. ParseScaleDescription walks the text with TakeField, which hands back the next
 * field's start until none is left. ScaleLabelRange works on the parsed result.
 */
#include "extlib/anamtr/scale_description.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace anamtr {

namespace {

// Copies the field that starts at text into field (cut to fit) and returns where the next
// field starts, or null after the last one.
const char* TakeField(const char* text, char* field, std::size_t room) {
    const char* end = std::strchr(text, ';');
    const std::size_t length =
        end != nullptr ? static_cast<std::size_t>(end - text) : std::strlen(text);
    // One byte is kept for the terminator, so room must be at least 1. A field of 20 characters
    // keeps 15, and the next one still starts after its semicolon.
    const std::size_t kept = length < room - 1 ? length : room - 1;
    std::memcpy(field, text, kept);
    field[kept] = '\0';
    return end != nullptr ? end + 1 : nullptr;
}

bool PlainInteger(const char* text, int& value) {
    if (text[0] == '\0') {
        return false;
    }
    char* end = nullptr;
    // strtol sets errno on overflow but never clears it, so an old error would reject a good
    // number.
    errno = 0;
    const long number = std::strtol(text, &end, 10);
    if (errno != 0 || *end != '\0' || number < INT_MIN || number > INT_MAX) {
        return false;
    }
    value = static_cast<int>(number);
    return true;
}

}  // namespace

ScaleDescription ParseScaleDescription(const char* text) {
    ScaleDescription scale;
    if (text == nullptr) {
        return scale;
    }
    const char* next = TakeField(text, scale.unit, sizeof scale.unit);
    for (auto& label : scale.labels) {
        if (next == nullptr) {
            break;
        }
        next = TakeField(next, label.data(), label.size());
    }
    return scale;
}

bool ScaleLabelRange(const ScaleDescription& scale, int& minimum, int& maximum) {
    int low = 0;
    int high = 0;
    if (!PlainInteger(scale.labels.front().data(), low) ||
        !PlainInteger(scale.labels.back().data(), high) || high <= low) {
        return false;
    }
    minimum = low;
    maximum = high;
    return true;
}

}  // namespace anamtr
