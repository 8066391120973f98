/*
 * Turns a LOGFONTA into Cairo fonts, text metrics and per-byte glyph data, and shares the result
 * between equal requests. Resolve looks in its cache first; otherwise it has MatchFontFace pick a
 * face and Build derive everything from the face's design numbers. Widths come from an upright
 * measuring font, while drawingFont is a separate turned font only when the text is at an angle.
 * Glyph fills its table on first use, and LayOut places glyphs by those whole-pixel advances.
 * Nothing here locks the cache or the glyph table, so concurrent callers need their own lock.
 */
#include "gdi/resolved_font.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>

#include "gdi/font_face_matcher.h"
#include "text/windows1252.h"

namespace win::gdi {

namespace {

// A height of 0 asks for the default size: that of the system font.
constexpr long kDefaultCellHeight = 16;
constexpr double kPi = 3.14159265358979323846;
constexpr std::size_t kCacheLimit = 128;

// The face's own numbers, in font design units.
struct FaceNumbers {
    // These defaults stand when the face cannot be locked; they keep the divisions in Build away
    // from zero.
    double unitsPerEm = 2048;
    double winAscent = 1854;
    double winDescent = 434;
    double lineGap = 67;
    double hheaAscent = 1854;
    double hheaDescent = -434;
    double averageWidth = 1000;
    double maxAdvance = 2000;
    double underlinePosition = -217;
    double underlineThickness = 150;
    double strikeOutPosition = 530;
    double strikeOutSize = 102;
    bool fixedPitch = false;
};

// Starts from the general face values, then lets the OS/2 table override them. Without that table
// the strike-out numbers keep their defaults.
FaceNumbers ReadFaceNumbers(FT_Face face) {
    FaceNumbers numbers;
    numbers.unitsPerEm = face->units_per_EM > 0 ? face->units_per_EM : 2048;
    numbers.hheaAscent = face->ascender;
    numbers.hheaDescent = face->descender;
    numbers.winAscent = face->ascender;
    // FreeType's descender is negative below the baseline, while winDescent counts downwards as a
    // positive number.
    numbers.winDescent = -face->descender;
    // The height is the distance between baselines, so what exceeds ascent plus descent is the
    // gap: 2355 - (1854 + 434) = 67.
    numbers.lineGap = face->height - (face->ascender - face->descender);
    numbers.maxAdvance = face->max_advance_width;
    numbers.averageWidth = face->max_advance_width / 2.0;
    numbers.underlinePosition = face->underline_position;
    numbers.underlineThickness = face->underline_thickness;
    numbers.fixedPitch = FT_IS_FIXED_WIDTH(face);
    // FreeType marks a missing OS/2 table with version 0xFFFF.
    if (auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
        os2 != nullptr && os2->version != 0xFFFF) {
        // The platform measures TrueType fonts by these, so the cell heights come out as there.
        numbers.winAscent = os2->usWinAscent;
        numbers.winDescent = os2->usWinDescent;
        numbers.averageWidth = os2->xAvgCharWidth;
        numbers.strikeOutPosition = os2->yStrikeoutPosition;
        numbers.strikeOutSize = os2->yStrikeoutSize;
    }
    return numbers;
}

// Cairo gives access to the FreeType face only through a scaled font, hence the probe. Its size
// does not matter, since the numbers read are in design units. They are copied out before the
// unlock, after which the face must not be used.
FaceNumbers FaceNumbersOf(cairo_font_face_t* face) {
    cairo_matrix_t unit;
    cairo_matrix_t identity;
    cairo_matrix_init_scale(&unit, 16, 16);
    cairo_matrix_init_identity(&identity);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_scaled_font_t* probe = cairo_scaled_font_create(face, &unit, &identity, options);
    cairo_font_options_destroy(options);
    FaceNumbers numbers;
    if (FT_Face ftFace = cairo_ft_scaled_font_lock_face(probe)) {
        numbers = ReadFaceNumbers(ftFace);
        cairo_ft_scaled_font_unlock_face(probe);
    }
    cairo_scaled_font_destroy(probe);
    return numbers;
}

// The caller owns the returned font. Cairo reports failure through the status of a non-null
// object, so that is what is checked, and the failed object is released too.
cairo_scaled_font_t* CreateScaledFont(cairo_font_face_t* face, const cairo_matrix_t& matrix,
                                      bool hintMetrics) {
    cairo_matrix_t identity;
    cairo_matrix_init_identity(&identity);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_SLIGHT);
    cairo_font_options_set_hint_metrics(
        options, hintMetrics ? CAIRO_HINT_METRICS_ON : CAIRO_HINT_METRICS_OFF);
    cairo_scaled_font_t* font = cairo_scaled_font_create(face, &matrix, &identity, options);
    cairo_font_options_destroy(options);
    if (cairo_scaled_font_status(font) != CAIRO_STATUS_SUCCESS) {
        cairo_scaled_font_destroy(font);
        return nullptr;
    }
    return font;
}

LONG Round(double value) {
    return static_cast<LONG>(std::lround(value));
}

// The name may fill the whole array without a terminator, so the length is bounded.
std::string FaceNameOf(const LOGFONTA& font) {
    return std::string(font.lfFaceName, strnlen(font.lfFaceName, LF_FACESIZE));
}

// Equal descriptions give equal keys whatever follows the face name's terminator.
std::string CacheKey(const LOGFONTA& font) {
    // Zeroed first, so that the bytes after the name are equal for equal names; the raw bytes of
    // this copy form the key.
    LOGFONTA normal{};
    std::memcpy(&normal, &font, offsetof(LOGFONTA, lfFaceName));
    const std::string face = FaceNameOf(font);
    std::memcpy(normal.lfFaceName, face.data(),
                std::min<std::size_t>(face.size(), LF_FACESIZE - 1));
    return std::string(reinterpret_cast<const char*>(&normal), sizeof normal);
}

}  // namespace

