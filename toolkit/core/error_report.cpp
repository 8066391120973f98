#include "toolkit/core/error_report.h"

#include <algorithm>
#include <cstring>

#include "toolkit/core/object_kind.h"
#include "win/kernel.h"

namespace toolkit {

namespace {

// The one place where a report is formatted: the platform's format language, bounded, so that
// a long message is cut to the buffer and never written past it.
void FormatBounded(char* buffer, int size, const char* format, va_list arguments) {
    win::wvnsprintfA(buffer, size, format, arguments);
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
