// The dialog manager on the program's own templates and on small ones of the tests: placement
// and units, the focus rule of WM_INITDIALOG, modal loops, the default procedure, the item calls.
#include <algorithm>

#include "dialog/dialog_state.h"
#include "dialog/modal_loop.h"
#include "dialog_fixture.h"
#include "harness/message_log.h"
#include "harness/script.h"
#include "win/gdi.h"

namespace dialog_test {
namespace {

using namespace win;
using harness::Session;

constexpr DWORD kPopup = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | WS_VISIBLE;

class DialogManager : public DialogFixture {};

// Works out the client area's corner from the window rectangle and the system metrics alone, so it
// can be held against what ClientToScreen reports.
POINT ClientOriginByFrameMetrics(HWND dialog) {
    RECT window{};
    GetWindowRect(dialog, &window);
    return POINT{window.left + GetSystemMetrics(SM_CXFRAME),
                 window.top + GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYFRAME)};
}

TEST_F(DialogManager, StatusPanelLiesWhereTheFrameMetricsSayAndItsPanelsOnTheirItems) {
    const HWND dialog = OpenProgramDialog(8009);
    ASSERT_NE(dialog, nullptr);
    POINT client{0, 0};
    ClientToScreen(dialog, &client);
    const POINT computed = ClientOriginByFrameMetrics(dialog);
    EXPECT_EQ(client.x, computed.x);
    EXPECT_EQ(client.y, computed.y);
    // Without an owner the template's position (25, 25) is on the screen.
    RECT position{25, 25, 25 + 243, 25 + 175};
    // Horizontal units are quarters of the base width and vertical ones eighths of the base
    // height. With a base of 8 by 16, 25 would become 50 on both axes. Corners are converted, so
    // the size in pixels is the difference of two converted edges.
    MapDialogRect(dialog, &position);
    EXPECT_EQ(client.x, position.left);
    EXPECT_EQ(client.y, position.top);
    RECT size{};
    GetClientRect(dialog, &size);
    EXPECT_EQ(size.right, position.right - position.left);
    EXPECT_EQ(size.bottom, position.bottom - position.top);

    const auto dialogTemplate = ProgramTemplate(8009);
    ASSERT_TRUE(dialogTemplate);
    int panels = 0;
    for (const auto& item : dialogTemplate->items) {
        if (item.id < 1000 || item.id > 1003) {
            continue;
        }
        RECT expected{item.x, item.y, item.x + item.cx, item.y + item.cy};
        MapDialogRect(dialog, &expected);
        RECT placed{};
        GetWindowRect(GetDlgItem(dialog, static_cast<int>(item.id)), &placed);
        // GetWindowRect answers in screen coordinates; taking off the client corner makes them
        // comparable with the item's mapped rectangle.
        OffsetRect(&placed, -computed.x, -computed.y);
        EXPECT_TRUE(EqualRect(&placed, &expected)) << "panel " << item.id;
        ++panels;
    }
    // Without this count the loop would also pass if the template held none of these ids.
    EXPECT_EQ(panels, 4);
}

TEST_F(DialogManager, StatusPanelFrameIsHitWhereItIsDrawn) {
    const HWND dialog = OpenProgramDialog(8009);
    RECT window{};
    GetWindowRect(dialog, &window);
    const int width = window.right - window.left;
    const int frame = GetSystemMetrics(SM_CXFRAME);
    // Half the caption's height below the top frame, so the caption points stay clear of its edges
    // at any metrics.
    const int captionMiddle = frame + GetSystemMetrics(SM_CYCAPTION) / 2;
    const struct {
        POINT at;
        LRESULT code;
    } points[] = {
        {{frame + 8, captionMiddle}, HTSYSMENU},
        {{width - frame - 8, captionMiddle}, HTCLOSE},
        {{width - frame - 26, captionMiddle}, HTMINBUTTON},
        {{width / 2, captionMiddle}, HTCAPTION},
        {{1, 100}, HTLEFT},
        {{width / 2, 60}, HTCLIENT},
    };
    for (const auto& point : points) {
        // WM_NCHITTEST takes a screen position packed in two words, so the window's corner is
        // added to each point, which is given relative to the window.
        const LPARAM screen = MAKELPARAM(static_cast<WORD>(window.left + point.at.x),
                                         static_cast<WORD>(window.top + point.at.y));
        EXPECT_EQ(SendMessageA(dialog, WM_NCHITTEST, 0, screen), point.code)
            << point.at.x << "," << point.at.y;
    }
}

TEST_F(DialogManager, DialogUnitsComeFromTheDialogFont) {
    const LONG units = GetDialogBaseUnits();
    const HWND dialog = OpenProgramDialog(5003);
    // A rectangle of 4 by 8 dialog units is exactly one base unit: 4 quarters of the width and 8
    // eighths of the height. It must therefore map to the two words of GetDialogBaseUnits.
    RECT rect{0, 0, 4, 8};
    ASSERT_TRUE(MapDialogRect(dialog, &rect));
    EXPECT_EQ(rect.right, LOWORD(static_cast<UINT_PTR>(units)));
    EXPECT_EQ(rect.bottom, HIWORD(static_cast<UINT_PTR>(units)));
    // The System font: every item heard of it.
    const HFONT font = reinterpret_cast<HFONT>(SendMessageA(dialog, WM_GETFONT, 0, 0));
    EXPECT_EQ(font, reinterpret_cast<HFONT>(GetStockObject(SYSTEM_FONT)));
    EXPECT_EQ(reinterpret_cast<HFONT>(SendDlgItemMessageA(dialog, 999, WM_GETFONT, 0, 0)), font);
}

// The order of the items matters: the edit field comes first and so is the first tab stop. Ids 1
// and 2 are IDOK and IDCANCEL, the commands Enter and Escape are turned into.
resource::DialogTemplate FocusTemplate() {
    return MakeTemplate(
        kPopup, RECT{10, 10, 160, 80},
        {MakeDialogItem("Edit", "name", WS_TABSTOP | WS_BORDER, 202, {5, 5, 100, 17}),
         MakeDialogItem("Button", "OK", WS_TABSTOP, 1, {5, 25, 55, 39}),
         MakeDialogItem("Button", "Cancel", WS_TABSTOP, 2, {60, 25, 110, 39})});
}

TEST_F(DialogManager, InitDialogAnswerDecidesWhoseTheFocusIs) {
    struct Case {
        const char* name;
        INT_PTR answer;
        int focusedByHandler;  // 0: none
        int expected;          // 0: the dialog itself
    };
    const Case cases[] = {
        {"non-zero: first tab stop", TRUE, 0, 202},
        {"zero after SetFocus: kept", FALSE, 2, 2},
        {"zero alone: no control", FALSE, 0, 0},
    };
    for (const Case& test : cases) {
        // Set before the dialog is opened, because WM_INITDIALOG is sent while it is being built.
        // The focus is moved inside that message and the answer then tells the dialog manager
        // whether to leave it there.
        SetHook([&](HWND dialog, UINT message, WPARAM, LPARAM) -> INT_PTR {
            if (message != WM_INITDIALOG) {
                return FALSE;
            }
            if (test.focusedByHandler != 0) {
                SetFocus(GetDlgItem(dialog, test.focusedByHandler));
            }
            // TRUE asks for the default focus; FALSE says the handler has dealt with it, even if
            // it set none, as in the third case.
            return test.answer;
        });
        const HWND dialog = OpenDialog(FocusTemplate());
        ASSERT_NE(dialog, nullptr);
        const HWND expected = test.expected != 0 ? GetDlgItem(dialog, test.expected) : dialog;
        EXPECT_EQ(GetFocus(), expected) << test.name;
        if (test.expected == 202) {
            EXPECT_TRUE(SelectsAllItsText(expected)) << "a field the focus reaches is selected";
        }
        DestroyWindow(dialog);
    }
}

TEST_F(DialogManager, ModalRunDisablesTheOwnerAndEndsAfterTheHandlerThatEndedIt) {
    const HWND owner =
        harness::MakeLogWindow("Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {0, 0, 400, 300});
    // Written by the hook and polled by the script, which learns from it that the dialog exists.
    HWND running = nullptr;
    bool aliveAfterEndDialog = false;
    SetHook([&](HWND dialog, UINT message, WPARAM wParam, LPARAM) -> INT_PTR {
        if (message == WM_INITDIALOG) {
            running = dialog;
        }
        if (message == WM_COMMAND && LOWORD(wParam) == IDOK) {
            EndDialog(dialog, 42);
            // EndDialog only marks the dialog as finished; the window has to survive until this
            // handler returns, which is what is noted here.
            aliveAfterEndDialog = IsWindow(dialog) != FALSE;
            return TRUE;
        }
        return FALSE;
    });
    harness::Script script(session.Clock());
    bool ownerDisabledMeanwhile = false;
    // RunDialogBox does not return until the dialog ends, so the steps that end it are set up and
    // started beforehand and play while its loop runs.
    script.WaitUntil([&] { return running != nullptr && IsWindowVisible(running); }, 1000)
        .Then([&] {
            // Has to be sampled while the dialog is up, since the owner is enabled again by the
            // time the call returns.
            ownerDisabledMeanwhile = IsWindowEnabled(owner) == FALSE;
            // The hook answered FALSE to WM_INITDIALOG, so no control has the focus, and Enter
            // arrives as IDOK.
            Session::TypeKey(VK_RETURN);
        });
    script.Start();
    const INT_PTR result = dialog::RunDialogBox(FocusTemplate(), nullptr, owner, Recording(), 0);
    EXPECT_TRUE(script.Failure().empty()) << script.Failure();
    EXPECT_EQ(result, 42);
    EXPECT_TRUE(ownerDisabledMeanwhile);
    EXPECT_TRUE(aliveAfterEndDialog);
    EXPECT_FALSE(IsWindow(running));
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_EQ(GetActiveWindow(), owner);
}

TEST_F(DialogManager, NestedModalRunLetsTheOuterDialogsTimerTick) {
    const auto outerTemplate =
        MakeTemplate(kPopup, RECT{10, 10, 160, 80},
                     {MakeDialogItem("Button", "Open", WS_TABSTOP, 100, {5, 5, 55, 19})});
    const auto innerTemplate =
        MakeTemplate(kPopup, RECT{30, 30, 130, 70},
                     {MakeDialogItem("Button", "OK", WS_TABSTOP, 1, {5, 5, 55, 19})});
    HWND outer = nullptr;
    HWND inner = nullptr;
    int ticks = 0;
    INT_PTR innerResult = 0;
    SetHook([&](HWND dialog, UINT message, WPARAM wParam, LPARAM) -> INT_PTR {
        if (message == WM_INITDIALOG) {
            // One hook serves both dialogs: the first WM_INITDIALOG is the outer one's, the second
            // the inner one's.
            if (outer == nullptr) {
                outer = dialog;
                SetTimer(dialog, 7, 100, nullptr);
            } else {
                inner = dialog;
            }
        } else if (message == WM_TIMER && dialog == outer) {
            ++ticks;
        } else if (message == WM_COMMAND && dialog == outer && LOWORD(wParam) == 100) {
            // Runs the inner loop inside the outer dialog's handler. The outer handler stays
            // suspended here until the inner dialog ends, so meanwhile the outer timer can only
            // tick if the inner loop dispatches messages for other windows too.
            innerResult = dialog::RunDialogBox(innerTemplate, nullptr, outer, Recording(), 0);
        } else if (message == WM_COMMAND && LOWORD(wParam) == IDCANCEL) {
            // Different results show which dialog each Escape ended: 9 must come from the inner
            // call and 5 from the outer.
            EndDialog(dialog, dialog == outer ? 5 : 9);
        }
        return message == WM_COMMAND ? TRUE : FALSE;
    });
    int ticksWhenInnerOpened = 0;
    bool outerDisabled = false;
    harness::Script script(session.Clock());
    // The steps open the inner dialog, let it stay for 1000 ms and close it with Escape. The
    // second Escape waits until the inner window is gone and the outer one is enabled again, so
    // that it reaches the outer dialog. The opening command is posted, not sent, so that the
    // script's step returns at once and is not held inside the inner loop.
    script.WaitUntil([&] { return outer != nullptr; }, 1000)
        .Then([&] { PostMessageA(outer, WM_COMMAND, 100, 0); })
        .WaitUntil([&] { return inner != nullptr && IsWindowVisible(inner); }, 1000)
        .Then([&] { ticksWhenInnerOpened = ticks; })
        .Wait(1000)
        .Then([&] {
            outerDisabled = IsWindowEnabled(outer) == FALSE;
            Session::TypeKey(VK_ESCAPE);
        })
        .WaitUntil([&] { return IsWindow(inner) == FALSE; }, 1000)
        .WaitUntil([&] { return IsWindowEnabled(outer) != FALSE; }, 1000)
        .Then([] { Session::TypeKey(VK_ESCAPE); });
    script.Start();
    const INT_PTR outerResult =
        dialog::RunDialogBox(outerTemplate, nullptr, nullptr, Recording(), 0);
    EXPECT_TRUE(script.Failure().empty()) << script.Failure();
    EXPECT_EQ(innerResult, 9);
    EXPECT_EQ(outerResult, 5);
    EXPECT_TRUE(outerDisabled);
    // A 100 ms timer fires about ten times in the 1000 ms wait; nine leaves room for one tick
    // falling at the edge.
    EXPECT_GE(ticks - ticksWhenInnerOpened, 9);
}

TEST_F(DialogManager, AltF4EndsAModalDialogThroughItsCancelCommand) {
    HWND running = nullptr;
    SetHook([&](HWND dialog, UINT message, WPARAM wParam, LPARAM) -> INT_PTR {
        if (message == WM_INITDIALOG) {
            running = dialog;
        }
        if (message == WM_COMMAND && LOWORD(wParam) == IDCANCEL) {
            EndDialog(dialog, 0);
            return TRUE;
        }
        return FALSE;
    });
    harness::Script script(session.Clock());
    // F4 is typed while Alt is held, which makes it a system key. It closes the window, and the
    // dialog's default handling of the close turns into an IDCANCEL command that the hook answers
    // with EndDialog.
    script.WaitUntil([&] { return running != nullptr && IsWindowVisible(running); }, 1000).Then([] {
        Session::KeyDown(VK_MENU);
        Session::TypeKey(VK_F4);
        Session::KeyUp(VK_MENU);
    });
    script.Start();
    EXPECT_EQ(dialog::RunDialogBox(FocusTemplate(), nullptr, nullptr, Recording(), 0), 0);
    EXPECT_TRUE(script.Failure().empty()) << script.Failure();
    // The cancel command must come once and alone, with no second one from the closing.
    EXPECT_EQ(Commands(), std::vector<int>{IDCANCEL});
}

TEST_F(DialogManager, BackgroundIsErasedWithTheBrushTheDialogAnswers) {
    const HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    SetHook([&](HWND, UINT message, WPARAM, LPARAM) -> INT_PTR {
        // For the colour messages the procedure's own return value is the brush, unlike most
        // messages, where it only says whether the message was handled.
        return message == WM_CTLCOLORDLG ? reinterpret_cast<INT_PTR>(red) : FALSE;
    });
    const HWND coloured = OpenDialog(FocusTemplate());
    // The point is left of and below the items' area, so it shows the dialog's own background.
    // Opening the dialog has already painted it.
    EXPECT_EQ(Session::PixelAt(coloured, {2, 60}), RGB(255, 0, 0));
    SetHook(nullptr);
    const HWND plain = OpenDialog(FocusTemplate());
    EXPECT_EQ(Session::PixelAt(plain, {2, 60}), GetSysColor(COLOR_BTNFACE));
    DestroyWindow(coloured);
    DestroyWindow(plain);
    // Deleted only after the dialog that paints with it has been destroyed.
    DeleteObject(red);
}

TEST_F(DialogManager, ItemCallsReachTheItemsById) {
    const HWND dialog = OpenProgramDialog(8004);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(GetDlgCtrlID(GetDlgItem(dialog, 2052)), 2052);
    EXPECT_EQ(GetDlgItem(dialog, 4711), nullptr);
    EXPECT_EQ(GetDlgCtrlID(dialog), 0);

    ASSERT_TRUE(SetDlgItemTextA(dialog, 2050, "Inj \xB5"));
    char text[8];
    // The escape is a single byte outside ASCII, so the length is 5: three letters, a space and
    // that byte.
    EXPECT_EQ(GetDlgItemTextA(dialog, 2050, text, sizeof text), 5u);
    EXPECT_STREQ(text, "Inj \xB5");
    // Room for 3 means two characters and the closing null.
    EXPECT_EQ(GetDlgItemTextA(dialog, 2050, text, 3), 2u);
    EXPECT_STREQ(text, "In");
    // A missing item gives length 0 and also empties the buffer, which still held "In".
    EXPECT_EQ(GetDlgItemTextA(dialog, 4711, text, sizeof text), 0u);
    EXPECT_STREQ(text, "");

    // Checks 2053 and clears the rest of the range from 2050 to 2054; the loop looks at all five.
    ASSERT_TRUE(CheckRadioButton(dialog, 2050, 2054, 2053));
    for (int id = 2050; id <= 2054; ++id) {
        EXPECT_EQ(IsDlgButtonChecked(dialog, id), id == 2053 ? BST_CHECKED : BST_UNCHECKED);
    }
    CheckDlgButton(dialog, 2070, BST_CHECKED);
    EXPECT_EQ(SendDlgItemMessageA(dialog, 2070, BM_GETCHECK, 0, 0), BST_CHECKED);

    // The last argument asks for a signed number, so the bits of -12 are written with a minus sign
    // and not as a huge positive value.
    SetDlgItemInt(dialog, 2071, static_cast<UINT>(-12), TRUE);
    BOOL translated = FALSE;
    EXPECT_EQ(static_cast<int>(GetDlgItemInt(dialog, 2071, &translated, TRUE)), -12);
    EXPECT_TRUE(translated);
    // Read as unsigned, the text "-12" is no number, so the call reports failure through the flag.
    GetDlgItemInt(dialog, 2071, &translated, FALSE);
    EXPECT_FALSE(translated);
    SetDlgItemTextA(dialog, 2071, "12x");
    // Digits followed by other characters fail as a whole; the 12 in front is not accepted.
    GetDlgItemInt(dialog, 2071, &translated, TRUE);
    EXPECT_FALSE(translated);

    // The setter returns the value it replaces, 0 in a new dialog.
    EXPECT_EQ(SetWindowLongPtrA(dialog, DWLP_USER, 77), 0);
    EXPECT_EQ(GetWindowLongPtrA(dialog, DWLP_USER), 77);
    EXPECT_EQ(GetWindowLongPtrA(dialog, DWLP_DLGPROC), reinterpret_cast<LONG_PTR>(Recording()));
}

TEST_F(DialogManager, MissingTemplatesAndClassesFailTheDialog) {
    EXPECT_EQ(CreateDialogParamA(Instance(), MAKEINTRESOURCEA(4711), nullptr, Recording(), 0),
              nullptr);
    // The same missing template is reported in two ways: null from the modeless call, -1 from the
    // modal one.
    EXPECT_EQ(DialogBoxParamA(Instance(), MAKEINTRESOURCEA(4711), nullptr, Recording(), 0), -1);
    auto unknown = MakeTemplate(kPopup, RECT{0, 0, 50, 50},
                                {MakeDialogItem("NoSuchClass", "", 0, 5, {0, 0, 10, 10})});
    EXPECT_EQ(OpenDialog(unknown), nullptr);
    // With this style an item that cannot be created is skipped and the dialog still opens, which
    // is why looking up item 5 gives null below.
    unknown.style |= DS_NOFAILCREATE;
    const HWND tolerant = OpenDialog(unknown);
    EXPECT_NE(tolerant, nullptr);
    EXPECT_EQ(GetDlgItem(tolerant, 5), nullptr);
}

TEST_F(DialogManager, DialogsWithAnOwnerArePlacedInItsClientAreaAndKeptOnTheScreen) {
    const HWND owner =
        harness::MakeLogWindow("Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {100, 50, 500, 350});
    POINT ownerClient{0, 0};
    ClientToScreen(owner, &ownerClient);
    const auto relative = MakeTemplate(kPopup, RECT{10, 10, 60, 40}, {});
    // With an owner, the template's position counts from the corner of the owner's client area,
    // not from the screen's.
    const HWND inOwner = dialog::BuildDialog(relative, nullptr, owner, Recording(), 0, nullptr);
    POINT client{0, 0};
    ClientToScreen(inOwner, &client);
    RECT offset{10, 10, 0, 0};
    // Only left and top are of use here: they turn the template's (10, 10) into pixels by the
    // dialog's own font.
    MapDialogRect(inOwner, &offset);
    EXPECT_EQ(client.x, ownerClient.x + offset.left);
    EXPECT_EQ(client.y, ownerClient.y + offset.top);

    auto absolute = relative;
    // The same template with its position taken from the screen, so the owner's corner drops out
    // of the expected value.
    absolute.style |= DS_ABSALIGN;
    const HWND onScreen = dialog::BuildDialog(absolute, nullptr, owner, Recording(), 0, nullptr);
    client = POINT{0, 0};
    ClientToScreen(onScreen, &client);
    EXPECT_EQ(client.x, offset.left);

    // 2000 units lie far off the screen, 4000 pixels across at a base width of 8, so the dialog
    // has to be moved back.
    const auto farOff = MakeTemplate(kPopup | DS_ABSALIGN, RECT{2000, 2000, 2050, 2030}, {});
    const HWND kept = dialog::BuildDialog(farOff, nullptr, nullptr, Recording(), 0, nullptr);
    RECT window{};
    // The whole window is measured, frame included, because keeping only the client area on the
    // screen would not be enough.
    GetWindowRect(kept, &window);
    EXPECT_LE(window.right, GetSystemMetrics(SM_CXSCREEN));
    EXPECT_LE(window.bottom, GetSystemMetrics(SM_CYSCREEN));
    EXPECT_GE(window.left, 0);
}

}  // namespace
}  // namespace dialog_test