// Returns null when no face matches or a Cairo font cannot be made. Failures are not cached, so
// the same request is tried again next time.
std::shared_ptr<const ResolvedFont> ResolvedFont::Resolve(const LOGFONTA& request) {
    static std::map<std::string, std::shared_ptr<const ResolvedFont>> cache;
    const std::string key = CacheKey(request);
    if (auto found = cache.find(key); found != cache.end()) {
        return found->second;
    }
    const bool italic = request.lfItalic != 0;
    const MatchedFace* matched =
        MatchFontFace(FaceNameOf(request), request.lfPitchAndFamily, request.lfWeight, italic);
    if (matched == nullptr) {
        return nullptr;
    }
    std::shared_ptr<ResolvedFont> font(new ResolvedFont(request, matched->family));
    if (!font->Build(matched->face)) {
        return nullptr;
    }
    if (cache.size() >= kCacheLimit) {
        cache.clear();  // drawing that still uses a font keeps it alive
    }
    cache.emplace(key, font);
    return font;
}

ResolvedFont::ResolvedFont(const LOGFONTA& requested, const std::string& familyName)
    : request(requested), family(familyName) {}

// For level text both pointers name the same font with a single reference, which must be released
// only once.
ResolvedFont::~ResolvedFont() {
    if (drawingFont != nullptr && drawingFont != measuringFont) {
        cairo_scaled_font_destroy(drawingFont);
    }
    if (measuringFont != nullptr) {
        cairo_scaled_font_destroy(measuringFont);
    }
}

