// The dialogs' look on real templates: sunken panels and etched lines on exactly their items'
// pixels, the minimised icon, and owner-drawn buttons drawn by USERBTN in every state.
#include <gtest/gtest.h>

#include <vector>

#include "dialog_fixture.h"
#include "toolkit/dialog/modal_dialog.h"
#include "toolkit/dialog/modeless_dialog.h"
#include "win/gdi.h"

namespace {

using namespace win;
using harness::Session;
using toolkit::Dialog;
using toolkit::ModalDialog;
using toolkit::ModelessDialog;
using toolkit_test::DialogTest;

// Ties the window to the scope: it is shown on construction and closed on destruction, also when
// an ASSERT leaves the test early.
class OpenDialog : public ModelessDialog {
  public:
    explicit OpenDialog(int templateNumber)
        : ModelessDialog(templateNumber, static_cast<Dialog*>(nullptr)) {
        Show();
    }
    ~OpenDialog() override { Close(); }
};

class Look : public DialogTest {
  protected:
    static COLORREF Face() { return GetSysColor(COLOR_BTNFACE); }
    static COLORREF Shadow() { return GetSysColor(COLOR_BTNSHADOW); }
    static COLORREF Highlight() { return GetSysColor(COLOR_BTNHIGHLIGHT); }

    // The item's rectangle in the dialog's client area.
    static RECT ItemRect(HWND dialog, int id) {
        RECT rect{};
        GetWindowRect(GetDlgItem(dialog, id), &rect);
        // With no source window the points are taken as screen coordinates. The rectangle is
        // passed as two points, its top left and bottom right corners, so right and bottom still
        // lie one past the item's last pixel.
        MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
        return rect;
    }

    // Repaints the dialog with its items hidden, so that only the dialog's own paint shows.
    void PaintWithoutItems(HWND dialog) {
        for (HWND child = GetWindow(dialog, GW_CHILD); child != nullptr;
             child = GetWindow(child, GW_HWNDNEXT)) {
            ShowWindow(child, SW_HIDE);
        }
        // Hiding the items is not enough: the whole client area is marked for erasing and
        // repainting, and the pump lets that paint happen before a test reads pixels.
        InvalidateRect(dialog, nullptr, TRUE);
        session.Pump();
    }

    // The panel's outline on exactly the item's border: shadow top and left, highlight right
    // and bottom, face inside.
    static void ExpectPanel(HWND dialog, int id) {
        // Right and bottom are exclusive, so for an item from 10 to 110 the shadow is expected in
        // column 10 and the highlight in column 109. The probes in the middle of the edges show
        // that the lines run along them, and those one pixel further in show that the outline is
        // one pixel thick.
        const RECT r = ItemRect(dialog, id);
        const int midX = (r.left + r.right) / 2;
        const int midY = (r.top + r.bottom) / 2;
        EXPECT_EQ(Pixel(dialog, r.left, r.top), Shadow()) << id;
        EXPECT_EQ(Pixel(dialog, midX, r.top), Shadow()) << id;
        EXPECT_EQ(Pixel(dialog, r.left, midY), Shadow()) << id;
        EXPECT_EQ(Pixel(dialog, r.right - 1, midY), Highlight()) << id;
        EXPECT_EQ(Pixel(dialog, midX, r.bottom - 1), Highlight()) << id;
        EXPECT_EQ(Pixel(dialog, r.left + 1, r.top + 1), Face()) << id;
        EXPECT_EQ(Pixel(dialog, r.right - 2, r.bottom - 2), Face()) << id;
    }

