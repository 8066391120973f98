// Buttons: clicks by mouse and space bar, automatic and program-checked boxes and radio buttons,
// owner-drawn states, dialog codes and styles, and the exact pixels of the Windows 95 look.
#include <vector>

#include "control_fixture.h"

namespace controls_test {

namespace {

using harness::Answer;
using harness::Session;

// The tests compare pixels for equality, so these have to be the exact colours that the controls
// draw with.
constexpr COLORREF kFace = RGB(192, 192, 192);
constexpr COLORREF kShadow = RGB(128, 128, 128);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

TEST_F(ControlTest, AMouseClickCountsOnlyWhenReleasedOverTheButton) {
    struct Case {
        POINT release;
        std::vector<Notification> heard;
    };
    // The rectangles give edges, so {10, 10, 85, 33} makes a button 75 wide and 23 high. A release
    // at x = 30 is inside it, one at x = 130 is not.
    const Case cases[] = {
        {{30, 10}, {{1, BN_CLICKED}}},
        {{130, 10}, {}},
    };
    for (const Case& test : cases) {
        const HWND button = Make("Button", "OK", BS_PUSHBUTTON, {10, 10, 85, 33}, 1);
        Pump();
        // Drops what was recorded while the button was made and first painted, so that the list
        // below holds the click alone.
        Clear();
        Session::PressMouse(button, POINT{10, 10});
        Pump();
        // The capture sends the later mouse messages to the button even when the pointer has left
        // it; without it a release outside would go unheard and the button would stay pushed.
        EXPECT_EQ(GetCapture(), button);
        EXPECT_EQ(GetFocus(), button);
        EXPECT_NE(SendMessageA(button, BM_GETSTATE, 0, 0) & BST_PUSHED, 0);
        Session::MoveMouse(button, test.release);
        Session::ReleaseMouse(button, test.release);
        Pump();
        EXPECT_EQ(GetCapture(), nullptr);
        EXPECT_EQ(SendMessageA(button, BM_GETSTATE, 0, 0) & BST_PUSHED, 0);
        EXPECT_EQ(Notifications(), test.heard);
        DestroyWindow(button);
    }
}

TEST_F(ControlTest, TheSpaceBarPushesTheButtonAndReleasingItClicks) {
    const HWND button = Make("Button", "OK", BS_PUSHBUTTON, {10, 10, 85, 33}, 1);
    SetFocus(button);
    Pump();
    Clear();
    Session::KeyDown(VK_SPACE);
    Pump();
    // Compared whole and not by one bit: pushed and focused, with no check state mixed in.
    EXPECT_EQ(SendMessageA(button, BM_GETSTATE, 0, 0), BST_PUSHED | BST_FOCUS);
    EXPECT_TRUE(Notifications().empty());
    Session::KeyUp(VK_SPACE);
    Pump();
    EXPECT_EQ(Notifications(), (std::vector<Notification>{{1, BN_CLICKED}}));
    // Sent and not posted, so the click is done on return and needs no Pump. The list was not
    // cleared, hence two in all.
    SendMessageA(button, BM_CLICK, 0, 0);
    EXPECT_EQ(Notifications().size(), 2u);
}

TEST_F(ControlTest, AutomaticButtonsCheckThemselvesAndTheOthersWaitForTheProgram) {
    struct Case {
        DWORD style;
        std::vector<LRESULT> afterEachClick;
    };
    // The check expected after each click in turn. The two kinds without AUTO stay unchecked, the
    // three-state box goes round and ends unchecked, and an automatic radio button stays checked
    // when clicked again.
    const Case cases[] = {
        {BS_CHECKBOX, {BST_UNCHECKED, BST_UNCHECKED}},
        {BS_AUTOCHECKBOX, {BST_CHECKED, BST_UNCHECKED}},
        {BS_AUTO3STATE, {BST_CHECKED, BST_INDETERMINATE, BST_UNCHECKED}},
        {BS_RADIOBUTTON, {BST_UNCHECKED}},
        {BS_AUTORADIOBUTTON, {BST_CHECKED, BST_CHECKED}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.style);
        const HWND button = Make("Button", "Option", test.style, {10, 10, 110, 30}, 2);
        Pump();
        Clear();
        for (const LRESULT expected : test.afterEachClick) {
            Session::Click(button, POINT{5, 10});
            Pump();
            EXPECT_EQ(SendMessageA(button, BM_GETCHECK, 0, 0), expected);
        }
        // Every click is told to the parent, also when it leaves the check as it was; the kinds
        // that don't check themselves depend on that.
        EXPECT_EQ(Notifications().size(), test.afterEachClick.size());
        // Whatever its kind, the program may always set the check.
        SendMessageA(button, BM_SETCHECK, BST_CHECKED, 0);
        EXPECT_EQ(SendMessageA(button, BM_GETCHECK, 0, 0), BST_CHECKED);
        DestroyWindow(button);
    }
}

TEST_F(ControlTest, AnAutomaticRadioButtonUnchecksTheAutomaticOnesOfItsGroupOnly) {
    const HWND first = Make("Button", "1", BS_AUTORADIOBUTTON | WS_GROUP, {10, 10, 90, 30}, 1);
    const HWND second = Make("Button", "2", BS_AUTORADIOBUTTON, {10, 30, 90, 50}, 2);
    const HWND manual = Make("Button", "3", BS_RADIOBUTTON, {10, 50, 90, 70}, 3);
    const HWND otherGroup = Make("Button", "4", BS_AUTORADIOBUTTON | WS_GROUP, {10, 70, 90, 90}, 4);
    // Checks everything but the second button, so that any check lost later must come from the
    // click. WS_GROUP begins a group, which puts the first three in one and the fourth in the
    // next.
    for (const HWND button : {first, manual, otherGroup}) {
        SendMessageA(button, BM_SETCHECK, BST_CHECKED, 0);
    }
    Pump();
    Session::Click(second, POINT{5, 10});
    Pump();
    EXPECT_EQ(SendMessageA(first, BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_EQ(SendMessageA(second, BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(SendMessageA(manual, BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(SendMessageA(otherGroup, BM_GETCHECK, 0, 0), BST_CHECKED);
}

TEST_F(ControlTest, AnOwnerDrawnButtonTellsItsStatesInDrawItem) {
    std::vector<DRAWITEMSTRUCT> drawn;
    Answer(parent, WM_DRAWITEM, [&](HWND, WPARAM id, LPARAM item) {
        // Copies the structure, since the pointer is good only while the message is handled. The
        // device context in the copy is compared with null later and not drawn on.
        drawn.push_back(*reinterpret_cast<const DRAWITEMSTRUCT*>(item));
        EXPECT_EQ(id, 9u);
        return LRESULT{TRUE};
    });
    const HWND button = Make("Button", "Yes", BS_OWNERDRAW | WS_TABSTOP, {10, 10, 74, 50}, 9);
    Pump();
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].CtlType, ODT_BUTTON);
    EXPECT_EQ(drawn[0].CtlID, 9u);
    EXPECT_EQ(drawn[0].hwndItem, button);
    EXPECT_NE(drawn[0].hDC, nullptr);
    // The item's rectangle is in the button's own coordinates: {10, 10, 74, 50} in the parent
    // becomes 64 by 40 from 0, 0.
    const RECT whole{0, 0, 64, 40};
    EXPECT_TRUE(EqualRect(&drawn[0].rcItem, &whole));
    struct Step {
        UINT action;
        UINT state;
    };
    // Hands over the steps drawn since the last call and empties the record, so each check below
    // sees the effect of one action alone.
    auto steps = [&] {
        std::vector<Step> seen;
        for (const DRAWITEMSTRUCT& item : drawn) {
            seen.push_back(Step{item.itemAction, item.itemState});
        }
        drawn.clear();
        return seen;
    };
    // The sizes are compared first because std::equal is given no end for the second range and
    // would read past a shorter one.
    auto same = [](const std::vector<Step>& seen, const std::vector<Step>& wanted) {
        return seen.size() == wanted.size() &&
               std::equal(seen.begin(), seen.end(), wanted.begin(), [](Step a, Step b) {
                   return a.action == b.action && a.state == b.state;
               });
    };
    drawn.clear();
    Session::PressMouse(button, POINT{5, 5});
    Pump();
    // The focus comes first with the press, then the pushed state.
    EXPECT_TRUE(same(steps(), {{ODA_FOCUS, ODS_FOCUS}, {ODA_SELECT, ODS_SELECTED | ODS_FOCUS}}));
    Session::ReleaseMouse(button, POINT{5, 5});
    Pump();
    EXPECT_TRUE(same(steps(), {{ODA_SELECT, ODS_FOCUS}}));
    SetFocus(parent);
    // No Pump here: losing the focus is drawn within SetFocus itself, while disabling the button
    // below is painted as a whole once messages are handled.
    EXPECT_TRUE(same(steps(), {{ODA_FOCUS, 0}}));
    EnableWindow(button, FALSE);
    Pump();
    EXPECT_TRUE(same(steps(), {{ODA_DRAWENTIRE, ODS_DISABLED}}));
}

TEST_F(ControlTest, ButtonsAnswerTheDialogManagerWithTheirKind) {
    struct Case {
        DWORD style;
        LRESULT code;
    };
    const Case cases[] = {
        {BS_PUSHBUTTON, DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON},
        {BS_DEFPUSHBUTTON, DLGC_BUTTON | DLGC_DEFPUSHBUTTON},
        {BS_CHECKBOX, DLGC_BUTTON},
        {BS_AUTORADIOBUTTON, DLGC_BUTTON | DLGC_RADIOBUTTON},
        {BS_RADIOBUTTON, DLGC_BUTTON | DLGC_RADIOBUTTON},
        {BS_GROUPBOX, DLGC_STATIC},
        {BS_OWNERDRAW, DLGC_BUTTON},
    };
    for (const Case& test : cases) {
        const HWND button = Make("Button", "b", test.style, {10, 10, 60, 30});
        EXPECT_EQ(SendMessageA(button, WM_GETDLGCODE, 0, 0), test.code) << test.style;
        DestroyWindow(button);
    }
    // Moving the default changes the kind alone.
    const HWND button =
        Make("Button", "b", BS_PUSHBUTTON | WS_TABSTOP | BS_NOTIFY, {10, 10, 60, 30});
    SendMessageA(button, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
    // Masks the style down to the kind and the two styles given at creation, to show that
    // BM_SETSTYLE swapped the kind and kept the others.
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(button, GWL_STYLE)) &
                  (BS_TYPEMASK | WS_TABSTOP | BS_NOTIFY),
              BS_DEFPUSHBUTTON | WS_TABSTOP | BS_NOTIFY);
    EXPECT_EQ(SendMessageA(button, WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_DEFPUSHBUTTON);
}

TEST_F(ControlTest, APushButtonHasTheWindows95EdgesInEachState) {
    struct Case {
        DWORD style;
        bool pushed;
        COLORREF rings[3];  // the top-left pixel of the outer, middle and inner ring
        COLORREF bottomRight[2];
    };
    // The default button has a black frame outside, which moves the raised edge one pixel inwards:
    // white is found in ring 2 instead of ring 1, and the two last pixels at the bottom right are
    // both black.
    const Case cases[] = {
        {BS_PUSHBUTTON, false, {kFace, kWhite, kFace}, {kBlack, kShadow}},
        {BS_DEFPUSHBUTTON, false, {kBlack, kFace, kWhite}, {kBlack, kBlack}},
        {BS_PUSHBUTTON, true, {kBlack, kShadow, kFace}, {kBlack, kShadow}},
    };
    for (const Case& test : cases) {
        // Gives each case its own number, since the style alone is the same for the raised and the
        // pushed button.
        SCOPED_TRACE(test.style * 2 + (test.pushed ? 1 : 0));
        const HWND button = Make("Button", "", test.style, {10, 10, 85, 33});
        // Sets the pushed look without mouse or capture, so nothing has to be released before the
        // button is destroyed.
        SendMessageA(button, BM_SETSTATE, test.pushed, 0);
        Pump();
        for (int ring = 0; ring < 3; ++ring) {
            EXPECT_EQ(Pixel(button, ring, ring), test.rings[ring]) << ring;
            // The same ring again along the top edge, so that a corner pixel alone cannot pass for
            // the whole line.
            EXPECT_EQ(Pixel(button, 30, ring), test.rings[ring]) << ring;
        }
        // The button is 75 by 23, so its last pixel is 74, 22 and the next one inwards 73, 21.
        EXPECT_EQ(Pixel(button, 74, 22), test.bottomRight[0]);
        EXPECT_EQ(Pixel(button, 73, 21), test.bottomRight[1]);
        EXPECT_EQ(Pixel(button, 30, 12), kFace);
        DestroyWindow(button);
    }
}

TEST_F(ControlTest, TheFocusRectangleAndTheCheckMarkArePixelExact) {
    const HWND button = Make("Button", "", BS_PUSHBUTTON, {10, 10, 85, 33});
    SetFocus(button);
    Pump();
    // A dotted line four pixels in: inverted face, then face.
    const COLORREF inverted = RGB(63, 63, 63);
    // Dots fall where x + y is even: 4, 4 and 6, 4 are inverted, 5, 4 is not. The inverted face is
    // 255 - 192 = 63. The far corner 70, 18 lies four pixels in from the last pixel, 74, 22.
    EXPECT_EQ(Pixel(button, 4, 4), inverted);
    EXPECT_EQ(Pixel(button, 5, 4), kFace);
    EXPECT_EQ(Pixel(button, 6, 4), inverted);
    EXPECT_EQ(Pixel(button, 4, 6), inverted);
    EXPECT_EQ(Pixel(button, 70, 18), inverted);
    EXPECT_EQ(Pixel(button, 3, 3), kFace);
    SetFocus(parent);
    Pump();
    EXPECT_EQ(Pixel(button, 4, 4), kFace);

    const HWND box = Make("Button", "", BS_AUTOCHECKBOX, {10, 50, 110, 63});
    Pump();
    // The box: a sunken edge around a white inside, then the tick.
    EXPECT_EQ(Pixel(box, 0, 0), kShadow);
    EXPECT_EQ(Pixel(box, 1, 1), kBlack);
    EXPECT_EQ(Pixel(box, 12, 12), kWhite);
    EXPECT_EQ(Pixel(box, 11, 11), kFace);
    EXPECT_EQ(Pixel(box, 5, 7), kWhite);
    SendMessageA(box, BM_SETCHECK, BST_CHECKED, 0);
    Pump();
    // The tick is three pixels tall in each column; these are the top and bottom pixels of columns
    // 3, 5 and 9. The white pixels checked after the loop lie just outside it.
    const POINT tick[] = {{3, 5}, {3, 7}, {5, 7}, {5, 9}, {9, 3}, {9, 5}};
    for (const POINT point : tick) {
        EXPECT_EQ(Pixel(box, point.x, point.y), kBlack) << point.x << "," << point.y;
    }
    EXPECT_EQ(Pixel(box, 9, 8), kWhite);
    EXPECT_EQ(Pixel(box, 3, 4), kWhite);
}

TEST_F(ControlTest, ButtonsPaintInTheColoursTheirParentGives) {
    const HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    const HBRUSH green = CreateSolidBrush(RGB(0, 255, 0));
    // The push button asks its parent with this message and the check box with WM_CTLCOLORSTATIC,
    // so two different brushes show which question each one asked.
    Answer(parent, WM_CTLCOLORBTN,
           [&](HWND, WPARAM, LPARAM) { return reinterpret_cast<LRESULT>(red); });
    Answer(parent, WM_CTLCOLORSTATIC,
           [&](HWND, WPARAM, LPARAM) { return reinterpret_cast<LRESULT>(green); });
    const HWND push = Make("Button", "", BS_PUSHBUTTON, {10, 10, 85, 33});
    const HWND check = Make("Button", "", BS_CHECKBOX, {10, 50, 110, 70});
    Pump();
    EXPECT_EQ(Pixel(push, 30, 12), RGB(255, 0, 0));
    EXPECT_EQ(Pixel(check, 60, 10), RGB(0, 255, 0));
    // The buttons go before the brushes they paint with, so that no painting can use a deleted
    // brush.
    DestroyWindow(push);
    DestroyWindow(check);
    DeleteObject(red);
    DeleteObject(green);
}

}  // namespace

}  // namespace controls_test
