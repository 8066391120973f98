/*
 * Turns each drawing operation into SVG text and hands back the finished picture as one XML
 * document. Draw works out the operation's clip and passes it to a method for its kind, which
 * appends elements to body, so document order is paint order. Clip rectangles and pattern tiles
 * collect in defs as they are first needed and are referred to by id. One-pixel segments arrive
 * through ContinueLine and gather in an open line, which must be flushed before anything else is
 * written. Document does the last flush and wraps defs and body in the svg element.
 */
#include "metafile/svg_target.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <numbers>

#include "gdi/rect_math.h"
#include "gdi/resolved_font.h"
#include "gdi/screen.h"
#include "metafile/png_encoding.h"
#include "text/windows1252.h"

namespace win::metafile {

namespace {

// Writes a number with at most two decimals and no needless zeros: 12.5 goes through "12.50" to
// "12.5", and 3 through "3.00" and "3." to "3".
std::string Number(double value) {
    char text[32];
    // std::to_chars ignores the locale, so the decimal separator is a point, as SVG requires.
    const auto end = std::to_chars(text, text + sizeof text, std::round(value * 100) / 100,
                                   std::chars_format::fixed, 2);
    std::string number(text, end.ptr);
    // Fixed notation with two decimals puts a point in the text, which stops the trimming: 100
    // becomes "100." here, not "1".
    number.erase(number.find_last_not_of('0') + 1);
    if (number.back() == '.') {
        number.pop_back();
    }
    // A small negative such as -0.001 rounds to minus zero and would otherwise be written "-0".
    return number == "-0" ? "0" : number;
}

// A length of hundredths of a millimetre as an SVG length.
std::string Millimetres(LONG hundredths) {
    return Number(hundredths / 100.0) + "mm";
}

// Half a unit on: a one-pixel stroke through pixel centres covers exactly those pixels.
std::string Centre(LONG value) {
    return Number(value + 0.5);
}

// Gives the #rrggbb form, red first, though a COLORREF keeps red in its lowest byte: RGB(255, 128,
// 0) is 0x000080FF and becomes "#ff8000".
std::string Colour(COLORREF color) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string text = "#";
    for (const BYTE channel : {GetRValue(color), GetGValue(color), GetBValue(color)}) {
        text += kHex[channel >> 4];
        text += kHex[channel & 0xF];
    }
    return text;
}

// Text for XML character data and double-quoted attributes. Controls XML cannot carry become
// U+FFFD.
std::string Escaped(std::string_view utf8) {
    std::string out;
    for (const char c : utf8) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                // The cast matters where char is signed: the bytes of a multi-byte UTF-8 character
                // would be negative there and count as controls.
                if (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n' && c != '\r') {
                    out += "\xEF\xBF\xBD";
                } else {
                    out += c;
                }
        }
    }
    return out;
}

// Encodes three bytes at a time as four digits of six bits, padding a short last group with '='.
// The two bytes 4D 61 make the group 4D6100 and come out as "TWE=". Empty input gives an empty
// string.
std::string Base64(const std::vector<std::uint8_t>& bytes) {
    static constexpr char kDigits[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t left = bytes.size() - i;
        const std::uint32_t group = (static_cast<std::uint32_t>(bytes[i]) << 16) |
                                    (left > 1 ? static_cast<std::uint32_t>(bytes[i + 1]) << 8 : 0) |
                                    (left > 2 ? bytes[i + 2] : 0u);
        out += kDigits[(group >> 18) & 63];
        out += kDigits[(group >> 12) & 63];
        out += left > 1 ? kDigits[(group >> 6) & 63] : '=';
        out += left > 2 ? kDigits[group & 63] : '=';
    }
    return out;
}

// Maps the family in the high four bits to a CSS generic family. Without a known family the pitch
// decides, and an empty string tells FontFamilies to add no generic name.
const char* GenericFamily(BYTE pitchAndFamily) {
    switch (pitchAndFamily & 0xF0) {
        case FF_ROMAN:
            return "serif";
        case FF_MODERN:
            return "monospace";
        case FF_SCRIPT:
            return "cursive";
        case FF_DECORATIVE:
            return "fantasy";
        case FF_SWISS:
            return "sans-serif";
        default:
            return (pitchAndFamily & 0x0F) == FIXED_PITCH ? "monospace" : "";
    }
}

