// The meter library loaded through the platform's loader: its ordinal-5 entry, the
// "AnalogMeter" class while it is loaded, and the face showing the values it is sent.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "extlib/anamtr/meter_face.h"
#include "harness/message_log.h"
#include "harness/session.h"
#include "win/gdi.h"
#include "win/kernel.h"
#include "win/user.h"

namespace {

using namespace win;

// The test coordinates below are all client coordinates of a meter this size, so changing it moves
// the counting regions and thresholds too.
constexpr int kWidth = 160;
constexpr int kHeight = 130;
constexpr COLORREF kNeedle = RGB(200, 0, 0);
constexpr COLORREF kLamp = RGB(255, 0, 0);
constexpr COLORREF kDial = RGB(250, 248, 236);
// Semicolons split this into the unit and then one field for each of the eleven marks, 0 to 10. An
// empty field leaves its mark unlabelled, so here only marks 0, 5 and 10 carry text. The literal
// is broken after \xB5 because the A would otherwise be read as another hex digit.
const char* const kScale =
    "\xB5"
    "A;0;;;;;1000;;;;;2000";

using InitialiseEntry = LONG_PTR (*)(HWND, DWORD, DWORD, DWORD);

// The caller owns the handle and pairs it with FreeLibrary. Failure isn't checked here: callers
// test for a value above 32, since LoadLibrary's smaller results are error codes.
HMODULE LoadMeterLibrary() {
    return LoadLibraryA((std::string(QUORVEL_ANAMTR_FOLDER) + "/ANAMTR.DLL").c_str());
}

bool MeterClassExists() {
    WNDCLASSA description{};
    return GetClassInfoA(nullptr, "AnalogMeter", &description) != 0;
}

// Gives each test a fresh library, a visible parent and one meter ranged 0 to 2000. The library
// comes first because the window class exists only while it is loaded.
class AnalogMeter : public testing::Test {
  protected:
    void SetUp() override {
        library = LoadMeterLibrary();
        ASSERT_GT(reinterpret_cast<UINT_PTR>(library), 32u);
        parent = harness::MakeLogWindow("Meter", WS_POPUP | WS_VISIBLE, {0, 0, 300, 300});
        meter = CreateWindowExA(0, "AnalogMeter", kScale, WS_CHILD | WS_VISIBLE | 0x800B, 10, 10,
                                kWidth, kHeight, parent, reinterpret_cast<HMENU>(3000), nullptr,
                                nullptr);
        ASSERT_NE(meter, nullptr);
        // The range travels in one LPARAM: low word the bottom of the scale, high word the top.
        SendMessageA(meter, WM_USER + 1, 0, MAKELPARAM(0, 2000));
    }
    void TearDown() override {
        // Destroying the parent takes the meter with it. This has to precede FreeLibrary, because
        // the meter's window class belongs to the library.
        DestroyWindow(parent);
        harness::ClearLog();
        FreeLibrary(library);
    }

    void Show(int value) {
        // Going through UINT turns -5 into 0xFFFFFFFB without sign extension to a wider WPARAM.
        // The message only marks the face for painting; Pump lets the paint happen, so pixels read
        // afterwards are current.
        SendMessageA(meter, WM_USER, static_cast<WPARAM>(static_cast<UINT>(value)), 0);
        session.Pump();
    }

