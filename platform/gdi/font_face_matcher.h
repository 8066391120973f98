// From a face name, a weight and a slant to an installed font file, through fontconfig, with a
// stable answer when the face is missing: the faces the platform's programs name are mapped onto
// their metric-compatible Liberation faces, and any other face that fontconfig does not have
// falls back to a serif, sans-serif or monospace face by the requested pitch and family.
#pragma once

#include <cairo.h>

#include <memory>
#include <string>

namespace win::gdi {

struct MatchedFace {
    MatchedFace() = default;
    MatchedFace(MatchedFace&& other) noexcept;
    MatchedFace& operator=(MatchedFace&& other) noexcept;
    ~MatchedFace();

    std::string family;                 // the family of the file found
    cairo_font_face_t* face = nullptr;  // one reference, held by the matcher's cache
};

// pitchAndFamily as in LOGFONTA; weight 100..900, 0 for normal.
const MatchedFace* MatchFontFace(const std::string& faceName, unsigned char pitchAndFamily,
                                 long weight, bool italic);

}  // namespace win::gdi