// A CSS font family name in single quotes, within a double-quoted attribute.
std::string QuotedFamily(std::string_view name) {
    std::string quoted = "'";
    for (const char c : name) {
        if (c == '\'' || c == '\\') {
            quoted += '\\';
        }
        // The CSS escapes go in first and the XML ones over the finished string, since a reader
        // undoes them in the opposite order: A&B's becomes 'A&amp;B\'s'.
        quoted += c;
    }
    return Escaped(quoted + "'");
}

// Lists the families in order of preference: the face the program asked for, the one the font was
// resolved to if its name differs, then the generic family.
std::string FontFamilies(const gdi::ResolvedFont& font) {
    const LOGFONTA& request = font.Request();
    // The face name may fill its whole field without a terminating zero, so its length is bounded
    // by LF_FACESIZE.
    const std::string asked =
        text::Utf8From1252({request.lfFaceName, strnlen(request.lfFaceName, LF_FACESIZE)});
    std::vector<std::string> families;
    if (!asked.empty()) {
        families.push_back(QuotedFamily(asked));
    }
    if (!font.Family().empty() && font.Family() != asked) {
        families.push_back(QuotedFamily(font.Family()));
    }
    if (const std::string generic = GenericFamily(request.lfPitchAndFamily); !generic.empty()) {
        // The generic name stays unquoted: in quotes CSS would take it for the name of a
        // particular font.
        families.push_back(generic);
    }
    std::string list;
    for (const std::string& family : families) {
        list += (list.empty() ? "" : ", ") + family;
    }
    return list;
}

// Writes an SVG points list, "x,y" pairs separated by spaces. Centred points suit strokes, which
// run through pixel centres; the others lie on pixel edges and suit plain filled areas.
std::string Points(const std::vector<POINT>& points, bool centred) {
    std::string text;
    for (const POINT& point : points) {
        if (!text.empty()) {
            text += ' ';
        }
        text += centred ? Centre(point.x) + "," + Centre(point.y)
                        : Number(point.x) + "," + Number(point.y);
    }
    return text;
}

}  // namespace

SvgTarget::SvgTarget(int pictureWidth, int pictureHeight)
    : width(pictureWidth), height(pictureHeight) {}

// Answers as the screen does, except that the size is the picture's.
gdi::DeviceCaps SvgTarget::Caps() const {
    gdi::DeviceCaps caps = gdi::ScreenCaps();
    caps.width = width;
    caps.height = height;
    return caps;
}

std::string SvgTarget::ClipAttribute(const RECT& clip) {
    if (clip.left <= 0 && clip.top <= 0 && clip.right >= width && clip.bottom >= height) {
        return {};
    }
    const auto key = std::make_tuple(clip.left, clip.top, clip.right, clip.bottom);
    // The new number is computed before the insertion, so ids start at clip1. A rectangle seen
    // before keeps its entry, and its definition is not written again.
    auto [entry, added] = clipIds.try_emplace(key, static_cast<int>(clipIds.size()) + 1);
    const std::string id = "clip" + std::to_string(entry->second);
    if (added) {
        defs += "<clipPath id=\"" + id + "\"><rect x=\"" + Number(clip.left) + "\" y=\"" +
                Number(clip.top) + "\" width=\"" + Number(clip.right - clip.left) + "\" height=\"" +
                Number(clip.bottom - clip.top) + "\"/></clipPath>\n";
    }
    return " clip-path=\"url(#" + id + ")\"";
}

