// Metafiles as SVG documents and PNG files, as the clipboard offers them.
#include <cairo.h>
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "../gdi/memory_bitmap.h"
#include "drawings.h"
#include "metafile/metafile_svg.h"
#include "win/gdi.h"

namespace {

using gdi_test::MemoryBitmap;
using namespace win;

// Records a drawing into a metafile in memory, turns it into SVG or PNG and checks the result
// against what the drawing calls should give. The SVG tests pick elements out of the text by name
// and compare their attributes, so they depend on how the converter writes numbers and orders
// attributes. The PNG test decodes the bytes with cairo through PngReader and compares them pixel
// by pixel with the same drawing made straight onto a bitmap. Each metafile that Record returns
// belongs to the test, which deletes it at its end.
HMETAFILE Record(void (*draw)(HDC, int, int), int width, int height) {
    const HDC recording = CreateMetaFileA(nullptr);
    draw(recording, width, height);
    return CloseMetaFile(recording);
}

void DrawSmallPicture(HDC dc, int width, int height) {
    const HBRUSH black = CreateSolidBrush(RGB(0, 0, 0));
    const HGDIOBJ oldBrush = SelectObject(dc, black);
    Rectangle(dc, 0, 0, width, height);
    const HPEN green = CreatePen(PS_SOLID, 1, RGB(0, 255, 0));
    const HGDIOBJ oldPen = SelectObject(dc, green);
    MoveToEx(dc, 10, 10, nullptr);
    // Two lines in a row with the same pen and no move between them, which the export is expected
    // to join.
    LineTo(dc, 50, 20);
    LineTo(dc, 90, 10);
    const HPEN red = CreatePen(PS_DASH, 1, RGB(255, 0, 0));
    SelectObject(dc, red);
    // With the null brush, the ellipse and the triangle are outlines only. The red dashed pen
    // serves both.
    SelectObject(dc, GetStockObject(NULL_BRUSH));
    Ellipse(dc, 20, 5, 60, 45);
    const POINT triangle[] = {{70, 40}, {80, 30}, {90, 40}};
    Polygon(dc, triangle, 3);
    LOGFONTA description{};
    // A negative height is that of the characters without the cell's extra space, so it should
    // come out as a font size of 16.
    description.lfHeight = -16;
    description.lfWeight = FW_BOLD;
    std::snprintf(description.lfFaceName, sizeof description.lfFaceName, "Times New Roman");
    const HFONT font = CreateFontIndirectA(&description);
    const HGDIOBJ oldFont = SelectObject(dc, font);
    SetTextColor(dc, RGB(255, 255, 0));
    SetBkMode(dc, TRANSPARENT);
    // The byte 0xB5 has to be converted to UTF-8, and <, & and > have to be escaped to keep the
    // SVG well formed.
    TextOutA(dc, 5, 30,
             "4 \xB5"
             "A <&>",
             -1);
    SelectObject(dc, oldFont);
    // oldPen is what green replaced, so the original pen returns and both green and red are free
    // to be deleted.
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    DeleteObject(font);
    DeleteObject(red);
    DeleteObject(green);
    DeleteObject(black);
}

// The elements of one name, each as its whole start tag (and the text of a <text>).
std::vector<std::string> Elements(const std::string& svg, const std::string& name) {
    // The word boundary keeps a name from matching a longer one that begins with it. The optional
    // group takes in the text and end tag of <text ...>4</text>, while a self-closing <rect .../>
    // matches as its tag alone. An attribute holding a bare > would cut the match short.
    const std::regex element("<" + name + "\\b[^>]*>([^<]*</" + name + ">)?");
    std::vector<std::string> found;
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), element);
         it != std::sregex_iterator(); ++it) {
        found.push_back(it->str());
    }
    return found;
}

bool Has(const std::string& element, const std::string& part) {
    return element.find(part) != std::string::npos;
}

