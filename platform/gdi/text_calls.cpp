// Text output and measurement.
#include <algorithm>
#include <cstring>

#include "gdi/device_context.h"
#include "gdi/resolved_font.h"
#include "gdi/text_run.h"

namespace win {

using gdi::DeviceContext;
using gdi::FindDC;

namespace {

// A metafile's context has no device to measure on: the questions fail, as on the platform.
DeviceContext* MeasuringDC(HDC dc) {
    DeviceContext* context = FindDC(dc);
    return context != nullptr && context->Kind() != gdi::DeviceKind::Metafile ? context : nullptr;
}

}  // namespace

BOOL TextOutA(HDC dc, int x, int y, LPCSTR text, int count) {
    DeviceContext* context = FindDC(dc);
    // A count of -1 asks for the length up to the terminator. Null text passes only with count 0,
    // so strlen below never receives null.
    if (context == nullptr || count < -1 || (text == nullptr && count != 0)) {
        return FALSE;
    }
    const std::size_t length = count == -1 ? std::strlen(text) : static_cast<std::size_t>(count);
    return gdi::DrawTextRun(*context, x, y, text, length, context->State().textAlign) ? TRUE
                                                                                      : FALSE;
}

// Unlike TextOutA, takes no count of -1. Empty text still has the font's full height, with width
// 0.
BOOL GetTextExtentPoint32A(HDC dc, LPCSTR text, int count, SIZE* size) {
    DeviceContext* context = MeasuringDC(dc);
    if (context == nullptr || size == nullptr || count < 0 || (text == nullptr && count != 0)) {
        return FALSE;
    }
    const auto font = context->Font();
    if (font == nullptr) {
        return FALSE;
    }
    *size = {font->TextWidth(text, static_cast<std::size_t>(count)), font->Metrics().tmHeight};
    return TRUE;
}

BOOL GetTextMetricsA(HDC dc, TEXTMETRICA* metrics) {
    DeviceContext* context = MeasuringDC(dc);
    if (context == nullptr || metrics == nullptr) {
        return FALSE;
    }
    const auto font = context->Font();
    if (font == nullptr) {
        return FALSE;
    }
    *metrics = font->Metrics();
    return TRUE;
}

// The face asked for, as the platform answers for a face it has or substitutes; the face found
// when none was named.
int GetTextFaceA(HDC dc, int size, LPSTR faceName) {
    DeviceContext* context = MeasuringDC(dc);
    const auto font = context != nullptr ? context->Font() : nullptr;
    if (font == nullptr) {
        return 0;
    }
    const char* requested = font->Request().lfFaceName;
    // A name that fills the whole array has no terminator, so the length is bounded by
    // LF_FACESIZE.
    const std::string face = requested[0] != '\0'
                                 ? std::string(requested, strnlen(requested, LF_FACESIZE))
                                 : font->Family();
    if (faceName == nullptr) {
        // Without a buffer the answer is the room needed, terminator included: 6 for "Arial".
        return static_cast<int>(face.size()) + 1;
    }
    if (size <= 0) {
        return 0;
    }
    // The size is at least 1 here, so the subtraction cannot wrap. One byte is kept for the
    // terminator, which the result leaves out: size 4 turns "Arial" into "Ari" and returns 3.
    const std::size_t copied = std::min(face.size(), static_cast<std::size_t>(size) - 1);
    std::memcpy(faceName, face.data(), copied);
    faceName[copied] = '\0';
    return static_cast<int>(copied);
}

}  // namespace win