// Returns only the attribute's value, without name or quotes, while Stroke and ClipAttribute
// return whole attributes with a leading space. It may append to defs but leaves body alone, so
// callers can use it while composing an element.
std::string SvgTarget::Fill(const gdi::PaintSpec& paint) {
    switch (paint.kind) {
        case gdi::PaintSpec::Kind::None:
            return "none";
        case gdi::PaintSpec::Kind::Solid:
            return Colour(paint.color);
        case gdi::PaintSpec::Kind::Pattern:
            break;
    }
    const gdi::SurfaceRef& tile = paint.pattern;
    auto [entry, added] =
        patternIds.try_emplace(tile.get(), static_cast<int>(patternIds.size()) + 1);
    const std::string id = "pattern" + std::to_string(entry->second);
    if (added) {
        const std::string size =
            "width=\"" + Number(tile.Width()) + "\" height=\"" + Number(tile.Height()) + "\"";
        // With userSpaceOnUse the tile's origin and size count in picture units, not as fractions
        // of the shape being filled. The image travels inside the document as a PNG data URI.
        defs += "<pattern id=\"" + id + "\" patternUnits=\"userSpaceOnUse\" x=\"" +
                Number(paint.patternOrigin.x) + "\" y=\"" + Number(paint.patternOrigin.y) + "\" " +
                size + "><image " + size +
                " image-rendering=\"pixelated\" href=\"data:image/png;base64," +
                Base64(EncodePng(tile)) + "\"/></pattern>\n";
    }
    return "url(#" + id + ")";
}

std::string SvgTarget::Stroke(const gdi::PenSpec& pen) {
    if (pen.IsNull()) {
        return " stroke=\"none\"";
    }
    // A pen width of 0 still draws, as a line one unit wide.
    std::string stroke = " stroke=\"" + Colour(pen.color) + "\" stroke-width=\"" +
                         Number(std::max(pen.width, 1)) + "\"";
    if (!pen.IsSolid()) {
        // The lengths alternate dash and gap in picture units and do not grow with the pen's
        // width. Any style that is neither solid nor named here gets the last pattern, a dash and
        // two dots.
        stroke += pen.style == PS_DASH      ? " stroke-dasharray=\"18 6\""
                  : pen.style == PS_DOT     ? " stroke-dasharray=\"3 3\""
                  : pen.style == PS_DASHDOT ? " stroke-dasharray=\"9 6 3 6\""
                                            : " stroke-dasharray=\"9 3 3 3 3 3\"";
    }
    return stroke;
}

void SvgTarget::Draw(gdi::DrawOp&& op) {
    // The open line was drawn before this operation, so it has to reach body first or it would end
    // up on top.
    FlushLine();
    const std::string clip = ClipAttribute(op.clip);
    switch (op.kind) {
        case gdi::OpKind::FillRect:
            Box(op.box, op.paint, clip);
            return;
        case gdi::OpKind::Rectangle:
            Rectangle(op, clip);
            return;
        case gdi::OpKind::Ellipse:
            Ellipse(op, clip);
            return;
        case gdi::OpKind::Polygon:
        case gdi::OpKind::Polyline:
            Figure(op, clip);
            return;
        case gdi::OpKind::Text:
            Text(op, clip);
            return;
        case gdi::OpKind::Blit:
            Blit(op, clip);
            return;
    }
}

// Joins segments into one polyline while colour and clip stay the same and each starts where the
// last ended: (0,0) to (5,0), then (5,0) to (5,5), gives one element with three points. Any other
// segment flushes the open line and starts a new one. Every segment is accepted, so the result is
// true in both cases.
bool SvgTarget::ContinueLine(COLORREF color, const RECT& clip, POINT from, POINT to) {
    const bool continues =
        !line.points.empty() && line.color == color &&
        std::tie(line.clip.left, line.clip.top, line.clip.right, line.clip.bottom) ==
            std::tie(clip.left, clip.top, clip.right, clip.bottom) &&
        line.points.back().x == from.x && line.points.back().y == from.y;
    if (!continues) {
        FlushLine();
        line = {color, clip, {from}};
    }
    line.points.push_back(to);
    return true;
}

void SvgTarget::FlushLine() {
    if (line.points.empty()) {
        return;
    }
    const std::string clip = ClipAttribute(line.clip);
    body += "<polyline points=\"" + Points(line.points, true) + "\" fill=\"none\" stroke=\"" +
            Colour(line.color) + "\" stroke-width=\"1\"" + clip + "/>\n";
    // An empty point list is what marks that no line is open; the colour and clip left behind are
    // not used again.
    line.points.clear();
}