TEST(MetafileSvg, SmallPictureBecomesTheExpectedElements) {
    const HMETAFILE metafile = Record(DrawSmallPicture, 100, 50);
    const std::string svg = metafile::MetafileToSvg(metafile, 100, 50);
    ASSERT_TRUE(Has(svg, "<svg xmlns=\"http://www.w3.org/2000/svg\"")) << svg;
    EXPECT_TRUE(Has(svg, "viewBox=\"0 0 100 50\"")) << svg;
    EXPECT_TRUE(svg.ends_with("</svg>\n"));

    const auto rects = Elements(svg, "rect");
    ASSERT_EQ(rects.size(), 1u) << svg;
    // The outline runs through pixel centres, from 0.5 to 99.5 across and to 49.5 down, hence 99
    // by 49 for a rectangle of 100 by 50.
    EXPECT_TRUE(Has(rects[0], "x=\"0.5\" y=\"0.5\" width=\"99\" height=\"49\"")) << rects[0];
    EXPECT_TRUE(Has(rects[0], "fill=\"#000000\"")) << rects[0];

    const auto lines = Elements(svg, "polyline");
    ASSERT_EQ(lines.size(), 1u) << svg;  // two LineTo calls make one polyline
    EXPECT_TRUE(Has(lines[0], "points=\"10.5,10.5 50.5,20.5 90.5,10.5\"")) << lines[0];
    EXPECT_TRUE(Has(lines[0], "stroke=\"#00ff00\"")) << lines[0];

    const auto ellipses = Elements(svg, "ellipse");
    ASSERT_EQ(ellipses.size(), 1u) << svg;
    // The box (20, 5)-(60, 45) has its centre at (40, 25). Its one-pixel pen runs half a pixel
    // inside the edge, so the radius is (40 - 1) / 2 = 19.5.
    EXPECT_TRUE(Has(ellipses[0], "cx=\"40\" cy=\"25\" rx=\"19.5\" ry=\"19.5\"")) << ellipses[0];
    EXPECT_TRUE(Has(ellipses[0], "fill=\"none\" stroke=\"#ff0000\"")) << ellipses[0];
    EXPECT_TRUE(Has(ellipses[0], "stroke-dasharray")) << ellipses[0];

    const auto polygons = Elements(svg, "polygon");
    ASSERT_EQ(polygons.size(), 1u) << svg;  // a transparent text has no background polygon
    EXPECT_TRUE(Has(polygons[0], "points=\"70.5,40.5 80.5,30.5 90.5,40.5\"")) << polygons[0];

    const auto texts = Elements(svg, "text");
    ASSERT_EQ(texts.size(), 1u) << svg;
    EXPECT_TRUE(Has(texts[0], "font-family=\"'Times New Roman'")) << texts[0];
    EXPECT_TRUE(Has(texts[0], "font-size=\"16\"")) << texts[0];
    EXPECT_TRUE(Has(texts[0], "font-weight=\"700\"")) << texts[0];
    EXPECT_TRUE(Has(texts[0], "fill=\"#ffff00\"")) << texts[0];
    // Text keeps its whole coordinate and is not moved by half a pixel as lines are.
    EXPECT_TRUE(Has(texts[0], "x=\"5\"")) << texts[0];
    EXPECT_TRUE(Has(texts[0],
                    ">4 \xC2\xB5"
                    "A &lt;&amp;&gt;</text>"))
        << texts[0];
    DeleteMetaFile(metafile);
}

TEST(MetafileSvg, PlotKeepsItsTextsAlignedAndItsBackgrounds) {
    const HMETAFILE metafile = Record(metafile_test::DrawPlot, 380, 200);
    const std::string svg = metafile::MetafileToSvg(metafile, 380, 200);
    const auto texts = Elements(svg, "text");
    // Two labels, seven tick numbers and the "  h".
    ASSERT_EQ(texts.size(), 10u) << svg;
    // Opaque texts: each on a black background polygon.
    EXPECT_EQ(Elements(svg, "polygon").size(), 10u);
    // Without xml:space the leading blanks would be dropped and the h would move to the left.
    EXPECT_TRUE(Has(svg, "xml:space=\"preserve\">  h</text>")) << svg;
    // The trace is one polyline of 361 points.
    bool traceFound = false;
    for (const std::string& line : Elements(svg, "polyline")) {
        // Each point is written as x,y with one comma, so the commas count the points: the move
        // and 360 lines.
        traceFound = traceFound || std::count(line.begin(), line.end(), ',') == 361;
    }
    EXPECT_TRUE(traceFound) << svg;
    DeleteMetaFile(metafile);
}

// A picture that overdraws its edges, as a background filled a pixel beyond them does, and a
// short line at (10..19, 10).
void DrawBeyondTheEdges(HDC dc, int width, int height) {
    Rectangle(dc, -1, -1, width + 1, height + 1);
    MoveToEx(dc, 10, 10, nullptr);
    LineTo(dc, 20, 10);
}

TEST(MetafileExtent, TheRecordedWindowExtentIsThePicturesOwnElseWhatItDraws) {
    const HMETAFILE drawnOnly = Record(DrawBeyondTheEdges, 100, 50);
    const SIZE drawn = metafile::MetafileExtent(drawnOnly);
    // No extent was recorded, so the size comes from the drawing, which reaches past 100 by 50.
    // Only "greater" is asked, as the overhang itself does not matter.
    EXPECT_GT(drawn.cx, 100);
    EXPECT_GT(drawn.cy, 50);

    const HDC recording = CreateMetaFileA(nullptr);
    SIZE previous{};
    EXPECT_TRUE(SetWindowExtEx(recording, 100, 50, &previous));
    EXPECT_EQ(previous.cx, 1) << "MM_TEXT's extent";
    DrawBeyondTheEdges(recording, 100, 50);
    const HMETAFILE sized = CloseMetaFile(recording);
    const SIZE recorded = metafile::MetafileExtent(sized);
    EXPECT_EQ(recorded.cx, 100);
    EXPECT_EQ(recorded.cy, 50);

    // On a device the extent changes no coordinate: the replay draws as the recording did.
    MemoryBitmap replayed(100, 50);
    EXPECT_TRUE(PlayMetaFile(replayed.dc, sized));
    // LineTo leaves out its end point, so a line from 10 to 20 inks 19 but not 20. Scaling by the
    // extent would shift that border.
    EXPECT_EQ(replayed.At(19, 10), RGB(0, 0, 0)) << "the line's last pixel";
    EXPECT_EQ(replayed.At(20, 10), RGB(255, 255, 255)) << "the white stock brush";
    DeleteMetaFile(drawnOnly);
    DeleteMetaFile(sized);
}

