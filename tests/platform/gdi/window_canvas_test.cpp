// Window canvases record what is drawn and rasterise it later: the pixels must be those of
// drawing straight onto a bitmap, however many paints the recording has folded together.
#include "gdi/window_canvas.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <string>
#include <vector>

#include "memory_bitmap.h"
#include "win/gdi.h"

namespace {

using gdi_test::MemoryBitmap;
using win::gdi::WindowCanvas;
using namespace win;

// Compares what a WindowCanvas shows with the same drawing made directly on a MemoryBitmap, and
// checks the life of the contexts it hands out. Paint supplies a varied picture for both targets,
// and ExpectSamePixels compares them pixel by pixel, shifted by the context's origin. Drawing uses
// coordinates relative to that origin, whereas clips, ReadPixel and TakeDrawnAreas use canvas
// coordinates. Other tests cover drawn areas, resizing, handles that outlive their context, and
// saving as PNG.
constexpr int kWidth = 120;
constexpr int kHeight = 90;

// One paint that uses every kind of operation: an opaque erase, shapes with pens and brushes,
// dashed lines, a pattern, texts in two modes and a transfer from another bitmap.
void Paint(HDC dc, int step) {
    const RECT all{0, 0, kWidth, kHeight};
    FillRect(dc, &all, reinterpret_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    HPEN green = CreatePen(PS_SOLID, 1, RGB(0, 255, 0));
    HPEN dashed = CreatePen(PS_DOT, 1, RGB(255, 255, 0));
    HPEN wide = CreatePen(PS_SOLID, 3, RGB(0, 128, 255));
    HBRUSH red = CreateSolidBrush(RGB(200, 0, 0));
    std::uint32_t tilePixels[64];
    // Eight is not a multiple of three, so the white pixels shift by one column per row: 0, 3, 6
    // in the first and 1, 4, 7 in the second. A pattern laid at the wrong offset therefore shows.
    for (int i = 0; i < 64; ++i) {
        tilePixels[i] = (i % 3 == 0) ? 0x00FFFFFF : 0x00808080;
    }
    HBITMAP tile = CreateBitmap(8, 8, 1, 32, tilePixels);
    HBRUSH pattern = CreatePatternBrush(tile);
    HFONT font =
        CreateFontA(-13, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Times New Roman");

    HGDIOBJ oldPen = SelectObject(dc, green);
    HGDIOBJ oldBrush = SelectObject(dc, red);
    HGDIOBJ oldFont = SelectObject(dc, font);
    Rectangle(dc, 5, 5, 40, 30);
    SelectObject(dc, pattern);
    Ellipse(dc, 45, 5, 80, 30);
    SelectObject(dc, dashed);
    MoveToEx(dc, 0, 35, nullptr);
    // The far end moves with step between y 35 and 41, so paints of different steps can be told
    // apart.
    LineTo(dc, kWidth, 35 + step % 7);
    SelectObject(dc, wide);
    const POINT triangle[] = {{85, 5}, {115, 5}, {100, 30}};
    Polygon(dc, triangle, 3);
    SelectObject(dc, green);
    MoveToEx(dc, 0, 80, nullptr);
    for (int x = 0; x < kWidth; ++x) {
        // Draws a sawtooth of many short joined segments between y 51 and 80. With step 1 it
        // climbs 4 pixels per column: x = 7 gives 80 - 28 = 52, and x = 8 wraps to 80 - 2 = 78.
        LineTo(dc, x, 80 - (x * (step + 3)) % 30);
    }
    SetTextColor(dc, RGB(255, 255, 0));
    SetBkColor(dc, RGB(0, 0, 128));
    // The literal is split because A is a hex digit and would otherwise be read as part of the
    // \xB5 escape. The length of 12 counts that escape as one byte.
    TextOutA(dc, 5, 40,
             "T0 = 12.3 \xB5"
             "A",
             12);
    SetBkMode(dc, TRANSPARENT);
    SetTextAlign(dc, TA_RIGHT | TA_BASELINE);
    TextOutA(dc, 115, 60, "-60 min", 7);
    // This bitmap is gone when the function returns, before the canvas is read, so a recorded
    // transfer has to keep the pixels it needs.
    MemoryBitmap source(10, 10, RGB(10, 200, 30));
    SetPixel(source.dc, 2, 2, RGB(255, 0, 255));
    BitBlt(dc, 100, 65, 10, 10, source.dc, 0, 0, SRCCOPY);
    // Doubles the width and halves the height, so both stretching and shrinking are compared.
    StretchBlt(dc, 80, 65, 20, 5, source.dc, 0, 0, 10, 10, SRCCOPY);

    // The old objects go back in first, because a pen or brush that is still selected cannot be
    // deleted. Deletion comes before the canvas is read, so the recording cannot lean on these
    // handles later.
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldFont);
    SetTextAlign(dc, TA_LEFT | TA_TOP);
    SetBkMode(dc, OPAQUE);
    for (HGDIOBJ object : {reinterpret_cast<HGDIOBJ>(green), reinterpret_cast<HGDIOBJ>(dashed),
                           reinterpret_cast<HGDIOBJ>(wide), reinterpret_cast<HGDIOBJ>(red),
                           reinterpret_cast<HGDIOBJ>(tile), reinterpret_cast<HGDIOBJ>(pattern),
                           reinterpret_cast<HGDIOBJ>(font)}) {
        EXPECT_TRUE(DeleteObject(object));
    }
}

void ExpectSamePixels(WindowCanvas& canvas, POINT origin, const MemoryBitmap& direct) {
    int differing = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            COLORREF recorded = 0;
            // A failed assertion leaves only this helper; the calling test carries on.
            ASSERT_TRUE(canvas.ReadPixel(x + origin.x, y + origin.y, &recorded));
            // Differences are counted so that a mismatch gives one failure instead of thousands.
            differing += recorded != direct.At(x, y) ? 1 : 0;
        }
    }
    EXPECT_EQ(differing, 0);
}