// Fills a box with no outline. Right and bottom are exclusive, so edges 10 and 20 give a width of
// 10 and cover pixels 10 to 19.
void SvgTarget::Box(const RECT& box, const gdi::PaintSpec& paint, const std::string& clip) {
    if (!paint.Paints() || gdi::IsEmpty(box)) {
        return;
    }
    body += "<rect x=\"" + Number(box.left) + "\" y=\"" + Number(box.top) + "\" width=\"" +
            Number(box.right - box.left) + "\" height=\"" + Number(box.bottom - box.top) +
            "\" fill=\"" + Fill(paint) + "\"" + clip + "/>\n";
}

void SvgTarget::Rectangle(const gdi::DrawOp& op, const std::string& clip) {
    const RECT& box = op.box;
    if (op.pen.IsNull()) {
        // Without a pen the filled area is one pixel smaller to the right and at the bottom, as
        // GDI has it: a box from 0 to 10 fills 9 by 9 pixels.
        Box({box.left, box.top, box.right - 1, box.bottom - 1}, op.paint, clip);
        return;
    }
    // The outline runs through the centres of the border pixels: for a box from 0 to 10 it goes
    // from 0.5 to 9.5, and a stroke one unit wide then covers exactly 0 to 10.
    body += "<rect x=\"" + Centre(box.left) + "\" y=\"" + Centre(box.top) + "\" width=\"" +
            Number(box.right - box.left - 1) + "\" height=\"" + Number(box.bottom - box.top - 1) +
            "\" fill=\"" + Fill(op.paint) + "\"" + Stroke(op.pen) + clip + "/>\n";
}

// The radii are half a unit short of the box so that a one-unit stroke stays inside it: a box from
// 0 to 10 has its centre at 5 and a radius of 4.5, and the stroke reaches 0 and 10.
void SvgTarget::Ellipse(const gdi::DrawOp& op, const std::string& clip) {
    const RECT& box = op.box;
    body += "<ellipse cx=\"" + Number((box.left + box.right) / 2.0) + "\" cy=\"" +
            Number((box.top + box.bottom) / 2.0) + "\" rx=\"" +
            Number((box.right - box.left - 1) / 2.0) + "\" ry=\"" +
            Number((box.bottom - box.top - 1) / 2.0) + "\" fill=\"" + Fill(op.paint) + "\"" +
            Stroke(op.pen) + clip + "/>\n";
}

void SvgTarget::Figure(const gdi::DrawOp& op, const std::string& clip) {
    const bool closed = op.kind == gdi::OpKind::Polygon;
    // A polyline is never filled, so without a pen nothing of it would show.
    if (!closed && op.pen.IsNull()) {
        return;
    }
    std::string fill = "none";
    if (closed) {
        // The string closes the fill value and opens a second attribute, whose closing quote comes
        // from the element below: a solid red gives #ff0000" fill-rule="evenodd.
        fill =
            Fill(op.paint) + "\" fill-rule=\"" + (op.fillMode == WINDING ? "nonzero" : "evenodd");
    }
    body += std::string("<") + (closed ? "polygon" : "polyline") + " points=\"" +
            Points(op.points, true) + "\" fill=\"" + fill + "\"" + Stroke(op.pen) + clip + "/>\n";
}

