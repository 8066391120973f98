// Dialogs: modal and modeless runs, closing once, the shared background bitmap, the dialog
// procedure's routing of scroll and knob messages, and the colours of controls.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "dialog_fixture.h"
#include "resource/module_registry.h"
#include "toolkit/controls/scroll_bar.h"
#include "toolkit/dialog/modal_dialog.h"
#include "toolkit/dialog/modeless_dialog.h"
#include "win/ctl3d.h"
#include "win/gdi.h"

namespace {

using namespace win;
using harness::Session;
using toolkit::Dialog;
using toolkit::ModalDialog;
using toolkit::ModelessDialog;
using toolkit_test::DialogTest;

// Runs real dialog windows and checks what a user or the program would see of them. Modal runs
// block inside Show, so those tests queue steps with WhenShown and start the script first; the
// steps then act on the open dialog and end it. Modeless dialogs are shown from a constructor or
// by a direct Show, after which the test sends messages to the window and reads back its state.
// The scroll bar and knob fixtures send the control's notification to the dialog, then compare the
// control's new position and the commands that RecordingModeless wrote down.
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kLightGrey = RGB(192, 192, 192);

// A modal dialog with the default handlers, which the test closes and runs again.
class PlainModal : public ModalDialog {
  public:
    // The cast gives the null argument the type Dialog*, which a bare nullptr would leave open to
    // overload resolution.
    explicit PlainModal(int templateNumber = toolkit_test::kPlainDialog)
        : ModalDialog(templateNumber, static_cast<Dialog*>(nullptr)) {}
};

// A modeless dialog that writes down its commands; shown on construction, as the program's are.
class RecordingModeless : public ModelessDialog {
  public:
    explicit RecordingModeless(int templateNumber, int lineStep = 1)
        : ModelessDialog(templateNumber, static_cast<Dialog*>(nullptr)), line(lineStep) {
        // Called from the body, when commands and line are initialised and virtual calls already
        // reach the overrides below, so a command sent while the window is being made is recorded
        // too.
        Show();
    }
    // Closes while commands and the overrides still exist; once this body has ended, a late
    // message could no longer be recorded here.
    ~RecordingModeless() override { Close(); }

    std::vector<std::pair<int, int>> commands;

  protected:
    INT_PTR OnCommand(int id, int code) override {
        commands.emplace_back(id, code);
        return 0;
    }
    void GetScrollSteps(int controlId, int& lineStep, int& pageStep) override {
        // The base fills in both steps first and the line step alone is replaced, so the page step
        // stays the default: 10, as the page cases below show.
        Dialog::GetScrollSteps(controlId, lineStep, pageStep);
        lineStep = line;
    }

