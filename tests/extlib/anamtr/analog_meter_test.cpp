// The meter library loaded through the platform's loader: its ordinal-5 entry, the
// "AnalogMeter" class while it is loaded, and the face showing the values it is sent.
#include <gtest/gtest.h>

#include <string>

#include "harness/message_log.h"
#include "harness/session.h"
#include "win/gdi.h"
#include "win/kernel.h"
#include "win/user.h"

namespace {

using namespace win;

constexpr int kWidth = 160;
constexpr int kHeight = 130;
constexpr COLORREF kNeedle = RGB(200, 0, 0);
constexpr COLORREF kLamp = RGB(255, 0, 0);
constexpr COLORREF kDial = RGB(250, 248, 236);
const char* const kScale =
    "\xB5"
    "A;0;;;;;1000;;;;;2000";

using InitialiseEntry = LONG_PTR (*)(HWND, DWORD, DWORD, DWORD);

HMODULE LoadMeterLibrary() {
    return LoadLibraryA((std::string(QUORVEL_ANAMTR_FOLDER) + "/ANAMTR.DLL").c_str());
}

bool MeterClassExists() {
    WNDCLASSA description{};
    return GetClassInfoA(nullptr, "AnalogMeter", &description) != 0;
}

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
        SendMessageA(meter, WM_USER + 1, 0, MAKELPARAM(0, 2000));
    }
    void TearDown() override {
        DestroyWindow(parent);
        harness::ClearLog();
        FreeLibrary(library);
    }

    void Show(int value) {
        SendMessageA(meter, WM_USER, static_cast<WPARAM>(static_cast<UINT>(value)), 0);
        session.Pump();
    }

    int Count(COLORREF colour, int fromX, int toX, int fromY, int toY) const {
        int count = 0;
        for (int y = fromY; y < toY; ++y) {
            for (int x = fromX; x < toX; ++x) {
                count += harness::Session::PixelAt(meter, {x, y}) == colour ? 1 : 0;
            }
        }
        return count;
    }
    int NeedleLeft() const { return Count(kNeedle, 0, kWidth / 2 - 3, 0, kHeight); }
    int NeedleRight() const { return Count(kNeedle, kWidth / 2 + 3, kWidth, 0, kHeight); }
    int NeedleMiddle() const { return Count(kNeedle, kWidth / 2 - 2, kWidth / 2 + 2, 0, kHeight); }
    int LampLeft() const { return Count(kLamp, 0, kWidth / 4, kHeight * 3 / 4, kHeight); }
    int LampRight() const { return Count(kLamp, kWidth * 3 / 4, kWidth, kHeight * 3 / 4, kHeight); }

    harness::Session session;
    HMODULE library = nullptr;
    HWND parent = nullptr;
    HWND meter = nullptr;
};

TEST(AnalogMeterLibrary, TheClassLivesWhileTheLibraryIsLoadedAndOrdinalFiveInitialises) {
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
    EXPECT_EQ(LampLeft() + LampRight(), 0);
}

TEST_F(AnalogMeter, OutOfRangeValuesStopAtTheEndAndLightTheirLamp) {
    Show(5000);
    EXPECT_GT(NeedleRight(), 20);
    EXPECT_GT(LampRight(), 4);
    EXPECT_EQ(LampLeft(), 0);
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
    SendMessageA(meter, WM_USER + 1, 0, MAKELPARAM(0, 10));
    session.Pump();
    EXPECT_GT(NeedleRight(), 20);  // 10 is now the full scale
    EXPECT_EQ(harness::Session::TextOf(meter),
              "\xB5"
              "A;0;;2;;4;;6;;8;;10");
}

TEST_F(AnalogMeter, AnUnchangedValueCostsNoPaint) {
    Show(700);
    EXPECT_FALSE(GetUpdateRect(meter, nullptr, FALSE));
    SendMessageA(meter, WM_USER, 700, 0);
    EXPECT_FALSE(GetUpdateRect(meter, nullptr, FALSE));
    SendMessageA(meter, WM_USER, 701, 0);
    EXPECT_TRUE(GetUpdateRect(meter, nullptr, FALSE));
}

}  // namespace
