// The text and caption of one error report, composed before the message box shows them.
#pragma once

#include <cstdarg>
#include <cstdint>

namespace toolkit {

struct ErrorReport {
    static constexpr int kTextSize = 1024;
    static constexpr int kCaptionSize = 52;

    char text[kTextSize];
    char caption[kCaptionSize];
};

// Formats the message in the platform's format language (%s, %d, %ld, %x, ... and no floating
// point), cut to fit the text; the caption is the kind's word.
void ComposeErrorReport(ErrorReport& report, std::int32_t kind, const char* format,
                        va_list arguments);

}  // namespace toolkit