    // Either colour of the background pattern will do, so a test need not know which of the two
    // falls on a given pixel.
    static bool IsPatternAt(HWND dialog, int x, int y) {
        const COLORREF pixel = Pixel(dialog, x, y);
        return pixel == RGB(192, 192, 192) || pixel == RGB(255, 255, 255);
    }
};

TEST_F(Look, TheStatusPanelsFourPanelsLandExactlyOnTheirItems) {
    OpenDialog status(8009);
    const HWND dialog = status.GetWindowHandle();
    PaintWithoutItems(dialog);
    for (int id = 1000; id <= 1003; ++id) {
        ExpectPanel(dialog, id);
    }
    // Outside the outer panel the pattern shows.
    const RECT outer = ItemRect(dialog, 1000);
    // Left - 1, right and bottom are the first pixels outside the exclusive rectangle, so a panel
    // even one pixel too large would be caught.
    EXPECT_TRUE(IsPatternAt(dialog, outer.left - 1, (outer.top + outer.bottom) / 2));
    EXPECT_TRUE(IsPatternAt(dialog, outer.right, (outer.top + outer.bottom) / 2));
    EXPECT_TRUE(IsPatternAt(dialog, (outer.left + outer.right) / 2, outer.bottom));
}

TEST_F(Look, WithTheItemsShownTheFramedPanelsKeepTheirFaceAndTheSimpleOneItsEdges) {
    OpenDialog status(8009);
    const HWND dialog = status.GetWindowHandle();
    session.Pump();
    ExpectPanel(dialog, 1000);  // an empty simple static draws nothing over it
    const RECT framed = ItemRect(dialog, 1001);
    // This item draws a frame of its own over the dialog's outline, so with the items shown its
    // corner has the frame colour where the panel alone would have the shadow.
    EXPECT_EQ(Pixel(dialog, framed.left, framed.top), GetSysColor(COLOR_WINDOWFRAME));
}

TEST_F(Look, AnItemOneDialogUnitHighIsAnEtchedLineAlongItsBottom) {
    OpenDialog confirmation(5001);
    const HWND dialog = confirmation.GetWindowHandle();
    ShowWindow(dialog, SW_SHOW);  // the template is not visible by itself
    PaintWithoutItems(dialog);
    ExpectPanel(dialog, 1000);
    const RECT line = ItemRect(dialog, 1001);
    // One vertical dialog unit is an eighth of the font's height, so the item's height in pixels
    // depends on the font and on rounding. The checks below adapt to it.
    const int height = line.bottom - line.top;
    ASSERT_GE(height, 1);
    ASSERT_LE(height, 3);
    const int midX = (line.left + line.right) / 2;
    EXPECT_EQ(Pixel(dialog, midX, line.bottom - 1), Highlight());
    // A line one pixel high has room for the highlight only. From two pixels on, the shadow lies
    // in the row directly above it.
    if (height >= 2) {
        EXPECT_EQ(Pixel(dialog, midX, line.bottom - 2), Shadow());
    }
    // Nothing outside the item: no outline above it, nothing below it.
    EXPECT_TRUE(IsPatternAt(dialog, midX, line.top - 1));
    EXPECT_TRUE(IsPatternAt(dialog, midX, line.bottom));
}

TEST_F(Look, PanelsRunFromItem1000UntilTheFirstMissingId) {
    OpenDialog gap(toolkit_test::kGapDialog);
    PaintWithoutItems(gap.GetWindowHandle());
    ExpectPanel(gap.GetWindowHandle(), 1000);
    ExpectPanel(gap.GetWindowHandle(), 1001);
    // Item 1003 exists, but the run has already ended at the missing 1002. Its corner would show
    // the shadow and the pixel inside it the face if a panel had been drawn, so both are probed.
    const RECT never = ItemRect(gap.GetWindowHandle(), 1003);
    EXPECT_TRUE(IsPatternAt(gap.GetWindowHandle(), never.left, never.top));
    EXPECT_TRUE(IsPatternAt(gap.GetWindowHandle(), never.left + 1, never.top + 1));

    // Without item 1000 the run ends before it begins, and 1001 and 1002 get no panel although
    // they follow each other.
    OpenDialog noFirst(toolkit_test::kNoFirstPanelDialog);
    PaintWithoutItems(noFirst.GetWindowHandle());
    for (const int id : {1001, 1002}) {
        const RECT r = ItemRect(noFirst.GetWindowHandle(), id);
        EXPECT_TRUE(IsPatternAt(noFirst.GetWindowHandle(), r.left, r.top)) << id;
        EXPECT_TRUE(IsPatternAt(noFirst.GetWindowHandle(), r.left + 1, r.top + 1)) << id;
    }
}

// The base constructor has already shown the window when the icon is set, which is early enough
// because the icon is drawn only once the dialog is minimised. A null handle leaves the dialog
// without an icon.
class IconDialog : public OpenDialog {
  public:
    explicit IconDialog(HICON shown) : OpenDialog(toolkit_test::kPlainDialog) {
        if (shown != nullptr) {
            SetIcon(shown);
        }
    }
};

TEST_F(Look, AMinimisedDialogShowsItsIconInsideTheRectangleOrTheRectangleAlone) {
    const HICON programIcon = LoadIconA(toolkit::Application::Instance(), MAKEINTRESOURCEA(1002));
    ASSERT_NE(programIcon, nullptr);
    for (const HICON icon : {programIcon, static_cast<HICON>(nullptr)}) {
        IconDialog dialog(icon);
        const HWND window = dialog.GetWindowHandle();
        SendMessageA(window, WM_SYSCOMMAND, SC_MINIMIZE, 0);
        session.Pump();
        ASSERT_TRUE(IsIconic(window));
        RECT client{};
        GetClientRect(window, &client);
        // The client area must be large enough for a picture that starts at (2, 2), or the counts
        // below would say nothing.
        ASSERT_GT(client.right, 4);
        int white = 0;
        int other = 0;
        for (int y = 0; y < client.bottom; ++y) {
            for (int x = 0; x < client.right; ++x) {
                (Pixel(window, x, y) == RGB(255, 255, 255) ? white : other) += 1;
            }
        }
        // One pixel in from the corner lies inside the rectangle but still outside the icon, so it
        // is white in both rounds.
        EXPECT_EQ(Pixel(window, 1, 1), RGB(255, 255, 255));
        if (icon != nullptr) {
            EXPECT_GT(other, 50);  // the icon's picture, from (2, 2) on
        } else {
            // With no icon each pixel of the client area is white, so the rectangle fills it to
            // the edges and has no outline in another colour.
            EXPECT_EQ(other, 0);
        }
        EXPECT_GT(white, 0);
    }
}

// Owner-drawn Yes and No of the quit confirmation, drawn through DrawBitmap.
class OwnerDrawn : public Look {
  protected:
    // Pixels in the label colour of an enabled button and in that of a disabled one. Which of the
    // two occurs tells the state the label was drawn in.
    struct Counts {
        int text = 0;
        int grey = 0;
    };

