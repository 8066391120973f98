/*
 * Expands a printf-like format into a buffer of fixed size. FormatText copies plain characters
 * and, at each '%', reads flags, width and precision into a FieldFormat, then hands the argument
 * to PutNumber or PutPadded. These write through one BoundedOutput, which drops whatever exceeds
 * its room, so the formatting code need not check the buffer's size. Finish comes last: it writes
 * the zero and gives the count.
 */
#include "strings/format_text.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace win::strings {

namespace {

// Widths and precisions beyond this cannot show in any output.
constexpr std::size_t kMaxField = kFormatLimit * 64;

class BoundedOutput {
  public:
    // One byte is held back for the zero; size 0 gives no room instead of wrapping to a huge
    // count.
    BoundedOutput(char* buffer, std::size_t size) : out(buffer), room(size > 0 ? size - 1 : 0) {}

    void Put(char c) {
        if (used < room) {
            out[used++] = c;
        }
    }
    void Put(std::string_view text) {
        for (const char c : text) {
            Put(c);
        }
    }
    void Repeat(char c, std::size_t count) {
        // Ends once the room is used up, so a huge width costs no more steps than the buffer has
        // bytes.
        for (std::size_t i = 0; i < count && used < room; ++i) {
            Put(c);
        }
    }
    int Finish(std::size_t size) {
        if (size > 0) {
            out[used] = '\0';
        }
        // Counts what was stored, unlike snprintf, which returns the length the whole output would
        // need.
        return static_cast<int>(used);
    }

  private:
    char* out;
    std::size_t room;
    std::size_t used = 0;
};

struct FieldFormat {
    bool left = false;
    bool zero = false;
    bool alternate = false;
    std::size_t width = 0;
    bool hasPrecision = false;
    std::size_t precision = 0;
};

std::size_t ReadNumber(const char*& format) {
    std::size_t value = 0;
    while (*format >= '0' && *format <= '9') {
        // Clamped at each digit, so a long run of digits stays at 65536 and the multiplication
        // cannot overflow.
        value = std::min(value * 10 + static_cast<std::size_t>(*format - '0'), kMaxField);
        ++format;
    }
    return value;
}

// Leaves format on the conversion letter. Flags may come in any order, and a leading 0 is taken as
// a flag before the width is read: "%05d" gives zero and width 5.
FieldFormat ReadFieldFormat(const char*& format) {
    FieldFormat field;
    for (;; ++format) {
        if (*format == '-') {
            field.left = true;
        } else if (*format == '0') {
            field.zero = true;
        } else if (*format == '#') {
            field.alternate = true;
        } else {
            break;
        }
    }
    field.width = ReadNumber(format);
    if (*format == '.') {
        ++format;
        field.hasPrecision = true;
        // A '.' without digits reads as precision 0.
        field.precision = ReadNumber(format);
    }
    if (*format == 'l') {
        ++format;  // a LONG is an int here: the argument is read the same way
    }
    return field;
}

// The text padded to the field's width: blanks on the left, or on the right when left-aligned.
void PutPadded(BoundedOutput& output, const FieldFormat& field, std::string_view text) {
    const std::size_t padding = field.width > text.size() ? field.width - text.size() : 0;
    if (!field.left) {
        output.Repeat(' ', padding);
    }
    output.Put(text);
    if (field.left) {
        output.Repeat(' ', padding);
    }
}

void PutNumber(BoundedOutput& output, const FieldFormat& field, unsigned magnitude, bool negative,
               unsigned base, bool upper) {
    // Filled from the lowest digit up and written out backwards; a 32-bit value needs at most 10
    // digits in base 10.
    char digits[16];
    std::size_t count = 0;
    const char* alphabet = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    for (unsigned rest = magnitude; rest != 0; rest /= base) {
        digits[count++] = alphabet[rest % base];
    }
    // The loop yields no digit for 0, so the default minimum of 1 prints "0", while an explicit
    // precision of 0 prints no digit.
    const std::size_t minDigits = field.hasPrecision ? field.precision : 1;
    const std::size_t zeros = minDigits > count ? minDigits - count : 0;
    const std::string_view prefix = negative ? "-"
                                    : field.alternate && base == 16 && magnitude != 0
                                        ? (upper ? "0X" : "0x")
                                        : "";
    const std::size_t length = prefix.size() + zeros + count;
    const std::size_t padding = field.width > length ? field.width - length : 0;
    // Zero padding goes between the sign and the digits, so "%05d" of -42 gives "-0042". Left
    // alignment or a precision turns it off: "%05.3d" of 7 gives two blanks and "007".
    const bool zeroPad = field.zero && !field.left && !field.hasPrecision;
    if (!field.left && !zeroPad) {
        output.Repeat(' ', padding);
    }
    output.Put(prefix);
    output.Repeat('0', zeros + (zeroPad ? padding : 0));
    while (count > 0) {
        output.Put(digits[--count]);
    }
    if (field.left) {
        output.Repeat(' ', padding);
    }
}

}  // namespace

int FormatText(char* buffer, std::size_t size, const char* format, va_list arguments) {
    BoundedOutput output(buffer, size);
    if (buffer == nullptr || format == nullptr) {
        // A null buffer is passed on as size 0 so that Finish does not write to it; a null format
        // gives an empty text.
        return output.Finish(buffer == nullptr ? 0 : size);
    }
    while (*format != '\0') {
        if (*format != '%') {
            output.Put(*format++);
            continue;
        }
        ++format;
        const FieldFormat field = ReadFieldFormat(format);
        const char conversion = *format;
        // The format ended inside a field: stop here, before the step below would pass its zero.
        if (conversion == '\0') {
            break;
        }
        ++format;
        switch (conversion) {
            case 'd':
            case 'i': {
                const int value = va_arg(arguments, int);
                // Negated as unsigned because the lowest int has no positive counterpart:
                // -2147483648 gives 2147483648.
                const unsigned magnitude =
                    value < 0 ? 0u - static_cast<unsigned>(value) : static_cast<unsigned>(value);
                PutNumber(output, field, magnitude, value < 0, 10, false);
                break;
            }
            case 'u':
                PutNumber(output, field, va_arg(arguments, unsigned), false, 10, false);
                break;
            case 'x':
            case 'X':
                PutNumber(output, field, va_arg(arguments, unsigned), false, 16, conversion == 'X');
                break;
            case 'c': {
                const char c = static_cast<char>(va_arg(arguments, int));
                PutPadded(output, field, std::string_view(&c, 1));
                break;
            }
            case 's': {
                const char* text = va_arg(arguments, const char*);
                if (text == nullptr) {
                    text = "(null)";
                }
                // With a precision the text need not end within it: read no further.
                const std::size_t length =
                    field.hasPrecision ? strnlen(text, field.precision) : std::strlen(text);
                PutPadded(output, field, std::string_view(text, length));
                break;
            }
            default:
                output.Put(conversion);  // "%%", and any conversion the platform lacks
                break;
        }
    }
    return output.Finish(size);
}

}  // namespace win::strings
