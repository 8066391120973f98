// The dialog controls: each class's operations reach its dialog item (or, in the created form,
// its own child window) and read back what the real control holds; the classes behind the
// meter, knob and colour button get exactly the messages they are promised.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../dialog/dialog_fixture.h"
#include "toolkit/controls/amp_meter.h"
#include "toolkit/controls/check_box.h"
#include "toolkit/controls/color_button.h"
#include "toolkit/controls/combo_box.h"
#include "toolkit/controls/list_box.h"
#include "toolkit/controls/push_button.h"
#include "toolkit/controls/radio_button.h"
#include "toolkit/controls/rot_knob.h"
#include "toolkit/controls/scroll_bar.h"
#include "toolkit/controls/static_text.h"
#include "toolkit/controls/string_edit.h"
#include "toolkit/dialog/modeless_dialog.h"
#include "toolkit/drawing/brush.h"
#include "toolkit/window/window.h"

namespace {

using namespace win;
using harness::Session;
using toolkit::Dialog;

// These numbers must match the items of the kControlsDialog template, since Item() looks them up
// in the dialog made from it.
constexpr int kEdit = 100;
constexpr int kLabel = 101;
constexpr int kPush = 102;
constexpr int kList = 103;
constexpr int kRadio = 104;
constexpr int kCheck = 105;
constexpr int kBar = 106;
constexpr int kCombo = 107;
constexpr int kMeter = 108;
constexpr int kKnob = 109;
constexpr int kColour = 110;

// Shown on construction and closed on destruction, so its items exist for the length of a test.
class ControlsDialog : public toolkit::ModelessDialog {
  public:
    ControlsDialog()
        : ModelessDialog(toolkit_test::kControlsDialog, static_cast<Dialog*>(nullptr)) {
        Show();
    }
    ~ControlsDialog() override { Close(); }
};

// The dialog is a member of the fixture, so it is made after the session in the base class and
// destroyed before it.
class Controls : public toolkit_test::DialogTest {
  protected:
    HWND Item(int id) const { return GetDlgItem(dialog.GetWindowHandle(), id); }
    std::string TextOf(int id) const { return Session::TextOf(Item(id)); }

    // Typing goes to the window with the focus, so the item gets it first; the pump then delivers
    // the queued keys before the caller reads the text.
    void TypeInto(int id, const std::string& keys) {
        SetFocus(Item(id));
        for (const char key : keys) {
            Session::TypeKey(key);
        }
        session.Pump();
    }

    // The messages of one code the stand-in item received, oldest first.
    std::vector<harness::LoggedMessage> Received(int id, UINT message) const {
        std::vector<harness::LoggedMessage> found;
        for (const harness::LoggedMessage& logged : harness::Log()) {
            // The log holds messages of other windows too, so both the window and the code must
            // match.
            if (logged.window == Item(id) && logged.message == message) {
                found.push_back(logged);
            }
        }
        return found;
    }

    // GetUpdateRect only asks whether an area is waiting to be painted. It does not validate that
    // area, so the check can be made before a pump without losing the paint.
    bool WaitsForRepaint(int id) const {
        RECT update{};
        return GetUpdateRect(Item(id), &update, FALSE) != FALSE;
    }

