#include "toolkit/core/error_report.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "toolkit/core/object_kind.h"

namespace toolkit {

namespace {

// The one place where a report is formatted: bounded, so that a long message is cut to the
// buffer and never written past it.
void FormatBounded(char* buffer, int size, const char* format, va_list arguments) {
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    const int written = std::vsnprintf(buffer, static_cast<std::size_t>(size), format, arguments);
#pragma GCC diagnostic pop
    if (written < 0) {
        buffer[0] = '\0';
    }
}

void CopyBounded(char* destination, int size, const char* source) {
    const std::size_t room = static_cast<std::size_t>(size) - 1;
    const std::size_t length = std::min(std::strlen(source), room);
    std::memcpy(destination, source, length);
    destination[length] = '\0';
}

}  // namespace

void ComposeErrorReport(ErrorReport& report, std::int32_t kind, const char* format,
                        va_list arguments) {
    FormatBounded(report.text, ErrorReport::kTextSize, format != nullptr ? format : "", arguments);
    CopyBounded(report.caption, ErrorReport::kCaptionSize, KindCaption(kind));
}

}  // namespace toolkit