TEST(WindowCanvas, RecordedPaintGivesThePixelsOfDrawingOnABitmap) {
    MemoryBitmap direct(kWidth, kHeight);
    Paint(direct.dc, 1);

    WindowCanvas canvas(kWidth + 30, kHeight + 40);
    const POINT origin{10, 25};
    // The origin maps the context's (0, 0) to canvas pixel (10, 25), and the clip is given in
    // canvas coordinates.
    HDC dc = canvas.OpenDC(origin, {origin.x, origin.y, origin.x + kWidth, origin.y + kHeight});
    ASSERT_NE(dc, nullptr);
    Paint(dc, 1);
    canvas.CloseDC(dc);
    ExpectSamePixels(canvas, origin, direct);

    COLORREF outside = 0;
    ASSERT_TRUE(canvas.ReadPixel(5, 5, &outside));
    EXPECT_EQ(outside, RGB(255, 255, 255));  // the clip kept the paint in its area
    // Valid columns end at kWidth + 29, so reading one further must fail.
    EXPECT_FALSE(canvas.ReadPixel(kWidth + 30, 0, &outside));
}

// The list drops what each erase hides (display_list_test.cpp): the pixels must not show it.
TEST(WindowCanvas, RepaintsOverAnEraseGiveThePixelsOfTheLastPaint) {
    WindowCanvas canvas(kWidth + 20, kHeight + 20);
    const POINT origin{10, 10};
    const RECT client{origin.x, origin.y, origin.x + kWidth, origin.y + kHeight};
    // The frame around the client area, drawn once and never covered.
    HDC frame = canvas.OpenDC({0, 0}, {0, 0, kWidth + 20, kHeight + 20});
    // The default pen and brush give a black outline and a white inside, which the last checks
    // look for.
    Rectangle(frame, 0, 0, kWidth + 20, kHeight + 20);
    canvas.CloseDC(frame);

    // Paint starts by filling the whole client area, so each round hides the one before and only
    // step 199 may remain visible.
    for (int step = 0; step < 200; ++step) {
        HDC dc = canvas.OpenDC(origin, client);
        Paint(dc, step);
        canvas.CloseDC(dc);
    }
    MemoryBitmap direct(kWidth, kHeight);
    Paint(direct.dc, 199);
    ExpectSamePixels(canvas, origin, direct);
    COLORREF corner = 0;
    canvas.ReadPixel(0, 0, &corner);
    EXPECT_EQ(corner, RGB(0, 0, 0));  // the frame's outline survived
    COLORREF inside = 0;
    // This point lies between the frame's outline and the client area, which starts at 10, so it
    // keeps the frame's white fill.
    canvas.ReadPixel(5, 5, &inside);
    EXPECT_EQ(inside, RGB(255, 255, 255));
}