  private:
    int line;
};

TEST_F(DialogTest, AltF4EndsADefaultModalDialogWithZero) {
    PlainModal dialog;
    // Registered before Show, which does not return until the dialog has ended; the step runs
    // inside that call.
    WhenShown("Plain", [](HWND) { AltF4(); });
    script.Start();
    EXPECT_EQ(dialog.Show(), 0);
    EXPECT_TRUE(script.Failure().empty()) << script.Failure();
    EXPECT_NE(dialog.GetWindowHandle(), nullptr);  // the ended dialog's handle stays
    EXPECT_FALSE(IsWindow(dialog.GetWindowHandle()));
}

// The object is run twice. In the first run two Close calls in a row must still give one ordinary
// end with result 0. That uses up the object's Close, so in the second run neither Alt+F4 nor
// Close ends the window, and the result 5 can come from the direct EndDialog alone.
TEST_F(DialogTest, AModalDialogIsEndedByCloseOnlyOnce) {
    PlainModal dialog;
    WhenShown("Plain", [&](HWND) {
        dialog.Close();
        dialog.Close();
    });
    script.Start();
    EXPECT_EQ(dialog.Show(), 0);
    // A second run can no longer be ended by Close, Alt+F4 included.
    HWND second = nullptr;
    // The first step stores the window in second, which the later steps capture by reference, so
    // that variable must live until Show has returned. The waits give a close that did take effect
    // time to show before visibility is checked.
    WhenShown("Plain",
              [&](HWND shown) {
                  second = shown;
                  AltF4();
              })
        .Wait(500)
        .Then([&] {
            EXPECT_TRUE(IsWindowVisible(second));
            dialog.Close();
        })
        .Wait(500)
        .Then([&] {
            EXPECT_TRUE(IsWindowVisible(second));
            // Goes round the dialog object to the system call, because Close has no effect in this
            // run and Show at the end would otherwise never return.
            EndDialog(second, 5);
        });
    script.Start();
    EXPECT_EQ(dialog.Show(), 5);
    EXPECT_TRUE(script.Failure().empty()) << script.Failure();
}

TEST_F(DialogTest, AModelessDialogIsDestroyedByCloseOnceAndItsObjectStays) {
    RecordingModeless dialog(toolkit_test::kPlainDialog);
    const HWND window = dialog.GetWindowHandle();
    ASSERT_TRUE(IsWindowVisible(window));
    // SendMessageA returns after the message has been handled, so the window can be checked on the
    // next line without pumping. The Close after it finds its work done and must leave the stored
    // handle as it was.
    SendMessageA(window, WM_CLOSE, 0, 0);  // the title-bar button, Alt+F4, the system menu
    EXPECT_FALSE(IsWindow(window));
    dialog.Close();
    EXPECT_EQ(dialog.GetWindowHandle(), window);
}

TEST_F(DialogTest, AModelessDialogHasOneWindowAtATimeAndNoneOutlivesTheObject) {
    // Uses ModelessDialog itself, since RecordingModeless closes in its destructor and would hide
    // what deleting an unclosed dialog does. Heap objects let the test choose the moment of
    // destruction.
    auto* dialog = new ModelessDialog(toolkit_test::kPlainDialog, static_cast<Dialog*>(nullptr));
    const INT_PTR first = dialog->Show();
    const HWND window = dialog->GetWindowHandle();
    ASSERT_TRUE(IsWindow(window));
    EXPECT_EQ(first, reinterpret_cast<INT_PTR>(window));
    EXPECT_EQ(dialog->Show(), first);  // not a second window
    delete dialog;                     // never closed
    EXPECT_FALSE(IsWindow(window));

    dialog = new ModelessDialog(toolkit_test::kPlainDialog, static_cast<Dialog*>(nullptr));
    dialog->Show();
    dialog->Close();
    dialog->Show();  // shown again: Close can no longer destroy it
    const HWND again = dialog->GetWindowHandle();
    ASSERT_TRUE(IsWindow(again));
    // The Close of the first showing was the one that counted, so this call leaves the second
    // window standing and the delete has to destroy it.
    dialog->Close();
    EXPECT_TRUE(IsWindow(again));
    delete dialog;
    EXPECT_FALSE(IsWindow(again));
    session.Pump();
}

// A dialog object makes no bitmap other than the background.
std::vector<HGDIOBJ> LiveBitmaps() {
    return Session::LiveBitmaps();
}

// The bitmap belongs to the dialog objects together, not to their windows: nothing is shown here,
// yet the count goes from before to before + 1 with the first object, stays there while either
// object lives, and returns to before with the second delete.
TEST_F(DialogTest, TheBackgroundBitmapIsLoadedByTheFirstDialogAndFreedWithTheLast) {
    const std::size_t before = LiveBitmaps().size();
    auto* first = new PlainModal;
    const std::vector<HGDIOBJ> withFirst = LiveBitmaps();
    ASSERT_EQ(withFirst.size(), before + 1);
    // Takes the newest bitmap to be the last in the list; the comparisons with withFirst likewise
    // need the order to stay the same between calls.
    const HGDIOBJ loaded = withFirst.back();
    auto* second = new PlainModal;
    EXPECT_EQ(LiveBitmaps(), withFirst) << "shared, not loaded again";
    delete first;
    EXPECT_EQ(LiveBitmaps(), withFirst);
    delete second;
    EXPECT_EQ(LiveBitmaps().size(), before);
    // GetObjectType gives 0 for a handle that no longer names a GDI object, which shows that this
    // very bitmap went and not some other.
    EXPECT_EQ(GetObjectType(loaded), 0u) << "deleted with the last dialog object";
    PlainModal next;
    EXPECT_EQ(LiveBitmaps().size(), before + 1) << "loaded again";
}

TEST_F(DialogTest, TheBackgroundIsTheDottedPatternOneWhitePixelInFour) {
    RecordingModeless dialog(toolkit_test::kNoFirstPanelDialog);
    const HWND window = dialog.GetWindowHandle();
    // Lets the window paint before its pixels are read.
    session.Pump();
    // Rows alternate from the top: plain light grey, then white at every other column.
    EXPECT_EQ(Pixel(window, 40, 100), kLightGrey);
    EXPECT_EQ(Pixel(window, 40, 101), kWhite);
    EXPECT_EQ(Pixel(window, 41, 101), kLightGrey);
    EXPECT_EQ(Pixel(window, 42, 101), kWhite);
    EXPECT_EQ(Pixel(window, 42, 102), kLightGrey);
}

TEST_F(DialogTest, WithoutTheBitmapTheBackgroundIsPlainAndAMissingTemplateShowsNothing) {
    static const resource::ResourceTable empty{nullptr, 0};
    // An empty table gives a module handle under which neither the background bitmap nor a dialog
    // template can be found.
    const HINSTANCE bare = resource::RegisterModuleResources(empty, resource::ModuleRole::Library);
    toolkit_test::TestApplication withoutResources("", 0, bare);
    const std::size_t bitmaps = LiveBitmaps().size();
    {
        // The inner block destroys both dialogs before the module is unregistered. Failure looks
        // different in the two kinds: the modal Show returns -1, the modeless one 0, which is its
        // null window handle.
        PlainModal modal;
        EXPECT_EQ(LiveBitmaps().size(), bitmaps) << "none loaded";
        EXPECT_EQ(modal.Show(), -1);
        EXPECT_EQ(modal.GetWindowHandle(), nullptr);
        ModelessDialog modeless(toolkit_test::kPlainDialog, static_cast<Dialog*>(nullptr));
        EXPECT_EQ(modeless.Show(), 0);
        EXPECT_EQ(modeless.GetWindowHandle(), nullptr);
    }
    resource::UnregisterModuleResources(bare);
}

TEST_F(DialogTest, EveryDialogIsMadeThreeDimensionalWhenTheProgramRegistered) {
    // Must come before the dialog, whose constructor already creates and shows the window.
    Ctl3dRegister(toolkit::Application::Instance());
    RecordingModeless dialog(toolkit_test::kPlainDialog);
    EXPECT_EQ(Ctl3dIsSubclassed(dialog.GetWindowHandle()), CTL3D_ALL);
    Ctl3dUnregister(toolkit::Application::Instance());
}

TEST_F(DialogTest, EditsAndStaticsAreOnTheFaceColourListBoxesKeepTheSystemColours) {
    RecordingModeless dialog(toolkit_test::kControlsDialog);
    const HWND window = dialog.GetWindowHandle();
    session.Pump();
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    // Picks a point three pixels in from the bottom right corner, where background is expected
    // rather than text.
    auto inside = [](HWND item) {
        RECT client{};
        GetClientRect(item, &client);
        return POINT{client.right - 3, client.bottom - 3};
    };
    const HWND edit = GetDlgItem(window, 100);
    const HWND label = GetDlgItem(window, 101);
    const HWND list = GetDlgItem(window, 103);
    EXPECT_EQ(Session::PixelAt(edit, inside(edit)), face);
    EXPECT_EQ(Session::PixelAt(label, inside(label)), face);
    EXPECT_EQ(Session::PixelAt(list, inside(list)), GetSysColor(COLOR_WINDOW));
    // If the two system colours were equal, the list box check above would prove nothing.
    EXPECT_NE(GetSysColor(COLOR_WINDOW), face);
}

class ScrollArithmetic : public DialogTest {
  protected:
    ScrollArithmetic() {
        // The dialog member is constructed, and so shown, before this body runs, which is why its
        // controls can be looked up here.
        bar = GetDlgItem(dialog.GetWindowHandle(), kBar);
        toolkit::ScrollBar control(kBar, dialog);
        control.SetRange(0, 100);
        session.Pump();
    }

