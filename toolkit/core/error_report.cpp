#include "toolkit/core/error_report.h"

#include "toolkit/core/object_kind.h"
#include "win/kernel.h"

namespace toolkit {

namespace {

// The one place where a report is formatted: the platform's format language, bounded, so that
// a long message is cut to the buffer and never written past it.
void FormatBounded(char* buffer, int size, const char* format, va_list arguments) {
    win::wvnsprintfA(buffer, size, format, arguments);
}

}  // namespace

void ComposeErrorReport(ErrorReport& report, std::int32_t kind, const char* format,
                        va_list arguments) {
    FormatBounded(report.text, ErrorReport::kTextSize, format != nullptr ? format : "", arguments);
    win::lstrcpynA(report.caption, KindCaption(kind), ErrorReport::kCaptionSize);
}

}  // namespace toolkit
