// A LOGFONTA made real: the face found for it, scaled to its height, with the integer metrics and
// advances that layout, measuring and drawing all share, so that a text measured with
// GetTextExtentPoint32A takes exactly that room when drawn.
#pragma once

#include <cairo.h>

#include <array>
#include <bitset>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "win/gdi.h"

namespace win::gdi {

class ResolvedFont {
  public:
    // The font for a description; equal descriptions share one font.
    static std::shared_ptr<const ResolvedFont> Resolve(const LOGFONTA& request);

    ResolvedFont(const ResolvedFont&) = delete;
    ResolvedFont& operator=(const ResolvedFont&) = delete;
    ~ResolvedFont();

    const TEXTMETRICA& Metrics() const { return metrics; }
    const LOGFONTA& Request() const { return request; }
    const std::string& Family() const { return family; }

    int Advance(unsigned char byte) const { return Glyph(byte).advance; }
    int TextWidth(const char* text, std::size_t length) const;

    // The baseline's direction: (cos, -sin) of the escapement, in device space (y down).
    double BaselineX() const { return baselineX; }
    double BaselineY() const { return baselineY; }

    // The glyphs of text along the baseline from (x, y), for DrawingFont().
    void LayOut(const char* text, std::size_t length, double x, double y,
                std::vector<cairo_glyph_t>& glyphs) const;
    cairo_scaled_font_t* DrawingFont() const { return drawingFont; }

    // Under- and strike-out lines: offset below the baseline (negative: above) and thickness.
    int UnderlineOffset() const { return underlineOffset; }
    int StrikeOutOffset() const { return strikeOutOffset; }
    int LineThickness() const { return lineThickness; }

  private:
    struct GlyphInfo {
        unsigned long index = 0;
        int advance = 0;
    };

    ResolvedFont(const LOGFONTA& request, const std::string& family);
    bool Build(cairo_font_face_t* face);
    void ReadFaceMetrics(double emSize, double requestedWidth);
    const GlyphInfo& Glyph(unsigned char byte) const;

    LOGFONTA request;
    std::string family;
    TEXTMETRICA metrics{};
    cairo_scaled_font_t* measuringFont = nullptr;  // upright, hinted metrics
    cairo_scaled_font_t* drawingFont = nullptr;    // turned by the escapement
    double baselineX = 1.0;
    double baselineY = 0.0;
    int underlineOffset = 1;
    int strikeOutOffset = -3;
    int lineThickness = 1;
    mutable std::array<GlyphInfo, 256> glyphs{};
    mutable std::bitset<256> known;
};

}  // namespace win::gdi
