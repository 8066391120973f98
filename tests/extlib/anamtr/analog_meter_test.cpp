// The meter library loaded into the process: the "AnalogMeter" class exists while it is loaded,
// and the face shows the values it is sent.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <functional>

#include "harness/message_log.h"
#include "harness/session.h"
#include "win/gdi.h"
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

class AnalogMeter : public testing::Test {
  protected:
    void SetUp() override {
        library = dlopen(QUORVEL_ANAMTR_LIBRARY, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(library, nullptr) << dlerror();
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
        if (library != nullptr) {
            dlclose(library);
        }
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
    void* library = nullptr;
    HWND parent = nullptr;
    HWND meter = nullptr;
};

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