    // Ranges are half open, and only exact colour matches count.
    int Count(COLORREF colour, int fromX, int toX, int fromY, int toY) const {
        int count = 0;
        for (int y = fromY; y < toY; ++y) {
            for (int x = fromX; x < toX; ++x) {
                count += harness::Session::PixelAt(meter, {x, y}) == colour ? 1 : 0;
            }
        }
        return count;
    }
    // With a width of 160 the left region is columns 0 to 76, the middle 78 to 81 and the right 83
    // to 159. The gaps at 77 and 82 keep an upright needle of some thickness out of both sides.
    int NeedleLeft() const { return Count(kNeedle, 0, kWidth / 2 - 3, 0, kHeight); }
    int NeedleRight() const { return Count(kNeedle, kWidth / 2 + 3, kWidth, 0, kHeight); }
    int NeedleMiddle() const { return Count(kNeedle, kWidth / 2 - 2, kWidth / 2 + 2, 0, kHeight); }
    // Lamps are looked for in the bottom quarter, from row 97, in the outer 40 columns. Their red
    // of 255 differs from the needle's 200, so neither count picks up the other.
    int LampLeft() const { return Count(kLamp, 0, kWidth / 4, kHeight * 3 / 4, kHeight); }
    int LampRight() const { return Count(kLamp, kWidth * 3 / 4, kWidth, kHeight * 3 / 4, kHeight); }
    std::vector<COLORREF> Pixels() const {
        std::vector<COLORREF> pixels;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                pixels.push_back(harness::Session::PixelAt(meter, {x, y}));
            }
        }
        return pixels;
    }

    // Being a member, the session exists before SetUp makes any window and outlives TearDown.
    harness::Session session;
    HMODULE library = nullptr;
    HWND parent = nullptr;
    HWND meter = nullptr;
};

TEST(AnalogMeterLibrary, TheClassLivesWhileTheLibraryIsLoadedAndOrdinalFiveInitialises) {
    // This test uses no fixture because it must begin with the library unloaded and see the class
    // appear and vanish.
    harness::Session session;
    EXPECT_FALSE(MeterClassExists());
    const HMODULE library = LoadMeterLibrary();
    ASSERT_GT(reinterpret_cast<UINT_PTR>(library), 32u);
    EXPECT_TRUE(MeterClassExists());
    // The entry has no name; only its ordinal finds it.
    EXPECT_EQ(GetProcAddress(library, "InitialiseMeterLibrary"), nullptr);
    const FARPROC entry = GetProcAddress(library, MAKEINTRESOURCEA(5));
    ASSERT_NE(entry, nullptr);
    const HWND mainWindow = harness::MakeLogWindow("Main", WS_OVERLAPPEDWINDOW, {0, 0, 100, 100});
    // The cast must match the entry's real signature, and the pointer is good only until
    // FreeLibrary.
    EXPECT_EQ(reinterpret_cast<InitialiseEntry>(entry)(mainWindow, 0, 0, 0), 1);
    EXPECT_TRUE(MeterClassExists());
    EXPECT_TRUE(FreeLibrary(library));
    EXPECT_FALSE(MeterClassExists());
    DestroyWindow(mainWindow);
}

TEST_F(AnalogMeter, TheNeedleMovesWithTheValue) {
    Show(0);
    EXPECT_GT(NeedleLeft(), 20);
    EXPECT_EQ(NeedleRight(), 0);
    Show(1000);
    EXPECT_GT(NeedleMiddle(), 20);
    EXPECT_EQ(NeedleLeft(), 0);
    EXPECT_EQ(NeedleRight(), 0);
    Show(2000);
    EXPECT_GT(NeedleRight(), 20);
    EXPECT_EQ(NeedleLeft(), 0);
    // Full scale itself is still in range, so no lamp may be lit.
    EXPECT_EQ(LampLeft() + LampRight(), 0);
}

TEST_F(AnalogMeter, OutOfRangeValuesStopAtTheEndAndLightTheirLamp) {
    Show(5000);
    EXPECT_GT(NeedleRight(), 20);
    EXPECT_GT(LampRight(), 4);
    EXPECT_EQ(LampLeft(), 0);
    // Going straight from above to below the range also shows that the right lamp goes out again.
    Show(-5);
    EXPECT_GT(NeedleLeft(), 20);
    EXPECT_GT(LampLeft(), 4);
    EXPECT_EQ(LampRight(), 0);
}