// What the screen must be shown again after paints: every pixel they changed lies in the areas
// the canvas tells, and a patch far from the drawing does not.
TEST(WindowCanvas, TellsThePartsDrawnOnSinceItWasLastAsked) {
    WindowCanvas canvas(200, 150);
    const POINT origin{4, 23};
    const RECT client{4, 23, 196, 146};
    auto inside = [](const std::vector<RECT>& areas, int x, int y) {
        return std::any_of(areas.begin(), areas.end(), [&](const RECT& area) {
            return x >= area.left && x < area.right && y >= area.top && y < area.bottom;
        });
    };
    HDC dc = canvas.OpenDC(origin, client);
    canvas.CloseDC(dc);
    EXPECT_TRUE(canvas.TakeDrawnAreas().empty()) << "a context that drew nothing";

    dc = canvas.OpenDC(origin, client);
    // On the canvas this becomes {14, 33, 64, 47}, so (14, 33) and (63, 46) are its first and last
    // pixels.
    const RECT label{10, 10, 60, 24};
    FillRect(dc, &label, reinterpret_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
    // Shifted by the origin this reaches to (264, 183), but the clip cuts it at (196, 146),
    // leaving (195, 145) as the last pixel drawn.
    const RECT pastTheClip{180, 110, 260, 160};
    FillRect(dc, &pastTheClip, reinterpret_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
    MoveToEx(dc, 20, 90, nullptr);
    LineTo(dc, 40, 100);
    LineTo(dc, 60, 80);
    canvas.CloseDC(dc);
    // Taking the areas also empties them, which the final check relies on.
    const std::vector<RECT> areas = canvas.TakeDrawnAreas();
    struct Pixel {
        int x;
        int y;
        bool drawn;
    };
    for (const Pixel& pixel :
         {Pixel{14, 33, true}, Pixel{63, 46, true}, Pixel{184, 133, true}, Pixel{195, 145, true},
          Pixel{24, 113, true}, Pixel{44, 123, true}, Pixel{63, 104, true}, Pixel{120, 60, false},
          Pixel{196, 146, false}, Pixel{2, 2, false}}) {
        EXPECT_EQ(inside(areas, pixel.x, pixel.y), pixel.drawn) << pixel.x << "," << pixel.y;
    }
    EXPECT_TRUE(canvas.TakeDrawnAreas().empty()) << "asked again with nothing drawn since";
}

TEST(WindowCanvas, ReadingThroughTheContextSeesWhatWasDrawn) {
    WindowCanvas canvas(40, 40);
    HDC dc = canvas.OpenDC({5, 5}, {5, 5, 35, 35});
    // The drawing calls are followed by reads on the same open context, so pixels must be readable
    // before CloseDC.
    EXPECT_EQ(SetPixel(dc, 2, 3, RGB(1, 2, 3)), RGB(1, 2, 3));
    EXPECT_EQ(GetPixel(dc, 2, 3), RGB(1, 2, 3));
    // Column 31 lies at canvas x 36, past the clip's right edge of 35.
    EXPECT_EQ(GetPixel(dc, 31, 0), CLR_INVALID);  // outside its clip
    MemoryBitmap copy(4, 4);
    EXPECT_TRUE(BitBlt(copy.dc, 0, 0, 4, 4, dc, 0, 0, SRCCOPY));
    EXPECT_EQ(copy.At(2, 3), RGB(1, 2, 3));
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), 96);
    EXPECT_FALSE(DeleteDC(dc));  // a window's context is closed by its canvas
    canvas.CloseDC(dc);
    // The handle value is still held here but no longer names a context, so calls on it must
    // report failure.
    EXPECT_EQ(SetPixel(dc, 2, 3, 0), CLR_INVALID);
    EXPECT_EQ(SelectObject(dc, GetStockObject(BLACK_PEN)), nullptr);
}

TEST(WindowCanvas, EndingTheCanvasEndsItsContexts) {
    HDC dc = nullptr;
    {
        WindowCanvas canvas(10, 10);
        dc = canvas.OpenDC({0, 0}, {0, 0, 10, 10});
        // OPAQUE is not zero, so this shows the context is alive; the zero read after the scope is
        // the failure value.
        EXPECT_EQ(GetBkMode(dc), OPAQUE);
    }
    EXPECT_EQ(GetBkMode(dc), 0);
    EXPECT_FALSE(LineTo(dc, 3, 3));
}

