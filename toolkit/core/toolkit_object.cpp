#include "toolkit/core/toolkit_object.h"

#include <cstdarg>

#include "toolkit/core/error_report.h"
#include "win/user.h"

namespace toolkit {

void ToolkitObject::ReportError(const char* format, ...) const {
    ErrorReport report{};
    va_list arguments;
    va_start(arguments, format);
    ComposeErrorReport(report, kind, format, arguments);
    va_end(arguments);
    // A box that cannot be shown has nothing to tell anyone: the report is the toolkit's last
    // channel, so its own failure goes unreported.
    win::MessageBoxA(nullptr, report.text, report.caption, win::MB_OK);
}

}  // namespace toolkit
