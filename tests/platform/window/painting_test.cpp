// Update regions, WM_PAINT and WM_ERASEBKGND, and what reaches a window's canvas.
#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <array>
#include <cstdint>

#include "harness/message_log.h"
#include "harness/session.h"
#include "temp_folder.h"
#include "window/update_region.h"

namespace {

using namespace win;
using harness::Answer;
using harness::CodesAmong;
using harness::MakeLogWindow;

// Drives windows through a harness session and checks painting from three sides: the update region
// that GetUpdateRect reports, the messages the log recorded, and the pixels left in a window's
// canvas. Window tests usually pump once to get the first paint over, damage a known part, clear
// the log and pump again, so that what they read comes from that damage alone. The log is shared
// between tests, so the fixture clears it before and after each one. The count of filled regions
// is tested on the region class directly, with no session.
class Painting : public testing::Test {
  protected:
    void SetUp() override { harness::ClearLog(); }
    void TearDown() override { harness::ClearLog(); }

    harness::Session session;
};

TEST_F(Painting, AShownWindowIsErasedWithItsClassBrushAndPaintedOnceTheQueueIsEmpty) {
    const HWND window =
        MakeLogWindow("Paint", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {10, 10, 210, 110});
    const HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    // The window is already shown, yet red still reaches it, because the erase waits for the pump
    // further down.
    SetClassLongPtrA(window, GCLP_HBRBACKGROUND, reinterpret_cast<LONG_PTR>(red));
    RECT update{};
    // FALSE asks for the rectangle without erasing, so WM_ERASEBKGND is still to come when the
    // paint runs.
    ASSERT_TRUE(GetUpdateRect(window, &update, FALSE));
    RECT client{};
    GetClientRect(window, &client);
    EXPECT_TRUE(EqualRect(&update, &client));

    // What showing the window damaged is presented; what the paint draws comes after.
    session.Display().Present();
    // Posted after the damage exists, yet expected first in the log: WM_PAINT is made up only when
    // no posted message is left.
    PostMessageA(window, WM_USER, 0, 0);
    harness::ClearLog();
    session.Pump();
    // The erase is logged after WM_PAINT because BeginPaint sends it from within the handling of
    // that message.
    EXPECT_EQ(CodesAmong(window, {WM_USER, WM_PAINT, WM_ERASEBKGND}),
              (std::vector<UINT>{WM_USER, WM_PAINT, WM_ERASEBKGND}));
    EXPECT_FALSE(GetUpdateRect(window, nullptr, FALSE));
    EXPECT_EQ(harness::Session::PixelAt(window, {0, 0}), RGB(255, 0, 0));
    // Right and bottom lie just outside the client rectangle, so its last pixel is one less in
    // both directions.
    EXPECT_EQ(harness::Session::PixelAt(window, {client.right - 1, client.bottom - 1}),
              RGB(255, 0, 0));
    session.Display().Present();
    RECT frame{};
    GetWindowRect(window, &frame);
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    // The presented areas are compared in window coordinates, so the client rectangle moves by the
    // distance from the window's corner to its client origin.
    RECT clientInWindow = client;
    OffsetRect(&clientInWindow, origin.x - frame.left, origin.y - frame.top);
    const std::vector<RECT>& presented = session.Display().Windows().at(window).presented;
    // An area covers the client rectangle exactly when their intersection is the client rectangle
    // itself. One area has to do so alone; several that cover it only together do not pass.
    EXPECT_TRUE(std::any_of(presented.begin(), presented.end(), [&](const RECT& area) {
        RECT both{};
        return IntersectRect(&both, &area, &clientInWindow) != FALSE &&
               EqualRect(&both, &clientInWindow) != FALSE;
    }));
    // Class data outlasts the window, so the brush leaves the class before its handle is deleted.
    SetClassLongPtrA(window, GCLP_HBRBACKGROUND, 0);
    DeleteObject(red);
}

// The queue trusts this count to skip the search for a window to paint, so every way a region
// fills, empties, is copied or goes away must keep it.
TEST(UpdateRegionCount, FollowsEveryRegionThatFillsOrEmpties) {
    using window::UpdateRegion;
    // The count is shared by every region in the process, so each check is relative to the value
    // found here.
    const int before = UpdateRegion::NonEmptyCount();
    {
        UpdateRegion region;
        region.Add(RECT{50, 50, 60, 60}, 40, 40, false);  // wholly outside the client area
        EXPECT_EQ(UpdateRegion::NonEmptyCount(), before);
        // Only now does something lie inside the 40 by 40 client area, so the region goes from
        // empty to filled and the count rises by one.
        region.Add(RECT{0, 0, 10, 10}, 40, 40, false);
        region.Add(RECT{5, 5, 20, 20}, 40, 40, true);  // a second rectangle is no second region
        EXPECT_EQ(UpdateRegion::NonEmptyCount(), before + 1);

        UpdateRegion copy(region);
        EXPECT_EQ(UpdateRegion::NonEmptyCount(), before + 2);
        UpdateRegion assigned;
        // The target was empty until now, so the count goes from 2 to 3: region, copy and
        // assigned.
        assigned = copy;
        EXPECT_EQ(UpdateRegion::NonEmptyCount(), before + 3);
        // Overwriting a filled region with an empty one takes it off the count, 3 back to 2; the
        // temporary was never filled and changes nothing as it dies.
        assigned = UpdateRegion{};
        EXPECT_EQ(UpdateRegion::NonEmptyCount(), before + 2);

        // The second rectangle reaches down to 20, so its rows from 10 on survive this cut and the
        // copy still counts. The next cut covers both rectangles whole and empties it.
        copy.Subtract(RECT{0, 0, 20, 10});  // cuts a band off, leaves the rest
        EXPECT_EQ(UpdateRegion::NonEmptyCount(), before + 2);
        copy.Subtract(RECT{0, 0, 20, 20});
        EXPECT_EQ(UpdateRegion::NonEmptyCount(), before + 1);

        // The copy lifts the count to 2 for a moment; clipping it to a client area of no size
        // empties it again.
        UpdateRegion clipped(region);
        clipped.ClipTo(0, 0);
        EXPECT_EQ(UpdateRegion::NonEmptyCount(), before + 1);
        // region itself is still filled and leaves the count as it goes out of scope
    }
    EXPECT_EQ(UpdateRegion::NonEmptyCount(), before);
}

TEST_F(Painting, BeginPaintValidatesAndClipsToTheUpdateRectangle) {
    const HWND window = MakeLogWindow("Clip", WS_POPUP | WS_VISIBLE, {0, 0, 100, 100});
    // Uses up the paint owed for the first showing. Without this the whole client area would still
    // be in the update region, and rcPaint would not equal corner.
    session.Pump();
    const RECT corner{10, 10, 20, 20};
    InvalidateRect(window, &corner, FALSE);
    harness::ClearLog();
    // Declared outside the handler so that the checks after the pump can read what BeginPaint
    // filled in. The handler holds it by reference, so it has to outlive the pump.
    PAINTSTRUCT paint{};
    Answer(window, WM_PAINT, [&](HWND self, WPARAM, LPARAM) {
        const HDC dc = BeginPaint(self, &paint);
        // The fill reaches over the whole client area, so a pixel that stays white outside corner
        // shows the context's clipping at work.
        const RECT everything{0, 0, 100, 100};
        FillRect(dc, &everything, reinterpret_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        EndPaint(self, &paint);
        return LRESULT{0};
    });
    session.Pump();
    EXPECT_TRUE(EqualRect(&paint.rcPaint, &corner));
    EXPECT_FALSE(paint.fErase);
    EXPECT_TRUE(CodesAmong(window, {WM_ERASEBKGND}).empty());  // not asked to erase
    // The corner covers 10 to 19 in both directions: 15, 15 is inside, 25, 15 is past its right
    // edge and 9, 9 lies just before its first pixel.
    EXPECT_EQ(harness::Session::PixelAt(window, {15, 15}), RGB(0, 0, 0));
    EXPECT_EQ(harness::Session::PixelAt(window, {25, 15}), RGB(255, 255, 255));
    EXPECT_EQ(harness::Session::PixelAt(window, {9, 9}), RGB(255, 255, 255));
}

TEST_F(Painting, ValidateRectTrimsOrEmptiesTheRegionAndUpdateWindowPaintsAtOnce) {
    const HWND window = MakeLogWindow("Valid", WS_POPUP | WS_VISIBLE, {0, 0, 100, 100});
    session.Pump();
    const RECT band{0, 0, 100, 30};
    const RECT rest{0, 30, 100, 100};
    InvalidateRect(window, nullptr, TRUE);
    // The band spans the full width, so one rectangle remains, from row 30 down. GetUpdateRect
    // gives a bounding rectangle, which is exact here for that reason.
    ValidateRect(window, &band);
    RECT update{};
    ASSERT_TRUE(GetUpdateRect(window, &update, FALSE));
    EXPECT_TRUE(EqualRect(&update, &rest));
    harness::ClearLog();
    // WM_PAINT goes straight to the window procedure, so the log holds it with no pump in between.
    UpdateWindow(window);
    EXPECT_EQ(CodesAmong(window, {WM_PAINT}), (std::vector<UINT>{WM_PAINT}));
    EXPECT_FALSE(GetUpdateRect(window, nullptr, FALSE));
    UpdateWindow(window);  // nothing left: no paint
    // The log was not cleared since the first UpdateWindow, so a paint from the second call would
    // make this 2.
    EXPECT_EQ(CodesAmong(window, {WM_PAINT}).size(), 1u);
}

TEST_F(Painting, AParentsInvalidationRepaintsTheChildrenItCoversAfterIt) {
    const HWND parent =
        MakeLogWindow("Parent", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, {0, 0, 200, 200});
    const HWND inside = MakeLogWindow("", WS_CHILD | WS_VISIBLE, {10, 10, 60, 60}, parent, 1);
    const HWND outside = MakeLogWindow("", WS_CHILD | WS_VISIBLE, {150, 150, 190, 190}, parent, 2);
    session.Pump();
    // This meets the child at 10 to 60 and misses the one that starts at 150, so only one child
    // shares the damage.
    const RECT topLeft{0, 0, 100, 100};
    InvalidateRect(parent, &topLeft, TRUE);
    harness::ClearLog();
    session.Pump();
    // The order between windows matters here, so the test walks the log itself; CodesAmong looks
    // at one window at a time.
    std::vector<HWND> painted;
    for (const auto& logged : harness::Log()) {
        if (logged.message == WM_PAINT) {
            painted.push_back(logged.window);
        }
    }
    // Comparing the full list checks three things at once: the parent comes first, the far child
    // is absent, and neither of the others paints twice.
    EXPECT_EQ(painted, (std::vector<HWND>{parent, inside}));
    (void)outside;
}

TEST_F(Painting, ResizingRepaintsAllOfARedrawingClassAndOnlyTheNewStripsOfAnother) {
    WNDCLASSA description{};
    // With these styles a change of width or height invalidates the whole client area, not just
    // what was uncovered.
    description.style = CS_HREDRAW | CS_VREDRAW;
    description.lpfnWndProc = DefWindowProcA;
    description.lpszClassName = "Redrawing";
    ASSERT_NE(RegisterClassA(&description), 0);
    const HWND redrawing = CreateWindowExA(0, "Redrawing", "", WS_POPUP | WS_VISIBLE, 0, 0, 100,
                                           100, nullptr, nullptr, nullptr, nullptr);
    const HWND plain = MakeLogWindow("Plain", WS_POPUP | WS_VISIBLE, {0, 0, 100, 100});
    session.Pump();
    // Only the width grows, from 100 to 150. The plain window keeps its old pixels and owes the
    // strip from 100 to 150; the redrawing one owes all 150 by 100.
    for (const HWND window : {redrawing, plain}) {
        SetWindowPos(window, nullptr, 0, 0, 150, 100, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // No pump comes between the resize and these checks, as it would paint both windows and empty
    // the regions under test.
    RECT update{};
    ASSERT_TRUE(GetUpdateRect(redrawing, &update, FALSE));
    // EqualRect takes a pointer; the array supplies one to a temporary, which lives until the end
    // of the full expression.
    EXPECT_TRUE(EqualRect(&update, std::array<RECT, 1>{RECT{0, 0, 150, 100}}.data()));
    ASSERT_TRUE(GetUpdateRect(plain, &update, FALSE));
    EXPECT_TRUE(EqualRect(&update, std::array<RECT, 1>{RECT{100, 0, 150, 100}}.data()));
    // A class cannot be unregistered while a window of it exists, so the window goes first.
    DestroyWindow(redrawing);
    EXPECT_TRUE(UnregisterClassA("Redrawing", nullptr));
}

TEST_F(Painting, HiddenWindowsAreNotPaintedUntilShown) {
    const HWND window = MakeLogWindow("Hidden", WS_POPUP, {0, 0, 50, 50});
    InvalidateRect(window, nullptr, TRUE);
    harness::ClearLog();
    session.Pump();
    EXPECT_TRUE(CodesAmong(window, {WM_PAINT}).empty());
    // One WM_PAINT answers both the earlier invalidation and the showing, since damage gathers in
    // the region and is not queued piece by piece.
    ShowWindow(window, SW_SHOWNA);
    session.Pump();
    EXPECT_EQ(CodesAmong(window, {WM_PAINT}).size(), 1u);
}

TEST_F(Painting, ContextsOfChildWindowsDrawAtTheirClientOriginInTheTopLevelCanvas) {
    const HWND parent = MakeLogWindow("Canvas", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {0, 0, 300, 200});
    const HWND child = MakeLogWindow("", WS_CHILD | WS_VISIBLE, {20, 30, 60, 70}, parent, 1);
    session.Pump();
    const HDC dc = GetDC(child);
    ASSERT_NE(dc, nullptr);
    // Larger than the child on all four sides, so the clipping has to hold at each edge.
    const RECT whole{-100, -100, 500, 500};
    FillRect(dc, &whole, reinterpret_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    // A context can be released once: the first call gives 1, and the second, with the same
    // handle, gives 0.
    EXPECT_EQ(ReleaseDC(child, dc), 1);
    EXPECT_EQ(ReleaseDC(child, dc), 0);
    // Only the child's client area took the fill.
    EXPECT_EQ(harness::Session::PixelAt(parent, {20, 30}), RGB(0, 0, 0));
    // The child covers 20 to 59 across and 30 to 69 down, so this is its last pixel, and columns
    // 60 and 19 are the first ones beside it.
    EXPECT_EQ(harness::Session::PixelAt(parent, {59, 69}), RGB(0, 0, 0));
    EXPECT_EQ(harness::Session::PixelAt(parent, {60, 30}), RGB(255, 255, 255));
    EXPECT_EQ(harness::Session::PixelAt(parent, {19, 30}), RGB(255, 255, 255));
    EXPECT_EQ(harness::Session::PixelAt(child, {0, 0}), RGB(0, 0, 0));
}

TEST_F(Painting, TheChildrenOfAMinimisedWindowAreNotPaintedUntilItIsRestored) {
    const HWND window =
        MakeLogWindow("Parent", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {50, 50, 350, 250});
    const HWND child = MakeLogWindow("", WS_CHILD | WS_VISIBLE, {0, 0, 200, 100}, window, 5);
    const HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    // The handler draws with red each time the child paints, so the brush is deleted only after
    // the windows are destroyed.
    Answer(child, WM_PAINT, [&](HWND self, WPARAM, LPARAM) -> LRESULT {
        PAINTSTRUCT paint{};
        const HDC dc = BeginPaint(self, &paint);
        FillRect(dc, &paint.rcPaint, red);
        EndPaint(self, &paint);
        return 0;
    });
    session.Pump();
    ASSERT_EQ(harness::Session::PixelAt(window, {5, 5}), RGB(255, 0, 0));

    SendMessageA(window, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    // Leaves damage waiting on the child while its parent is an icon, so the pump has something it
    // must pass over.
    InvalidateRect(child, nullptr, TRUE);
    // Empties the records only. The handler set for the child's WM_PAINT is still needed, as the
    // restore below expects it to fill red again.
    harness::Log().clear();
    session.Pump();
    ASSERT_TRUE(IsIconic(window));
    // IsWindowVisible still says yes further down, so visibility alone cannot decide who gets a
    // paint; a minimised ancestor has to rule it out too.
    EXPECT_TRUE(CodesAmong(child, {WM_PAINT}).empty());
    EXPECT_NE(harness::Session::PixelAt(window, {5, 5}), RGB(255, 0, 0));
    EXPECT_TRUE(IsWindowVisible(child));  // still visible by its styles

    SendMessageA(window, WM_SYSCOMMAND, SC_RESTORE, 0);
    session.Pump();
    EXPECT_FALSE(CodesAmong(child, {WM_PAINT}).empty());
    EXPECT_EQ(harness::Session::PixelAt(window, {5, 5}), RGB(255, 0, 0));
    DestroyWindow(window);
    DeleteObject(red);
}

}  // namespace

TEST_F(Painting, AWindowsPictureSavedAsPngHoldsItsPixels) {
    const HWND window = MakeLogWindow("Saved", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {10, 10, 110, 90});
    const HBRUSH green = CreateSolidBrush(RGB(0, 160, 0));
    SetClassLongPtrA(window, GCLP_HBRBACKGROUND, reinterpret_cast<LONG_PTR>(green));
    session.Pump();
    const quorvel::testing::TempFolder folder;
    const std::string path = folder.File("window.png");
    ASSERT_TRUE(harness::Session::SavePng(window, path));
    cairo_surface_t* saved = cairo_image_surface_create_from_png(path.c_str());
    // Cairo reports a failed load through the status of the surface it returns, not through a null
    // pointer.
    ASSERT_EQ(cairo_surface_status(saved), CAIRO_STATUS_SUCCESS);
    RECT frame{};
    GetWindowRect(window, &frame);
    // The picture has the size of the whole window, frame included, so client positions need the
    // offset worked out below.
    EXPECT_EQ(cairo_image_surface_get_width(saved), frame.right - frame.left);
    EXPECT_EQ(cairo_image_surface_get_height(saved), frame.bottom - frame.top);
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    const int x = origin.x - frame.left + 5;
    const int y = origin.y - frame.top + 5;
    // Rows lie a stride apart, counted in bytes, so the row offset is added before the cast to
    // 32-bit pixels.
    const auto* row = reinterpret_cast<const std::uint32_t*>(
        cairo_image_surface_get_data(saved) + y * cairo_image_surface_get_stride(saved));
    // Blue is in the lowest byte, then green, then red. A green of 160 is 0xA0, hence 0x00A000;
    // the mask drops the top byte, which holds no colour.
    EXPECT_EQ(row[x] & 0xFFFFFF, 0x00A000u) << "the client area's brush";
    cairo_surface_destroy(saved);
    // The number names no window, and saving has to report that as a failure.
    EXPECT_FALSE(harness::Session::SavePng(reinterpret_cast<HWND>(std::uintptr_t{42}), path));
    SetClassLongPtrA(window, GCLP_HBRBACKGROUND, 0);
    DeleteObject(green);
}
