// AmpMeter on the real meter of the meter library, in the analog meter dialog's template: the
// needle follows the values sent through the control.
#include <gtest/gtest.h>

#include <string>

#include "../dialog/dialog_fixture.h"
#include "toolkit/controls/amp_meter.h"
#include "toolkit/dialog/modeless_dialog.h"
#include "win/kernel.h"

namespace {

using namespace win;
using harness::Session;
using toolkit::Dialog;

// Pixels are compared with this colour exactly; a shade beside it does not count as needle.
constexpr COLORREF kNeedle = RGB(200, 0, 0);

class MeterDialog : public toolkit::ModelessDialog {
  public:
    MeterDialog() : ModelessDialog(8008, static_cast<Dialog*>(nullptr)) { Show(); }
    ~MeterDialog() override { Close(); }
};

class AmpMeterOnTheMeter : public toolkit_test::DialogTest {
  protected:
    // Loaded before the test body makes its dialog and freed after that dialog is closed, so the
    // library's code is present as long as the meter window exists.
    AmpMeterOnTheMeter()
        : library(LoadLibraryA((std::string(QUORVEL_ANAMTR_FOLDER) + "/ANAMTR.DLL").c_str())) {}
    ~AmpMeterOnTheMeter() override { FreeLibrary(library); }

    // Needle pixels left and right of the meter's middle.
    std::pair<int, int> Needle(HWND meter) {
        // Paints still waiting must be done before the pixels are read.
        session.Pump();
        RECT client{};
        GetClientRect(meter, &client);
        const int middle = client.right / 2;
        std::pair<int, int> counts{0, 0};
        for (int y = 0; y < client.bottom; ++y) {
            for (int x = 0; x < client.right; ++x) {
                if (Session::PixelAt(meter, POINT{x, y}) != kNeedle) {
                    continue;
                }
                // Five columns around the middle count for neither side. In a client area 100 wide
                // the middle is 50, so columns 48 to 52 are passed over.
                counts.first += x < middle - 2 ? 1 : 0;
                counts.second += x > middle + 2 ? 1 : 0;
            }
        }
        return counts;
    }

    HMODULE library;
};

TEST_F(AmpMeterOnTheMeter, TheNeedleFollowsTheValuesOverTheRangeSent) {
    // Follows the 16-bit convention in which a handle of 32 or less is an error code.
    ASSERT_GT(reinterpret_cast<UINT_PTR>(library), 32u);
    MeterDialog dialog;
    ASSERT_NE(dialog.GetWindowHandle(), nullptr);
    const HWND meter = GetDlgItem(dialog.GetWindowHandle(), 3000);
    ASSERT_NE(meter, nullptr);
    toolkit::AmpMeter control(3000, dialog);
    control.SetText(
        "\xB5"
        "A;0;;;;;50;;;;;100");
    control.SetRange(0, 100);
    // On a range of 0 to 100, 5 puts the needle well left of the middle and 95 well right, so each
    // reading must leave the other side empty.
    control.SetValue(5);
    const auto low = Needle(meter);
    EXPECT_GT(low.first, 5);
    EXPECT_EQ(low.second, 0);
    control.SetValue(95);
    const auto high = Needle(meter);
    EXPECT_EQ(high.first, 0);
    EXPECT_GT(high.second, 5);
    // Moving the needle must leave the scale text as it was sent.
    EXPECT_EQ(Session::TextOf(meter),
              "\xB5"
              "A;0;;;;;50;;;;;100");
}

}  // namespace