TEST(WindowCanvas, ResizeKeepsThePixelsThatStayAndWhitensTheRest) {
    WindowCanvas canvas(10, 10);
    // The clip is wider than the canvas on purpose, so the columns gained by resizing are already
    // inside it.
    HDC dc = canvas.OpenDC({0, 0}, {0, 0, 100, 100});
    const RECT all{0, 0, 10, 10};
    FillRect(dc, &all, reinterpret_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    // Grows one side and shrinks the other: the 10 by 5 corner stays black, columns 10 to 19
    // arrive white, and rows from 5 on are gone.
    canvas.Resize(20, 5);
    EXPECT_EQ(canvas.Width(), 20);
    COLORREF pixel = 0;
    ASSERT_TRUE(canvas.ReadPixel(9, 4, &pixel));
    EXPECT_EQ(pixel, RGB(0, 0, 0));
    ASSERT_TRUE(canvas.ReadPixel(15, 2, &pixel));
    EXPECT_EQ(pixel, RGB(255, 255, 255));
    EXPECT_FALSE(canvas.ReadPixel(0, 5, &pixel));
    EXPECT_EQ(SetPixel(dc, 19, 4, RGB(9, 9, 9)), RGB(9, 9, 9));  // still open, cut to the new size
    EXPECT_EQ(SetPixel(dc, 19, 5, RGB(9, 9, 9)), CLR_INVALID);
    canvas.CloseDC(dc);
}

TEST(WindowCanvas, SavesItsPictureAsPng) {
    // mkdtemp writes the final name over the X characters, so this must be a writable array.
    char folder[] = "/tmp/quorvel-canvas-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string path = std::string(folder) + "/canvas.png";
    WindowCanvas canvas(8, 6);
    HDC dc = canvas.OpenDC({0, 0}, {0, 0, 8, 6});
    SetPixel(dc, 3, 2, RGB(255, 0, 0));
    canvas.CloseDC(dc);
    ASSERT_TRUE(canvas.SavePng(path.c_str()));
    cairo_surface_t* loaded = cairo_image_surface_create_from_png(path.c_str());
    ASSERT_EQ(cairo_surface_status(loaded), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(cairo_image_surface_get_width(loaded), 8);
    // The stride is in bytes, so it is added to the byte pointer before the cast; this reaches row
    // 2.
    const auto* row = reinterpret_cast<const std::uint32_t*>(
        cairo_image_surface_get_data(loaded) + 2 * cairo_image_surface_get_stride(loaded));
    // Cairo keeps red in bits 16 to 23, unlike COLORREF, which has it in the low byte. The mask
    // drops the top byte.
    EXPECT_EQ(row[3] & 0xFFFFFF, 0xFF0000u);
    cairo_surface_destroy(loaded);
    EXPECT_FALSE(canvas.SavePng((std::string(folder) + "/missing/x.png").c_str()));
    // The file goes first because rmdir removes only an empty folder.
    std::remove(path.c_str());
    rmdir(folder);
}

}  // namespace

namespace {

// What a canvas tells it drew on covers every segment of a line that LineTo calls extend, also
// when the line goes on after the area was taken; nothing drawn since, nothing told.
TEST(WindowCanvas, TheAreaDrawnOnCoversALineExtendedSegmentBySegment) {
    WindowCanvas canvas(kWidth, kHeight);
    const RECT whole{0, 0, kWidth, kHeight};
    HDC dc = canvas.OpenDC({0, 0}, whole);
    HPEN green = CreatePen(PS_SOLID, 1, RGB(0, 255, 0));
    const HGDIOBJ old = SelectObject(dc, green);
    const POINT points[] = {{10, 50}, {20, 10}, {60, 70}, {30, 85}};
    MoveToEx(dc, points[0].x, points[0].y, nullptr);
    // Stops before the last point, which is kept for a segment drawn after the areas are taken.
    for (std::size_t i = 1; i < 3; ++i) {
        LineTo(dc, points[i].x, points[i].y);
    }
    const auto covers = [](const std::vector<RECT>& areas, POINT from, POINT to) {
        return std::any_of(areas.begin(), areas.end(), [&](const RECT& area) {
            // One area must hold the whole segment. Right and bottom are exclusive, so they must
            // exceed the largest coordinate: the first segment needs right above 20 and bottom
            // above 50.
            return area.left <= std::min(from.x, to.x) && area.top <= std::min(from.y, to.y) &&
                   area.right > std::max(from.x, to.x) && area.bottom > std::max(from.y, to.y);
        });
    };
    const std::vector<RECT> first = canvas.TakeDrawnAreas();
    EXPECT_TRUE(covers(first, points[0], points[1]));
    EXPECT_TRUE(covers(first, points[1], points[2]));
    EXPECT_TRUE(canvas.TakeDrawnAreas().empty()) << "nothing drawn since";
    // Continues from (60, 70), where the earlier line stopped, so the new area must reach back to
    // that point although it was drawn before the take.
    LineTo(dc, points[3].x, points[3].y);
    EXPECT_TRUE(covers(canvas.TakeDrawnAreas(), points[2], points[3]));
    SelectObject(dc, old);
    DeleteObject(green);
    canvas.CloseDC(dc);
}

}  // namespace