    // The scroll bar itself tells the dialog, as it does for the mouse.
    void Scroll(int position, int code, int thumb = 0) {
        // SetScrollPos sends no notification, so this sets the starting point without a command;
        // clearing the list then leaves just what the message below causes.
        SetScrollPos(bar, SB_CTL, position, TRUE);
        dialog.commands.clear();
        SendMessageA(dialog.GetWindowHandle(), WM_HSCROLL,
                     MAKEWPARAM(static_cast<WORD>(code), static_cast<WORD>(thumb)),
                     reinterpret_cast<LPARAM>(bar));
    }

    static constexpr int kBar = 106;
    RecordingModeless dialog{toolkit_test::kControlsDialog};
    HWND bar = nullptr;
};

TEST_F(ScrollArithmetic, LineAndPageStepsStopAtTheRangeEndsAndEachIsFollowedByACommand) {
    struct Case {
        int position;
        int code;
        int thumb;
        int expected;
    };
    // With a page step of 10, 95 + 10 = 105 is held at 100 and 5 - 10 = -5 at 0. The thumb codes
    // take the position from the message instead of stepping, and SB_ENDSCROLL moves nothing.
    const Case cases[] = {
        {95, SB_PAGEDOWN, 0, 100},   {0, SB_LINEUP, 0, 0},           {40, SB_LINEUP, 0, 39},
        {99, SB_LINEDOWN, 0, 100},   {5, SB_PAGEUP, 0, 0},           {50, SB_PAGEUP, 0, 40},
        {10, SB_THUMBTRACK, 40, 40}, {10, SB_THUMBPOSITION, 70, 70}, {50, SB_TOP, 0, 0},
        {50, SB_BOTTOM, 0, 100},     {50, SB_ENDSCROLL, 0, 50},
    };
    for (const Case& test : cases) {
        Scroll(test.position, test.code, test.thumb);
        EXPECT_EQ(GetScrollPos(bar, SB_CTL), test.expected)
            << "code " << test.code << " from " << test.position;
        // Exactly one command per message, even when the position did not change. Its second value
        // is the message's high word, the thumb position, not the scroll code.
        EXPECT_EQ(dialog.commands, (std::vector<std::pair<int, int>>{{kBar, test.thumb}}));
    }
}

TEST_F(ScrollArithmetic, AClickOnTheBarsArrowAndPageAreaMovesItThroughTheDialog) {
    RECT client{};
    GetClientRect(bar, &client);
    const int arrow = client.bottom;  // square arrow buttons at both ends
    SetScrollPos(bar, SB_CTL, 95, TRUE);
    session.Pump();
    // Two pixels before the right arrow button lies the page area, so the click pages from 95 and
    // is held at 100.
    Session::Click(bar, POINT{client.right - arrow - 2, client.bottom / 2});  // right of the thumb
    session.Pump();
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), 100);
    SetScrollPos(bar, SB_CTL, 0, TRUE);
    session.Pump();
    Session::Click(bar, POINT{arrow / 2, client.bottom / 2});  // the left arrow
    session.Pump();
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), 0);
    EXPECT_FALSE(dialog.commands.empty());
}