// Needs a font and exactly four points, the corners of the text's box, with the first two spanning
// its length; without them nothing is written. An opaque background is painted first, as a
// polygon, so that it also fits rotated text and lies under the glyphs.
void SvgTarget::Text(const gdi::DrawOp& op, const std::string& clip) {
    if (op.font == nullptr || op.points.size() != 4) {
        return;
    }
    const gdi::ResolvedFont& font = *op.font;
    const LOGFONTA& request = font.Request();
    if (op.backOpaque) {
        body += "<polygon points=\"" + Points(op.points, false) + "\" fill=\"" +
                Colour(op.backColor) + "\"" + clip + "/>\n";
    }
    const TEXTMETRICA& metrics = font.Metrics();
    const double along =
        std::hypot(op.points[1].x - op.points[0].x, op.points[1].y - op.points[0].y);
    // The font size is the em height, which is the cell height less the internal leading: 16 less
    // 3 gives 13.
    std::string element = "<text x=\"" + Number(op.originX) + "\" y=\"" + Number(op.originY) +
                          "\" font-family=\"" + FontFamilies(font) + "\" font-size=\"" +
                          Number(metrics.tmHeight - metrics.tmInternalLeading) + "\"";
    if (request.lfWeight != FW_DONTCARE && request.lfWeight != FW_NORMAL) {
        // CSS weights are kept within 100 to 900. An unset or normal weight needs no attribute,
        // because normal is the default.
        element += " font-weight=\"" + Number(std::clamp<LONG>(request.lfWeight, 100, 900)) + "\"";
    }
    if (request.lfItalic != 0) {
        element += " font-style=\"italic\"";
    }
    if (request.lfUnderline != 0 || request.lfStrikeOut != 0) {
        element += std::string(" text-decoration=\"") +
                   (request.lfUnderline != 0 ? "underline" : "") +
                   (request.lfUnderline != 0 && request.lfStrikeOut != 0 ? " " : "") +
                   (request.lfStrikeOut != 0 ? "line-through" : "") + "\"";
    }
    // SVG's y axis points down, so positive angles turn clockwise: a baseline of (0, -1) gives -90
    // and text that reads upwards. The rotation is about the text's origin, which therefore stays
    // in place.
    const double angle = std::atan2(font.BaselineY(), font.BaselineX()) * 180.0 / std::numbers::pi;
    if (std::abs(angle) > 0.01) {
        element += " transform=\"rotate(" + Number(angle) + " " + Number(op.originX) + " " +
                   Number(op.originY) + ")\"";
    }
    if (along > 0) {
        // The viewer may choose a font with other widths; this makes it fit the glyphs to the
        // measured length. A length of zero is left out, as it would squeeze the text to nothing.
        element += " textLength=\"" + Number(along) + "\" lengthAdjust=\"spacingAndGlyphs\"";
    }
    // Converted to UTF-8 before escaping, since Escaped works on UTF-8. Without xml:space runs of
    // blanks would collapse into one.
    body += element + " fill=\"" + Colour(op.textColor) + "\" xml:space=\"preserve\"" + clip + ">" +
            Escaped(text::Utf8From1252(op.text)) + "</text>\n";
}

// Writes the operations whose result is a plain fill: the pattern copy, and black or white over
// the box. The other raster operations add no element.
void SvgTarget::Blit(const gdi::DrawOp& op, const std::string& clip) {
    switch (op.rop) {
        case PATCOPY:
            Box(op.box, op.paint, clip);
            return;
        case BLACKNESS:
        case WHITENESS:
            Box(op.box,
                {gdi::PaintSpec::Kind::Solid,
                 op.rop == BLACKNESS ? RGB(0, 0, 0) : RGB(255, 255, 255),
                 {},
                 {}},
                clip);
            return;
        default:
            return;
    }
}

std::string SvgTarget::Document() {
    // Comes before defs and body are read, because writing the open line can add to both.
    FlushLine();
    const std::string size = Number(width) + " " + Number(height);
    // Both dimensions must be positive for the physical size to count. It changes only the shown
    // size, 21000 by 29700 becoming 210mm by 297mm, while the viewBox keeps the coordinates in
    // picture units.
    const bool sized = physical.cx > 0 && physical.cy > 0;
    const std::string shownWidth = sized ? Millimetres(physical.cx) : Number(width);
    const std::string shownHeight = sized ? Millimetres(physical.cy) : Number(height);
    std::string document =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" + shownWidth +
        "\" height=\"" + shownHeight + "\" viewBox=\"0 0 " + size + "\">\n";
    if (!defs.empty()) {
        document += "<defs>\n" + defs + "</defs>\n";
    }
    return document + body + "</svg>\n";
}

}  // namespace win::metafile