bool ResolvedFont::Build(cairo_font_face_t* face) {
    const FaceNumbers numbers = FaceNumbersOf(face);
    const double cellUnits = numbers.winAscent + numbers.winDescent;
    const long height = request.lfHeight != 0 ? request.lfHeight : kDefaultCellHeight;
    // A negative height is the em size itself; a positive one is the whole cell and is converted.
    // With the default numbers, 16 gives 16 * 2048 / 2288, about 14.3, and -16 gives 16.
    const double emSize = height < 0 ? static_cast<double>(-height)
                                     : static_cast<double>(height) * numbers.unitsPerEm / cellUnits;
    const double scale = emSize / numbers.unitsPerEm;
    const double naturalAverage = numbers.averageWidth * scale;
    // A positive lfWidth is the wanted average width: 12 against a natural 8 stretches by 1.5.
    // Zero or less keeps the natural proportions.
    const double widthScale =
        request.lfWidth > 0 && naturalAverage > 0 ? request.lfWidth / naturalAverage : 1.0;

    cairo_matrix_t upright;
    cairo_matrix_init_scale(&upright, emSize * widthScale, emSize);
    measuringFont = CreateScaledFont(face, upright, true);
    if (measuringFont == nullptr) {
        return false;
    }
    drawingFont = measuringFont;
    if (request.lfEscapement % 3600 != 0) {
        // Escapement is in tenths of a degree. Cairo's y axis points down, so the sine is negated
        // to turn counter-clockwise: 900 gives a baseline of about (0, -1), straight up.
        const double angle = request.lfEscapement / 10.0 * kPi / 180.0;
        baselineX = std::cos(angle);
        baselineY = -std::sin(angle);
        cairo_matrix_t turn;
        cairo_matrix_t turned;
        cairo_matrix_init_rotate(&turn, -angle);
        // Scales first and turns second; the other order would skew stretched glyphs.
        cairo_matrix_multiply(&turned, &upright, &turn);
        drawingFont = CreateScaledFont(face, turned, false);
        if (drawingFont == nullptr) {
            drawingFont = measuringFont;
            return false;
        }
    }

    metrics.tmAscent = Round(numbers.winAscent * scale);
    // For a cell height the descent is the remainder, so rounding cannot change the total: with
    // the default numbers and 16, the ascent is 12.97, rounded to 13, leaving 3.
    metrics.tmDescent = height > 0 ? static_cast<LONG>(height) - metrics.tmAscent
                                   : Round(numbers.winDescent * scale);
    metrics.tmHeight = metrics.tmAscent + metrics.tmDescent;
    metrics.tmInternalLeading = std::max<LONG>(0, metrics.tmHeight - Round(emSize));
    const double hheaHeight = numbers.hheaAscent - numbers.hheaDescent;
    // Only the part of the line gap that the Windows cell does not already cover counts, and never
    // less than 0.
    metrics.tmExternalLeading =
        std::max<LONG>(0, Round((numbers.lineGap - (cellUnits - hheaHeight)) * scale));
    metrics.tmAveCharWidth = std::max<LONG>(1, Round(naturalAverage * widthScale));
    metrics.tmMaxCharWidth = std::max<LONG>(1, Round(numbers.maxAdvance * scale * widthScale));
    metrics.tmWeight = request.lfWeight != 0 ? request.lfWeight : FW_NORMAL;
    metrics.tmOverhang = 0;
    metrics.tmDigitizedAspectX = 96;
    metrics.tmDigitizedAspectY = 96;
    metrics.tmFirstChar = 0x1E;
    metrics.tmLastChar = 0xFF;
    metrics.tmDefaultChar = 0x1F;
    metrics.tmBreakChar = 0x20;
    metrics.tmItalic = request.lfItalic != 0 ? 1 : 0;
    metrics.tmUnderlined = request.lfUnderline != 0 ? 1 : 0;
    metrics.tmStruckOut = request.lfStrikeOut != 0 ? 1 : 0;
    const BYTE familyBits = request.lfPitchAndFamily & 0xF0;
    // Despite its name, TMPF_FIXED_PITCH is set for variable-pitch fonts.
    metrics.tmPitchAndFamily = static_cast<BYTE>(TMPF_VECTOR | TMPF_TRUETYPE | familyBits |
                                                 (numbers.fixedPitch ? 0 : TMPF_FIXED_PITCH));
    metrics.tmCharSet = request.lfCharSet == DEFAULT_CHARSET ? ANSI_CHARSET : request.lfCharSet;

    // At least one pixel, so that lines under small text do not vanish.
    lineThickness = std::max<int>(1, static_cast<int>(Round(numbers.underlineThickness * scale)));
    underlineOffset = std::max<int>(1, static_cast<int>(Round(-numbers.underlinePosition * scale)));
    // Offsets count downwards from the baseline, so the strike-out one is negative: with the
    // default numbers at height 16 it is -4, and the underline is at 2.
    strikeOutOffset = -static_cast<int>(Round(numbers.strikeOutPosition * scale));
    return true;
}

const ResolvedFont::GlyphInfo& ResolvedFont::Glyph(unsigned char byte) const {
    GlyphInfo& info = glyphs[byte];
    if (known[byte]) {
        return info;
    }
    // Set before the lookup, so a byte without a glyph is tried once and then keeps its initial
    // entry.
    known[byte] = true;
    std::string utf8;
    const char character = static_cast<char>(byte);
    text::Append1252AsUtf8(std::string_view(&character, 1), utf8);
    cairo_glyph_t* found = nullptr;
    int count = 0;
    if (cairo_scaled_font_text_to_glyphs(measuringFont, 0, 0, utf8.data(),
                                         static_cast<int>(utf8.size()), &found, &count, nullptr,
                                         nullptr, nullptr) == CAIRO_STATUS_SUCCESS &&
        count > 0) {
        cairo_text_extents_t extents;
        cairo_scaled_font_glyph_extents(measuringFont, found, 1, &extents);
        info.index = found[0].index;
        // Rounded per glyph, so that sums of advances stay whole pixels.
        info.advance = static_cast<int>(Round(extents.x_advance));
    }
    // Cairo allocated this array because found was passed in as null.
    cairo_glyph_free(found);
    return info;
}

int ResolvedFont::TextWidth(const char* text, std::size_t length) const {
    int width = 0;
    for (std::size_t i = 0; i < length; ++i) {
        width += Advance(static_cast<unsigned char>(text[i]));
    }
    return width;
}

// Replaces the contents of out with one glyph per byte, the first at (x, y). Each later one moves
// along the baseline by the advances before it: with escapement 900 and advances 8 and 7, the
// second sits at y - 8 and the third at y - 15.
void ResolvedFont::LayOut(const char* text, std::size_t length, double x, double y,
                          std::vector<cairo_glyph_t>& out) const {
    out.clear();
    out.reserve(length);
    double along = 0;
    for (std::size_t i = 0; i < length; ++i) {
        const GlyphInfo& info = Glyph(static_cast<unsigned char>(text[i]));
        out.push_back({info.index, x + along * baselineX, y + along * baselineY});
        along += info.advance;
    }
}

}  // namespace win::gdi