TEST_F(AnalogMeter, TheFaceShowsTheScaleAndANewRangeMovesTheNeedle) {
    Show(10);
    // The dial is drawn with its ink: arc, marks, labels and unit.
    EXPECT_GT(Count(kDial, 0, kWidth, 0, kHeight), kWidth * kHeight / 2);
    EXPECT_GT(Count(RGB(0, 0, 0), 0, kWidth, 0, kHeight), 100);
    EXPECT_GT(NeedleLeft(), 20);
    SendMessageA(meter, WM_SETTEXT, 0,
                 reinterpret_cast<LPARAM>("\xB5"
                                          "A;0;;2;;4;;6;;8;;10"));
    // The value 10 isn't sent again: the meter keeps it, and the new range alone carries the
    // needle from 0.45 degrees off the start to full scale.
    SendMessageA(meter, WM_USER + 1, 0, MAKELPARAM(0, 10));
    session.Pump();
    EXPECT_GT(NeedleRight(), 20);  // 10 is now the full scale
    EXPECT_EQ(harness::Session::TextOf(meter),
              "\xB5"
              "A;0;;2;;4;;6;;8;;10");
}

TEST_F(AnalogMeter, AValueThatLeavesTheNeedleInPlaceCostsNoPaint) {
    // Show pumps, so the next line starts from an empty update region. Nothing is pumped after
    // that, as a paint would hide a region the later messages had marked.
    Show(700);
    EXPECT_FALSE(GetUpdateRect(meter, nullptr, FALSE));
    SendMessageA(meter, WM_USER, 700, 0);
    EXPECT_FALSE(GetUpdateRect(meter, nullptr, FALSE)) << "the same value";
    // One microampere of 2000 moves the needle by far less than a pixel on this face.
    SendMessageA(meter, WM_USER, 701, 0);
    // The step is 90 / 2000 = 0.045 degrees, about a tenth of a pixel even 130 pixels from the
    // pivot.
    EXPECT_FALSE(GetUpdateRect(meter, nullptr, FALSE)) << "a value on the same pixel";
    // This comes last because its pending region would make the checks above fail.
    SendMessageA(meter, WM_USER, 1300, 0);
    EXPECT_TRUE(GetUpdateRect(meter, nullptr, FALSE)) << "a value that moves the needle";
}

// The face after a move, painted only where the needle went, is the face a whole repaint gives.
TEST_F(AnalogMeter, AMoveRepaintsTheDialAroundTheNeedleAndNotTheWholeFace) {
    Show(700);
    const RECT client{0, 0, kWidth, kHeight};
    const anamtr::FaceLayout layout = anamtr::LayoutFor(client);
    // Every step must change the face. From 2000 to 2600 and from -40 to 0 the needle stays at its
    // end stop, and only a lamp changes.
    for (const int value : {1300, 1320, 2000, 2600, -40, 0}) {
        SCOPED_TRACE(value);
        // Sent directly and not through Show, whose Pump would empty the update region before it
        // is read.
        SendMessageA(meter, WM_USER, static_cast<WPARAM>(static_cast<UINT>(value)), 0);
        RECT area{};
        ASSERT_TRUE(GetUpdateRect(meter, &area, FALSE));
        EXPECT_LT((area.right - area.left) * (area.bottom - area.top), kWidth * kHeight);
        EXPECT_GT(area.bottom, layout.pivotY) << "the hub is repainted";
        const POINT unit{layout.pivotX, 2};
        EXPECT_FALSE(PtInRect(&area, unit)) << "the top of the face stays";
        session.Pump();
        // Needle or lamp pixels left behind by the partial paint would differ from the full
        // repaint that follows.
        const std::vector<COLORREF> moved = Pixels();
        InvalidateRect(meter, nullptr, FALSE);
        session.Pump();
        EXPECT_EQ(moved, Pixels());
    }
}

