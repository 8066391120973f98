// The text helpers of the platform's interface.
#include <cstring>

#include "strings/bounded_copy.h"
#include "strings/format_text.h"
#include "strings/letter_case.h"
#include "win/kernel.h"

namespace win {

namespace {

// Lets the calls below treat a null text as an empty one.
std::string_view View(LPCSTR text) {
    return text != nullptr ? text : std::string_view();
}

int Sign(int value) {
    return (value > 0) - (value < 0);
}

// Where two texts equal without regard to case differ in case, lower case sorts first.
int CompareCase(std::string_view a, std::string_view b) {
    // Runs only on texts that compared equal without case, so both have the same length and b[i]
    // is in range. "abc" against "aBc" differs at 1, where a has the lower case, and gives -1.
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] != b[i]) {
            return strings::LowerCase1252(a[i]) == a[i] ? -1 : 1;
        }
    }
    return 0;
}

int CompareTexts(LPCSTR a, LPCSTR b, bool ignoreCase) {
    if (a == nullptr || b == nullptr) {
        // A null text sorts before any other, even an empty one, and two nulls are equal.
        return (a != nullptr) - (b != nullptr);
    }
    const int folded = Sign(strings::CompareIgnoringCase(a, b));
    // Case decides only between texts that are otherwise equal.
    return folded != 0 || ignoreCase ? folded : CompareCase(a, b);
}

}  // namespace

// The caller states no size, so the bound is the fixed limit: at most 1023 characters and the
// zero.
int wsprintfA(LPSTR buffer, LPCSTR format, ...) {
    va_list arguments;
    va_start(arguments, format);
    const int stored = strings::FormatText(buffer, strings::kFormatLimit, format, arguments);
    va_end(arguments);
    return stored;
}

int wvsprintfA(LPSTR buffer, LPCSTR format, va_list arguments) {
    return strings::FormatText(buffer, strings::kFormatLimit, format, arguments);
}

int wnsprintfA(LPSTR buffer, int size, LPCSTR format, ...) {
    va_list arguments;
    va_start(arguments, format);
    const int stored = wvnsprintfA(buffer, size, format, arguments);
    va_end(arguments);
    return stored;
}

int wvnsprintfA(LPSTR buffer, int size, LPCSTR format, va_list arguments) {
    // A negative size becomes 0, so nothing is stored; converted directly it would turn into a
    // huge room.
    const std::size_t room = size > 0 ? static_cast<std::size_t>(size) : 0;
    return strings::FormatText(buffer, room, format, arguments);
}

LPSTR CharNextA(LPCSTR text) {
    if (text == nullptr) {
        return nullptr;
    }
    // Stays on the terminating zero, so a loop of calls cannot run past the end.
    return const_cast<LPSTR>(*text != '\0' ? text + 1 : text);
}

LPSTR CharPrevA(LPCSTR start, LPCSTR current) {
    if (start == nullptr || current == nullptr) {
        return const_cast<LPSTR>(current);
    }
    return const_cast<LPSTR>(current > start ? current - 1 : start);
}

int lstrlenA(LPCSTR text) {
    return static_cast<int>(View(text).size());
}

LPSTR lstrcpyA(LPSTR destination, LPCSTR source) {
    if (destination == nullptr) {
        return nullptr;
    }
    // The length is taken before anything moves, so the two texts may overlap.
    const std::string_view text = View(source);
    if (!text.empty()) {
        std::memmove(destination, text.data(), text.size());
    }
    destination[text.size()] = '\0';
    return destination;
}

LPSTR lstrcpynA(LPSTR destination, LPCSTR source, int size) {
    if (destination == nullptr || size <= 0) {
        return destination;
    }
    const std::size_t room = static_cast<std::size_t>(size) - 1;
    // Looks at no more than size - 1 characters, so a longer source need not end within them. A
    // null source gives length 0 and so an empty text.
    const std::size_t length = source != nullptr ? strnlen(source, room) : 0;
    strings::CopyBounded({source, length}, destination, room + 1);
    return destination;
}

LPSTR lstrcatA(LPSTR destination, LPCSTR source) {
    if (destination == nullptr) {
        return nullptr;
    }
    // A null source appends nothing. Appending a text to itself works too, as lstrcpyA measures it
    // before overwriting its zero: "ab" becomes "abab".
    lstrcpyA(destination + std::strlen(destination), source);
    return destination;
}

int lstrcmpA(LPCSTR a, LPCSTR b) {
    return CompareTexts(a, b, false);
}

int lstrcmpiA(LPCSTR a, LPCSTR b) {
    return CompareTexts(a, b, true);
}

}  // namespace win
