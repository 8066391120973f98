/*
 * Chooses and measures a dialog's font and converts between dialog units and pixels.
 * ChooseDialogFont creates the requested font or falls back to the stock one and then measures
 * whichever it got, so font and base units match. The conversions take the base units as an
 * argument and keep no state.
 */
#include "dialog/dialog_font.h"

#include "strings/bounded_copy.h"
#include "win/user.h"

namespace win::dialog {

namespace {

constexpr int kScreenDpi = 96;
constexpr int kPointsPerInch = 72;

// Rounds halves away from zero, so negative coordinates mirror positive ones: 3 * 6 / 4 gives 5
// and -3 * 6 / 4 gives -5. The 64-bit product cannot overflow.
int MulDivRounded(int value, int numerator, int denominator) {
    const long long product = static_cast<long long>(value) * numerator;
    const long long half = denominator / 2;
    return static_cast<int>(product >= 0 ? (product + half) / denominator
                                         : (product - half) / denominator);
}

HFONT FontFromTemplate(const resource::DialogFont& requested) {
    LOGFONTA font{};
    // A negative height asks for character height without internal leading: 8 points give -11.
    font.lfHeight = -MulDivRounded(requested.pointSize, kScreenDpi, kPointsPerInch);
    font.lfWeight = requested.weight != 0 ? requested.weight : FW_NORMAL;
    font.lfItalic = requested.italic != 0 ? 1 : 0;
    font.lfCharSet = requested.charset;
    strings::CopyBounded(requested.faceName, font.lfFaceName, LF_FACESIZE);
    return CreateFontIndirectA(&font);
}

}  // namespace

SIZE BaseUnitsOf(HFONT font) {
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    const HDC dc = GetDC(nullptr);
    const HGDIOBJ previous = SelectObject(dc, font);
    TEXTMETRICA metrics{};
    SIZE extent{};
    GetTextMetricsA(dc, &metrics);
    GetTextExtentPoint32A(dc, kAlphabet, static_cast<int>(sizeof kAlphabet - 1), &extent);
    SelectObject(dc, previous);
    ReleaseDC(nullptr, dc);
    // Half the width of 26 letters, rounded: the average of the 52.
    SIZE units{(extent.cx / 26 + 1) / 2, metrics.tmHeight};
    // If measuring failed both values are zero; the fallback keeps later divisions by the base
    // units valid.
    if (units.cx <= 0 || units.cy <= 0) {
        units = SIZE{8, 16};
    }
    return units;
}

DialogFontChoice ChooseDialogFont(const std::optional<resource::DialogFont>& requested) {
    DialogFontChoice choice;
    if (requested && requested->pointSize > 0 && requested->pointSize < 0x7FFF) {
        choice.font = FontFromTemplate(*requested);
        choice.owned = choice.font != nullptr;
    }
    // Also reached when font creation failed. owned stays false, so the stock font is not deleted.
    if (choice.font == nullptr) {
        choice.font = reinterpret_cast<HFONT>(GetStockObject(SYSTEM_FONT));
    }
    choice.baseUnits = BaseUnitsOf(choice.font);
    return choice;
}

RECT DialogUnitsToPixels(const RECT& units, SIZE baseUnits) {
    return RECT{
        MulDivRounded(units.left, baseUnits.cx, 4), MulDivRounded(units.top, baseUnits.cy, 8),
        MulDivRounded(units.right, baseUnits.cx, 4), MulDivRounded(units.bottom, baseUnits.cy, 8)};
}

int PixelsToHorizontalUnits(int pixels, SIZE baseUnits) {
    // With base width 8, 13 pixels give 7 units, which convert back to 14 pixels.
    return (pixels * 4 + baseUnits.cx - 1) / baseUnits.cx;
}

int PixelsToVerticalUnits(int pixels, SIZE baseUnits) {
    return (pixels * 8 + baseUnits.cy - 1) / baseUnits.cy;
}

}  // namespace win::dialog