// Each pixel of the needle's colour lies on the ray from the pivot at the angle the value makes:
// from 135 degrees at the bottom of the scale over a quarter circle to 45 at full scale.
TEST_F(AnalogMeter, TheNeedleLiesAtTheAngleOfItsValue) {
    const RECT client{0, 0, kWidth, kHeight};
    const anamtr::FaceLayout layout = anamtr::LayoutFor(client);
    // The angle is 135 - 90 * value / 2000, with the value first held to the range: 500 gives 135
    // - 22.5 = 112.5, and 3500 counts as 2000.
    const struct {
        int value;
        double degrees;
    } cases[] = {{0, 135.0}, {1000, 90.0}, {2000, 45.0}, {3500, 45.0}, {-200, 135.0}, {500, 112.5}};
    for (const auto& test : cases) {
        SCOPED_TRACE(test.value);
        Show(test.value);
        const double radians = test.degrees * 3.14159265358979323846 / 180.0;
        int onRay = 0;
        int offRay = 0;
        int farOut = 0;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                if (harness::Session::PixelAt(meter, {x, y}) != kNeedle) {
                    continue;
                }
                // Distances run from the pixel's centre, hence the 0.5, and dy is flipped because
                // rows grow downwards while angles grow upwards.
                const double dx = x + 0.5 - layout.pivotX;
                const double dy = layout.pivotY - (y + 0.5);
                // Rotates the offset into the needle's frame: across is the distance from its
                // line, along the distance out from the pivot. At 90 degrees they are simply |dx|
                // and dy. A needle pointing the opposite way would pass on across alone, so along
                // is checked too.
                const double across = std::fabs(dx * std::sin(radians) - dy * std::cos(radians));
                const double along = dx * std::cos(radians) + dy * std::sin(radians);
                (across <= 2.0 && along >= -2.0 ? onRay : offRay) += 1;
                farOut += along > layout.radius * 0.8 ? 1 : 0;
            }
        }
        EXPECT_GT(onRay, layout.radius / 2);
        EXPECT_EQ(offRay, 0);
        EXPECT_GT(farOut, 0) << "the needle reaches out to the scale";
    }
}

// Ink where the description puts a label, none where it leaves the mark unlabelled.
TEST(AnalogMeterScale, TheMarksAreLabelledAsTheDescriptionSays) {
    harness::Session session;
    const HMODULE library = LoadMeterLibrary();
    ASSERT_GT(reinterpret_cast<UINT_PTR>(library), 32u);
    const HWND parent = harness::MakeLogWindow("Meter", WS_POPUP | WS_VISIBLE, {0, 0, 500, 400});
    constexpr int kBigWidth = 400;
    constexpr int kBigHeight = 300;
    const HWND meter = CreateWindowExA(0, "AnalogMeter", "", WS_CHILD | WS_VISIBLE | 0x800B, 0, 0,
                                       kBigWidth, kBigHeight, parent, nullptr, nullptr, nullptr);
    ASSERT_NE(meter, nullptr);
    const anamtr::FaceLayout layout = anamtr::LayoutFor(RECT{0, 0, kBigWidth, kBigHeight});
    const struct {
        const char* description;
        std::vector<int> labelled;
    } cases[] = {
        {"\xB5"
         "A;0;;;;;1000;;;;;2000",
         {0, 5, 10}},
        {"\xB5"
         "A;0;;20;;40;;60;;80;;100",
         {0, 2, 4, 6, 8, 10}},
        {"\xB5"
         "A;0;;;;;10;;;;;20",
         {0, 5, 10}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.description);
        SendMessageA(meter, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(test.description));
        session.Pump();
        for (int mark = 0; mark <= 10; ++mark) {
            SCOPED_TRACE(mark);
            const POINT centre = anamtr::LabelCentre(layout, mark);
            int ink = 0;
            for (int y = centre.y - 4; y <= centre.y + 4; ++y) {
                for (int x = centre.x - 6; x <= centre.x + 6; ++x) {
                    const COLORREF pixel = harness::Session::PixelAt(meter, {x, y});
                    // A pixel is ink when its channels average below 128. The dial sums to 734 and
                    // doesn't count, but needle and lamp red would, so neither may reach a label's
                    // box.
                    ink += GetRValue(pixel) + GetGValue(pixel) + GetBValue(pixel) < 384 ? 1 : 0;
                }
            }
            // The mark number is the field's position after the unit.
            const bool labelled =
                std::find(test.labelled.begin(), test.labelled.end(), mark) != test.labelled.end();
            if (labelled) {
                EXPECT_GT(ink, 3);
            } else {
                EXPECT_EQ(ink, 0);
            }
        }
    }
    DestroyWindow(parent);
    harness::ClearLog();
    FreeLibrary(library);
}

}  // namespace