TEST_F(DialogTest, TheLineStepComesFromGetScrollSteps) {
    RecordingModeless dialog(toolkit_test::kControlsDialog, 7);
    const HWND bar = GetDlgItem(dialog.GetWindowHandle(), 106);
    SetScrollRange(bar, SB_CTL, 0, 100, TRUE);
    SetScrollPos(bar, SB_CTL, 20, TRUE);
    // The bare code leaves the high word 0. The step of 7 passed to the constructor takes 20 to
    // 27.
    SendMessageA(dialog.GetWindowHandle(), WM_HSCROLL, SB_LINEDOWN, reinterpret_cast<LPARAM>(bar));
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), 27);
}

// The knob stand-in answers the three messages a knob-like control must.
class KnobArithmetic : public DialogTest {
  protected:
    KnobArithmetic() {
        knob = GetDlgItem(dialog.GetWindowHandle(), kKnob);
        // Answers the range as two 16-bit halves, minimum low and maximum high. -50 travels as
        // 65486, so the dialog has to read each half as signed.
        harness::Answer(knob, WM_USER + 1, [](HWND, WPARAM, LPARAM) -> LRESULT {
            return static_cast<LRESULT>(MAKELONG(static_cast<WORD>(-50), 50));
        });
        harness::Answer(knob, WM_USER + 3,
                        [this](HWND, WPARAM, LPARAM) -> LRESULT { return value; });
        harness::Answer(knob, WM_USER + 2, [this](HWND, WPARAM wParam, LPARAM) -> LRESULT {
            // Cutting wParam to 32 signed bits first keeps negative values: 0xFFFFFFCE becomes -50
            // and not a large positive number.
            value = static_cast<int>(static_cast<std::int32_t>(wParam));
            return 0;
        });
    }

    void Turn(int from, int code, int position = 0) {
        value = from;
        dialog.commands.clear();
        SendMessageA(dialog.GetWindowHandle(), WM_USER + 10,
                     MAKEWPARAM(static_cast<WORD>(code), static_cast<WORD>(position)),
                     reinterpret_cast<LPARAM>(knob));
    }

    static constexpr int kKnob = 109;
    RecordingModeless dialog{toolkit_test::kControlsDialog};
    HWND knob = nullptr;
    int value = 0;
};

TEST_F(KnobArithmetic, EvenCodesRaiseTheValueOddCodesLowerItWithinTheRange) {
    struct Case {
        int from;
        int code;
        int position;
        int expected;
    };
    // Steps are held in the range -50 to 50: 48 + 10 stops at 50 and -45 - 10 at -50. Codes 4 and
    // 5 take the given position, 6 and 7 go to the minimum and maximum, and 8 leaves the value
    // alone.
    const Case cases[] = {
        {48, 0, 0, 49},   {48, 2, 0, 50}, {50, 0, 0, 50},    {-49, 1, 0, -50},
        {-45, 3, 0, -50}, {10, 3, 0, 0},  {10, 4, -20, -20}, {10, 5, 33, 33},
        {10, 6, 0, -50},  {10, 7, 0, 50}, {10, 8, 0, 10},
    };
    for (const Case& test : cases) {
        Turn(test.from, test.code, test.position);
        EXPECT_EQ(value, test.expected) << "code " << test.code << " from " << test.from;
        // The command carries the position as an unsigned word, so -20 arrives as 65516 although
        // the knob itself was set to -20.
        EXPECT_EQ(dialog.commands,
                  (std::vector<std::pair<int, int>>{{kKnob, static_cast<WORD>(test.position)}}));
    }
}

}  // namespace