    ControlsDialog dialog;
};

TEST_F(Controls, StaticTextSetsAndReadsItsItemCutToTheBuffer) {
    toolkit::StaticText label(kLabel, dialog);
    EXPECT_TRUE(label.SetText("17:40:52"));
    EXPECT_EQ(TextOf(kLabel), "17:40:52");
    char buffer[30] = "";
    EXPECT_EQ(label.GetText(buffer, sizeof buffer), 8);
    EXPECT_STREQ(buffer, "17:40:52");
    char small[6] = "";
    // The result is the number of characters copied, without the terminator: a buffer of 6 takes 5
    // of the 8.
    EXPECT_EQ(label.GetText(small, sizeof small), 5);
    EXPECT_STREQ(small, "17:40");
    EXPECT_EQ(label.GetWindowHandle(), Item(kLabel));
}

// A panel writes its texts on every datagram, most of them as they were: only a text that
// changed repaints its item, and the screen is shown that item alone.
TEST_F(Controls, AStaticTextRepaintsOnlyWhenItsTextChanges) {
    toolkit::StaticText label(kLabel, dialog);
    label.SetText("17:40:52");
    // Brings the first text to the screen, so that whatever is presented later comes from the
    // calls below.
    session.Pump();
    session.Display().Present();
    const HWND window = dialog.GetWindowHandle();

    // Setting the same text still reports success, though it asks for no repaint.
    EXPECT_TRUE(label.SetText("17:40:52"));
    EXPECT_FALSE(WaitsForRepaint(kLabel));
    session.Pump();
    session.Display().Present();
    EXPECT_TRUE(session.Display().Windows().at(window).presented.empty());

    EXPECT_TRUE(label.SetText("17:40:53"));
    EXPECT_EQ(TextOf(kLabel), "17:40:53");
    EXPECT_TRUE(WaitsForRepaint(kLabel));
    session.Pump();
    session.Display().Present();
    RECT item{};
    GetWindowRect(Item(kLabel), &item);
    RECT frame{};
    GetWindowRect(window, &frame);
    // GetWindowRect gives screen coordinates, while the presented areas count from the window's
    // top left corner, so the item is moved to the same origin.
    OffsetRect(&item, -frame.left, -frame.top);
    const std::vector<RECT>& presented = session.Display().Windows().at(window).presented;
    ASSERT_FALSE(presented.empty());
    for (const RECT& area : presented) {
        RECT inItem{};
        IntersectRect(&inItem, &area, &item);
        // An area equals its intersection with the item exactly when it lies wholly inside the
        // item.
        EXPECT_TRUE(EqualRect(&inItem, &area)) << "presented " << area.left << "," << area.top
                                               << "," << area.right << "," << area.bottom;
    }
}

TEST_F(Controls, AnAttachedStringEditReplacesLimitsSelectsAndCountsOneLine) {
    toolkit::StringEdit edit(kEdit, dialog);
    edit.SetText("first");
    // In the attached form a second text replaces the first, unlike the created form, which
    // inserts at the caret.
    edit.SetText("second");
    EXPECT_EQ(TextOf(kEdit), "second");
    EXPECT_EQ(edit.GetLineCount(), 1);
    edit.SetSelection(1, 4);
    // Neither expected value is 99, so a call that left the variables alone would show.
    DWORD start = 99;
    DWORD end = 99;
    edit.GetSelection(start, end);
    EXPECT_EQ(start, 1u);
    EXPECT_EQ(end, 4u);

    edit.SetText("");
    // The limit applies to typing: of the eight keys sent next, the first five arrive.
    edit.LimitText(5);
    TypeInto(kEdit, "ABCDEFGH");  // keys without Shift
    EXPECT_EQ(TextOf(kEdit), "abcde");
    // SetFocus returns the window that had the focus before, here the field itself, because
    // TypeInto had given it the focus.
    EXPECT_EQ(edit.SetFocus(), Item(kEdit));  // had it already
    EXPECT_EQ(GetFocus(), Item(kEdit));
    // No meaning for an attached field: nothing happens.
    RECT before{};
    GetWindowRect(Item(kEdit), &before);
    edit.Resize(10, 10);
    RECT after{};
    GetWindowRect(Item(kEdit), &after);
    EXPECT_TRUE(EqualRect(&before, &after));
}

TEST_F(Controls, PushButtonEnablesDisablesFocusesAndRenames) {
    toolkit::PushButton button(kPush, dialog);
    button.Disable();
    EXPECT_FALSE(IsWindowEnabled(Item(kPush)));
    button.Enable();
    EXPECT_TRUE(IsWindowEnabled(Item(kPush)));
    button.SetFocus();
    EXPECT_EQ(GetFocus(), Item(kPush));
    button.SetText("&Print");
    char buffer[16] = "";
    // The ampersand marks the access key but remains part of the text, so the length is 6 and not
    // 5.
    EXPECT_EQ(button.GetText(buffer, sizeof buffer), 6);
    EXPECT_STREQ(buffer, "&Print");
}

TEST_F(Controls, AnAttachedListBoxAddsReadsTheSelectionAndCutsTheSelectedText) {
    toolkit::ListBox list(kList, dialog);
    EXPECT_EQ(list.AddString("First"), 0);
    EXPECT_EQ(list.AddString("Second line"), 1);
    EXPECT_EQ(list.GetSelection(), -1);
    // Filled beforehand, to show that the call empties the buffer when nothing is selected.
    char buffer[8] = "x";
    EXPECT_EQ(list.GetSelectedText(buffer, sizeof buffer), -1);
    EXPECT_STREQ(buffer, "");
    // The selection is made in the control itself, so the wrapper has to ask for it.
    SendMessageA(Item(kList), LB_SETCURSEL, 1, 0);
    EXPECT_EQ(list.GetSelection(), 1);
    // The result is the full length, 11, even though the buffer of 8 receives 7 characters and the
    // terminator.
    EXPECT_EQ(list.GetSelectedText(buffer, sizeof buffer), 11);
    EXPECT_STREQ(buffer, "Second ");  // never past the buffer
    char whole[32] = "";
    list.GetSelectedText(whole, sizeof whole);
    EXPECT_STREQ(whole, "Second line");
}

TEST_F(Controls, RadioButtonsAndCheckBoxesSetAndReadTheirCheck) {
    toolkit::RadioButton radio(kRadio, dialog);
    toolkit::CheckBox check(kCheck, dialog);
    // The two items are given opposite states, so a call that reached the wrong one would show,
    // and both changes of state are covered.
    for (const int state : {1, 0, 1}) {
        radio.SetCheck(state);
        check.SetCheck(1 - state);
        EXPECT_EQ(radio.GetCheck(), state);
        EXPECT_EQ(IsDlgButtonChecked(dialog.GetWindowHandle(), kRadio), static_cast<UINT>(state));
        EXPECT_EQ(check.GetCheck(), 1 - state);
    }
}

TEST_F(Controls, ScrollBarSetsItsRangeAndPosition) {
    toolkit::ScrollBar bar(kBar, dialog);
    // A negative lower end shows that the range is passed on with its sign.
    EXPECT_TRUE(bar.SetRange(-20, 80));
    bar.SetPosition(35);
    EXPECT_EQ(bar.GetPosition(), 35);
    int minimum = 0;
    int maximum = 0;
    // The range is read from the control directly with SB_CTL, because the item is itself a scroll
    // bar and not a window that has one.
    GetScrollRange(Item(kBar), SB_CTL, &minimum, &maximum);
    EXPECT_EQ(minimum, -20);
    EXPECT_EQ(maximum, 80);
}

TEST_F(Controls, ComboBoxFillsItsListAndWorksItsEditField) {
    toolkit::ComboBox combo(kCombo, dialog);
    // The indexes returned show that the list keeps the order of adding; a sorted list would put
    // the text starting with 100 before the one starting with 2000.
    EXPECT_EQ(combo.AddString("2000 \xB5"
                              "A"),
              0);
    EXPECT_EQ(combo.AddString("100 \xB5"
                              "A"),
              1);
    EXPECT_EQ(combo.GetCount(), 2);
    combo.SetText("Field");
    char buffer[4] = "";
    // A buffer of 4 holds 3 characters and the terminator.
    EXPECT_EQ(combo.GetText(buffer, sizeof buffer), 3);
    EXPECT_STREQ(buffer, "Fie");
    // The selection travels in the second argument alone: start low, end high.
    combo.SetEditSelection(0, MAKELPARAM(1, 4));
    DWORD start = 0;
    DWORD end = 0;
    combo.GetEditSelection(start, end);
    EXPECT_EQ(start, 1u);
    EXPECT_EQ(end, 4u);
    combo.SetText("");
    // The limit is set on an empty field, so three of the four typed keys fit.
    combo.LimitText(3);
    combo.SetFocus();
    char typed[16] = "";
    for (const char key : std::string("WXYZ")) {  // keys without Shift
        Session::TypeKey(key);
    }
    session.Pump();
    combo.GetText(typed, sizeof typed);
    EXPECT_STREQ(typed, "wxy");
}

TEST_F(Controls, AmpMeterSendsItsScaleRangeAndValue) {
    toolkit::AmpMeter meter(kMeter, dialog);
    // Drops what the item received while the dialog was made, so the counts below cover these
    // calls alone.
    harness::ClearLog();
    meter.SetText(
        "\xB5"
        "A;0;;;;;1000;;;;;2000");
    meter.SetRange(0, 2000);
    // A value below the range is sent on as it is; the wrapper does not clamp it.
    meter.SetValue(-5);
    EXPECT_EQ(TextOf(kMeter),
              "\xB5"
              "A;0;;;;;1000;;;;;2000");
    const auto range = Received(kMeter, WM_USER + 1);
    ASSERT_EQ(range.size(), 1u);
    EXPECT_EQ(range[0].wParam, 0u);
    // The range travels in one argument, the maximum in the high word and the minimum in the low
    // word.
    EXPECT_EQ(HIWORD(static_cast<UINT_PTR>(range[0].lParam)), 2000);
    EXPECT_EQ(LOWORD(static_cast<UINT_PTR>(range[0].lParam)), 0);
    const auto value = Received(kMeter, WM_USER);
    ASSERT_EQ(value.size(), 1u);
    // The message argument is unsigned, so the cast to 32 bits brings back the sign of -5.
    EXPECT_EQ(static_cast<std::int32_t>(value[0].wParam), -5);
    EXPECT_EQ(value[0].lParam, 0);
}

TEST_F(Controls, RotKnobSendsItsRangeAndValueAndReadsTheValueBack) {
    toolkit::RotKnob knob(kKnob, dialog);
    harness::ClearLog();
    // The item answers -7, while the value set below is 12; GetValue must return the answer, which
    // shows that it asks the control and does not repeat what was last set.
    harness::Answer(Item(kKnob), WM_USER + 3, [](HWND, WPARAM, LPARAM) -> LRESULT { return -7; });
    knob.SetRange(-50, 50);
    knob.SetValue(12);
    EXPECT_EQ(knob.GetValue(), -7);
    const auto range = Received(kKnob, WM_USER);
    ASSERT_EQ(range.size(), 1u);
    EXPECT_EQ(range[0].wParam, 0u);
    // The low word carries -50 as 0xFFCE, or 65486 when read unsigned, so it has to be read as a
    // signed 16-bit number.
    EXPECT_EQ(static_cast<std::int16_t>(LOWORD(static_cast<UINT_PTR>(range[0].lParam))), -50);
    EXPECT_EQ(HIWORD(static_cast<UINT_PTR>(range[0].lParam)), 50);
    const auto value = Received(kKnob, WM_USER + 2);
    ASSERT_EQ(value.size(), 1u);
    EXPECT_EQ(value[0].wParam, 12u);
    knob.SetText("Gain");
    char buffer[8] = "";
    EXPECT_EQ(knob.GetText(buffer, sizeof buffer), 4);
    EXPECT_STREQ(buffer, "Gain");
    knob.SetFocus();
    EXPECT_EQ(GetFocus(), Item(kKnob));
}

TEST_F(Controls, ColorButtonSendsColourAndBrushesAndRepaintsOnlyWhenItSays) {
    toolkit::ColorButton button(kColour, dialog);
    // Finishes the first paint, since WaitsForRepaint could otherwise report an area left over
    // from showing the dialog.
    session.Pump();
    harness::ClearLog();

    button.SetColor(255, 0, 0);
    button.SetColor(0x1FF, 0x80, 0x2A);  // each taken as 8 bits
    const auto colours = Received(kColour, WM_USER + 3);
    ASSERT_EQ(colours.size(), 2u);
    // The first argument is 1 when a colour is given; the reset further down sends 0 in its place.
    EXPECT_EQ(colours[0].wParam, 1u);
    EXPECT_EQ(colours[0].lParam, 255);
    // Red is the lowest byte: 0x1FF is cut to 0xFF, green 0x80 moves up 8 bits and blue 0x2A moves
    // up 16, which makes 0x2A80FF.
    EXPECT_EQ(colours[1].lParam, 0x2A80FF);
    EXPECT_FALSE(WaitsForRepaint(kColour));

    const toolkit::Brush first(RGB(1, 2, 3));
    const toolkit::Brush second(RGB(4, 5, 6));
    const toolkit::Brush third(RGB(7, 8, 9));
    harness::ClearLog();
    button.SetBrushes(first, second, third);
    // The three brushes go out as separate messages, in the order of the arguments.
    EXPECT_EQ(harness::CodesAmong(Item(kColour), {WM_USER + 1, WM_USER + 2, WM_USER + 6}),
              (std::vector<UINT>{WM_USER + 1, WM_USER + 2, WM_USER + 6}));
    EXPECT_EQ(Received(kColour, WM_USER + 1)[0].wParam,
              reinterpret_cast<WPARAM>(first.GetHandle()));
    EXPECT_EQ(Received(kColour, WM_USER + 2)[0].wParam,
              reinterpret_cast<WPARAM>(second.GetHandle()));
    EXPECT_EQ(Received(kColour, WM_USER + 6)[0].wParam,
              reinterpret_cast<WPARAM>(third.GetHandle()));
    EXPECT_FALSE(WaitsForRepaint(kColour));

    // One call on the button with the button messages it is expected to send, in order. Each call
    // in the table must also ask for a repaint, unlike SetColor and SetBrushes above.
    struct Reset {
        void (*act)(toolkit::ColorButton&);
        std::vector<UINT> sent;
    };
    const Reset resets[] = {
        {[](toolkit::ColorButton& b) { b.ResetColor(); }, {WM_USER + 3}},
        {[](toolkit::ColorButton& b) { b.ResetBrushes(); },
         {WM_USER + 1, WM_USER + 2, WM_USER + 6}},
        {[](toolkit::ColorButton& b) { b.SetText("Red"); }, {}},
    };
    for (const Reset& reset : resets) {
        harness::ClearLog();
        reset.act(button);
        EXPECT_EQ(harness::CodesAmong(Item(kColour),
                                      {WM_USER + 1, WM_USER + 2, WM_USER + 3, WM_USER + 6}),
                  reset.sent);
        for (const harness::LoggedMessage& sent : harness::Log()) {
            // Leaves out standard messages such as WM_SETTEXT, whose codes lie below WM_USER and
            // whose arguments need not be 0.
            if (sent.message > WM_USER) {
                EXPECT_EQ(sent.wParam, 0u);
                EXPECT_EQ(sent.lParam, 0);
            }
        }
        EXPECT_TRUE(WaitsForRepaint(kColour));
        session.Pump();
        // The pump has carried out the paint by now, so a missing erase message means that the
        // repaint was asked for without clearing the background.
        EXPECT_EQ(harness::CodesAmong(Item(kColour), {WM_ERASEBKGND}), std::vector<UINT>{});
    }
    EXPECT_EQ(TextOf(kColour), "Red");
    char buffer[8] = "";
    EXPECT_EQ(button.GetText(buffer, sizeof buffer), 3);
    button.Disable();
    EXPECT_FALSE(IsWindowEnabled(Item(kColour)));
    button.Enable();
    EXPECT_TRUE(IsWindowEnabled(Item(kColour)));
}

// The created forms, as children of a toolkit window.
class CreatedControls : public toolkit_test::DialogTest {
  protected:
    toolkit::Window parent{SW_SHOW, "Parent",           0, 0, 400, 300, nullptr,
                           nullptr, WS_OVERLAPPEDWINDOW};
};

TEST_F(CreatedControls, AStringEditInsertsAtTheCaretCountsLinesAndGoesWithItsObject) {
    auto edit = std::make_unique<toolkit::StringEdit>(300, parent, 5, 5, 200, 100, "abc");
    const HWND window = edit->GetWindowHandle();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(GetParent(window), parent.GetWindowHandle());
    EXPECT_EQ(GetDlgCtrlID(window), 300);
    EXPECT_NE(GetWindowLongA(window, GWL_STYLE) & static_cast<LONG>(ES_MULTILINE), 0);
    // Equal ends make an empty selection, which puts the caret after the third character, behind
    // "abc".
    edit->SetSelection(3, 3);
    edit->SetText("def");
    EXPECT_EQ(Session::TextOf(window), "abcdef");
    // The caret now stands after "def", so the line break goes in at the end and makes a second
    // line.
    edit->SetText("\r\nsecond");
    EXPECT_EQ(edit->GetLineCount(), 2);
    // In the created form the size does change, while an attached field ignores the same call.
    edit->Resize(120, 60);
    RECT rect{};
    GetWindowRect(window, &rect);
    EXPECT_EQ(rect.right - rect.left, 120);
    EXPECT_EQ(rect.bottom - rect.top, 60);
    // Destroying the object destroys its window as well, although the parent still exists.
    edit.reset();
    EXPECT_FALSE(IsWindow(window));
}

TEST_F(CreatedControls, APushButtonGoesWithItsObjectAStaticAndAListStay) {
    auto button = std::make_unique<toolkit::PushButton>(301, parent, 5, 5, 60, 20, "&Go");
    auto text = std::make_unique<toolkit::StaticText>(302, parent, 5, 30, 60, 20, "Label");
    auto list = std::make_unique<toolkit::ListBox>(303, parent, 5, 60, 100, 80, "");
    // Looked up by id through the parent, which also shows that the button was created as its
    // child.
    const HWND buttonWindow = GetDlgItem(parent.GetWindowHandle(), 301);
    ASSERT_NE(buttonWindow, nullptr);
    char buffer[8] = "";
    EXPECT_EQ(button->GetText(buffer, sizeof buffer), 3);
    text->SetText("Changed");
    EXPECT_EQ(Session::TextOf(text->GetWindowHandle()), "Changed");
    list->AddString("One");
    SendMessageA(list->GetWindowHandle(), LB_SETCURSEL, 0, 0);
    EXPECT_EQ(list->GetSelection(), 0);  // not read in this form
    list->SetFocus();
    EXPECT_EQ(GetFocus(), list->GetWindowHandle());

    // The handles are taken while the objects exist, because the windows are examined after the
    // objects are gone.
    const HWND textWindow = text->GetWindowHandle();
    const HWND listWindow = list->GetWindowHandle();
    button.reset();
    text.reset();
    list.reset();
    EXPECT_FALSE(IsWindow(buttonWindow));
    // The static text and the list leave their windows behind; these are children of the parent
    // and are destroyed with it.
    EXPECT_TRUE(IsWindow(textWindow));
    EXPECT_TRUE(IsWindow(listWindow));
}

TEST_F(CreatedControls, AFailedCreationLeavesAnEmptyWindowThatEveryCallLeavesAlone) {
    toolkit::Window orphan(SW_HIDE, "Orphan", 0, 0, 10, 10, nullptr, nullptr, WS_POPUP);
    DestroyWindow(orphan.GetWindowHandle());  // the parent is gone: no child can be made
    // The object itself is still built when its window cannot be, and its null handle is the sign
    // of the failure.
    auto edit = std::make_unique<toolkit::StringEdit>(300, orphan, 0, 0, 10, 10, "x");
    EXPECT_EQ(edit->GetWindowHandle(), nullptr);
    // From here on each call has no window to work on and must return without harm; a line count
    // then reads as 0.
    edit->SetText("y");
    char buffer[4] = "z";
    edit->GetText(buffer, sizeof buffer);
    EXPECT_EQ(edit->GetLineCount(), 0);
    // The destructor also has to cope with the null handle, so it is run here as part of the test.
    edit.reset();
}

}  // namespace