TEST(MetafileSvg, AScalablePictureAsksForItsSizeInMillimetres) {
    const HMETAFILE metafile = Record(DrawBeyondTheEdges, 100, 50);
    // The size is in hundredths of a millimetre: 5000 by 2500 is 50 mm by 25 mm. The viewBox stays
    // in the drawing's own units, so the picture scales as a whole.
    const std::string svg = metafile::MetafileToSvg(metafile, 100, 50, SIZE{5000, 2500});
    EXPECT_TRUE(Has(svg, "width=\"50mm\" height=\"25mm\" viewBox=\"0 0 100 50\"")) << svg;
    DeleteMetaFile(metafile);
}

TEST(MetafileSvg, StaleHandleAndEmptySizeGiveNothing) {
    const HMETAFILE metafile = Record(DrawSmallPicture, 100, 50);
    // Zero, negative and overlarge sides all give an empty result, not a partial picture.
    EXPECT_EQ(metafile::MetafileToSvg(metafile, 0, 50), "");
    EXPECT_TRUE(metafile::MetafileToPng(metafile, 100, -1).empty());
    EXPECT_TRUE(metafile::MetafileToPng(metafile, 100000, 10).empty());
    DeleteMetaFile(metafile);
    // The handle is used after its deletion on purpose: it must be recognised as stale.
    EXPECT_EQ(metafile::MetafileToSvg(metafile, 100, 50), "");
    EXPECT_TRUE(metafile::MetafileToPng(metafile, 100, 50).empty());
}

// Feeds the PNG to cairo piece by piece, with offset marking how far it has read. It holds only a
// reference, so the bytes must outlive it.
struct PngReader {
    const std::vector<std::uint8_t>& bytes;
    std::size_t offset = 0;

    static cairo_status_t Read(void* closure, unsigned char* data, unsigned int length) {
        auto* reader = static_cast<PngReader*>(closure);
        // cairo wants exactly length bytes, so a shorter rest is an error. The subtraction cannot
        // wrap, because offset only moves on after this check.
        if (reader->bytes.size() - reader->offset < length) {
            return CAIRO_STATUS_READ_ERROR;
        }
        std::copy_n(reader->bytes.begin() + static_cast<std::ptrdiff_t>(reader->offset), length,
                    data);
        reader->offset += length;
        return CAIRO_STATUS_SUCCESS;
    }
};

TEST(MetafilePng, DecodesToTheSizeAndPixelsOfTheDrawing) {
    constexpr int kWidth = 380;
    constexpr int kHeight = 200;
    const HMETAFILE metafile = Record(metafile_test::DrawPlot, kWidth, kHeight);
    const std::vector<std::uint8_t> png = metafile::MetafileToPng(metafile, kWidth, kHeight);
    PngReader reader{png};
    cairo_surface_t* image = cairo_image_surface_create_from_png_stream(PngReader::Read, &reader);
    ASSERT_EQ(cairo_surface_status(image), CAIRO_STATUS_SUCCESS);
    ASSERT_EQ(cairo_image_surface_get_width(image), kWidth);
    ASSERT_EQ(cairo_image_surface_get_height(image), kHeight);

    MemoryBitmap straight(kWidth, kHeight);
    metafile_test::DrawPlot(straight.dc, kWidth, kHeight);
    const unsigned char* data = cairo_image_surface_get_data(image);
    const int stride = cairo_image_surface_get_stride(image);
    int differing = 0;
    for (int y = 0; y < kHeight; ++y) {
        // The stride counts bytes and may be larger than the pixels of a row, so it is applied
        // before the cast to 32-bit pixels.
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
        for (int x = 0; x < kWidth; ++x) {
            // cairo holds red in bits 16 to 23, a COLORREF in the lowest byte. Yellow, 0xFFFFFF00
            // here, becomes 0x0000FFFF, and the casts drop the top byte.
            const COLORREF pixel = RGB(static_cast<BYTE>(row[x] >> 16),
                                       static_cast<BYTE>(row[x] >> 8), static_cast<BYTE>(row[x]));
            // Counted instead of checked one by one, so a failure reports one number and not
            // thousands of lines.
            differing += pixel != straight.At(x, y) ? 1 : 0;
        }
    }
    EXPECT_EQ(differing, 0);
    // The pixel data belongs to the image, so this has to wait until the comparison is over.
    cairo_surface_destroy(image);
    DeleteMetaFile(metafile);
}

}  // namespace
