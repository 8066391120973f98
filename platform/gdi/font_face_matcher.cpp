#include "gdi/font_face_matcher.h"

#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>
#include <strings.h>

#include <map>
#include <tuple>
#include <utility>
#include <vector>

namespace win::gdi {

namespace {

struct FaceAlias {
    const char* face;
    const char* family;
};

// The faces the platform's programs and templates ask for, onto faces that are installed with
// the program and have the same metrics, so that texts take the room they were laid out for.
constexpr FaceAlias kAliases[] = {
    {"Times New Roman", "Liberation Serif"},
    {"Times", "Liberation Serif"},
    {"Tms Rmn", "Liberation Serif"},
    {"Roman", "Liberation Serif"},
    {"Arial", "Liberation Sans"},
    {"Helvetica", "Liberation Sans"},
    {"Helv", "Liberation Sans"},
    {"MS Sans Serif", "Liberation Sans"},
    {"Microsoft Sans Serif", "Liberation Sans"},
    {"MS Shell Dlg", "Liberation Sans"},
    {"System", "Liberation Sans"},
    {"Courier New", "Liberation Mono"},
    {"Courier", "Liberation Mono"},
    {"FixedSys", "Liberation Mono"},
    {"Terminal", "Liberation Mono"},
};

constexpr unsigned char kFixedPitch = 0x01;
constexpr unsigned char kFamilyMask = 0xF0;
constexpr unsigned char kRoman = 0x10;
constexpr unsigned char kModern = 0x30;

const char* AliasOf(const std::string& faceName) {
    for (const FaceAlias& alias : kAliases) {
        if (strcasecmp(alias.face, faceName.c_str()) == 0) {
            return alias.family;
        }
    }
    return nullptr;
}

// The Liberation face for the requested pitch and family, then the generic fontconfig name.
std::vector<std::string> FallbackFamilies(unsigned char pitchAndFamily) {
    const unsigned char family = pitchAndFamily & kFamilyMask;
    if ((pitchAndFamily & 0x03) == kFixedPitch || family == kModern) {
        return {"Liberation Mono", "monospace"};
    }
    if (family == kRoman) {
        return {"Liberation Serif", "serif"};
    }
    return {"Liberation Sans", "sans-serif"};
}

std::vector<std::string> CandidateFamilies(const std::string& faceName,
                                           unsigned char pitchAndFamily) {
    std::vector<std::string> candidates;
    if (const char* alias = AliasOf(faceName)) {
        candidates.emplace_back(alias);
    } else if (!faceName.empty()) {
        candidates.push_back(faceName);
    }
    for (std::string& fallback : FallbackFamilies(pitchAndFamily)) {
        candidates.push_back(std::move(fallback));
    }
    return candidates;
}

int FontconfigWeight(long weight) {
    const int openType = weight <= 0 ? 400 : static_cast<int>(weight);
    return FcWeightFromOpenType(openType);
}

// A face made from the file alone, so that the rendering options are ours and not those of the
// user's fontconfig set-up: text looks the same on every machine.
cairo_font_face_t* FaceForFile(FcPattern* match) {
    FcChar8* file = nullptr;
    int index = 0;
    if (FcPatternGetString(match, FC_FILE, 0, &file) != FcResultMatch) {
        return nullptr;
    }
    FcPatternGetInteger(match, FC_INDEX, 0, &index);
    FcPattern* bare = FcPatternCreate();
    FcPatternAddString(bare, FC_FILE, file);
    FcPatternAddInteger(bare, FC_INDEX, index);
    cairo_font_face_t* face = cairo_ft_font_face_create_for_pattern(bare);
    FcPatternDestroy(bare);
    if (cairo_font_face_status(face) != CAIRO_STATUS_SUCCESS) {
        cairo_font_face_destroy(face);
        return nullptr;
    }
    return face;
}

// The font fontconfig picks for family; accepted when its family is the one asked for, or
// whatever it is when acceptAny (the last, generic candidate).
bool MatchFamily(const std::string& family, long weight, bool italic, bool acceptAny,
                 MatchedFace& result) {
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, FontconfigWeight(weight));
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult outcome = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &outcome);
    FcPatternDestroy(pattern);
    if (match == nullptr) {
        return false;
    }
    FcChar8* found = nullptr;
    bool accepted = false;
    if (FcPatternGetString(match, FC_FAMILY, 0, &found) == FcResultMatch &&
        (acceptAny || strcasecmp(reinterpret_cast<const char*>(found), family.c_str()) == 0)) {
        result.face = FaceForFile(match);
        result.family = reinterpret_cast<const char*>(found);
        accepted = result.face != nullptr;
    }
    FcPatternDestroy(match);
    return accepted;
}

}  // namespace

MatchedFace::MatchedFace(MatchedFace&& other) noexcept
    : family(std::move(other.family)), face(std::exchange(other.face, nullptr)) {}

MatchedFace& MatchedFace::operator=(MatchedFace&& other) noexcept {
    std::swap(family, other.family);
    std::swap(face, other.face);
    return *this;
}

MatchedFace::~MatchedFace() {
    if (face != nullptr) {
        cairo_font_face_destroy(face);
    }
}

const MatchedFace* MatchFontFace(const std::string& faceName, unsigned char pitchAndFamily,
                                 long weight, bool italic) {
    using Key = std::tuple<std::string, unsigned char, long, bool>;
    static std::map<Key, MatchedFace> cache;
    const Key key{faceName, pitchAndFamily, weight, italic};
    if (auto found = cache.find(key); found != cache.end()) {
        return found->second.face != nullptr ? &found->second : nullptr;
    }
    const std::vector<std::string> candidates = CandidateFamilies(faceName, pitchAndFamily);
    MatchedFace matched;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        if (MatchFamily(candidates[i], weight, italic, i + 1 == candidates.size(), matched)) {
            break;
        }
    }
    MatchedFace& stored = cache[key] = std::move(matched);
    return stored.face != nullptr ? &stored : nullptr;
}

}  // namespace win::gdi

// fontconfig loses a few bytes while it parses its configuration files, once per process. The
// leak checker of the sanitizer builds is told so, for every program that draws text.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}