    static Counts Inside(HWND button) {
        RECT client{};
        GetClientRect(button, &client);
        Counts counts;
        // Three pixels are left out on each side, so that the focus frame and the raised or sunken
        // edges are not counted as part of the label.
        for (int y = 3; y < client.bottom - 3; ++y) {
            for (int x = 3; x < client.right - 3; ++x) {
                const COLORREF pixel = Session::PixelAt(button, POINT{x, y});
                counts.text += pixel == GetSysColor(COLOR_BTNTEXT) ? 1 : 0;
                counts.grey += pixel == GetSysColor(COLOR_GRAYTEXT) ? 1 : 0;
            }
        }
        return counts;
    }

    static COLORREF At(HWND button, int x, int y) { return Session::PixelAt(button, POINT{x, y}); }
};

TEST_F(OwnerDrawn, YesAndNoAreDrawnFocusedPressedAndDisabled) {
    ModalDialog confirmation(5001, static_cast<Dialog*>(nullptr));
    const COLORREF dark = GetSysColor(COLOR_3DDKSHADOW);
    // Set by the first step and read by the later ones. The steps hold references to these locals
    // and run inside Show below, while this function is still on the stack.
    HWND yes = nullptr;
    HWND no = nullptr;
    // Each step runs once the dialog's loop has drawn what the one before changed.
    WhenShown("Quorvel",
              [&](HWND dialog) {
                  yes = GetDlgItem(dialog, 6);
                  no = GetDlgItem(dialog, 7);
                  SetFocus(yes);
              })
        .Then([&] {
            EXPECT_EQ(At(yes, 1, 0), dark);        // the focus frame
            EXPECT_EQ(At(no, 1, 0), Highlight());  // raised, no frame
            EXPECT_GT(Inside(no).text, 10);
            EXPECT_NE(At(no, 0, 0), At(no, 1, 0));  // the corner shows the dialog's background
            // Only the press is sent. The button stays down until the release in the next step, so
            // its pressed look can be read in between.
            Session::PressMouse(no, POINT{6, 6});
        })
        .Then([&] {
            EXPECT_EQ(At(no, 1, 0), dark);      // pressed, and focused by the press
            EXPECT_EQ(At(no, 1, 1), Shadow());  // sunken inside the frame
            EXPECT_GT(Inside(no).text, 10);
            Session::MoveMouseOnScreen(POINT{0, 0});
            Session::ReleaseMouseOnScreen(POINT{0, 0});  // released outside: no click
        })
        .Then([&] {
            // The press left the focus on No. It moves back to Yes before No is disabled, so that
            // No is drawn without the focus frame and its top edge can be checked for the
            // highlight.
            SetFocus(yes);
            EnableWindow(no, FALSE);
        })
        .Then([&] {
            const Counts disabled = Inside(no);
            // A disabled label must be all grey: a single pixel in the normal text colour fails
            // the check.
            EXPECT_EQ(disabled.text, 0);
            EXPECT_GT(disabled.grey, 10);
            EXPECT_EQ(At(no, 1, 0), Highlight());
            // Ends the modal loop. Without it Show would not return and the test would hang.
            AltF4();
        });
    script.Start();
    // 0 is neither Yes (6) nor No (7), so closing by keyboard chooses nothing. It also confirms
    // that the press on No, released outside, was not taken as an answer.
    EXPECT_EQ(confirmation.Show(), 0);
    EXPECT_TRUE(script.Failure().empty()) << script.Failure();
}

}  // namespace
