// Menus, pop-up menus tracked by mouse and keyboard, menu bars from resources, accelerators and
// the 3D-control service.
#include <gtest/gtest.h>

#include <array>

#include "dialog_fixture.h"
#include "harness/message_log.h"
#include "harness/script.h"
#include "harness/session.h"
#include "resource/module_registry.h"
#include "win/ctl3d.h"
#include "win/kernel.h"
#include "win/user.h"

namespace {

using namespace win;
using harness::Session;

// The message log outlives a single test, so it is cleared on both sides of each one. The session
// is a member and thus exists before SetUp runs and until after TearDown.
class Menus : public testing::Test {
  protected:
    void SetUp() override { harness::ClearLog(); }
    void TearDown() override { harness::ClearLog(); }

    // Gives the wParam of each matching message in the order logged, so a test can check both
    // which commands arrived and how many.
    static std::vector<WPARAM> Logged(HWND window, UINT message) {
        std::vector<WPARAM> found;
        for (const auto& logged : harness::Log()) {
            if (logged.window == window && logged.message == message) {
                found.push_back(logged.wParam);
            }
        }
        return found;
    }

    // Null while no pop-up menu is open, which is what the scripts wait on and what the tests
    // check after a menu closes.
    static HWND PopupMenuWindow() { return dialog_test::FindPopupMenu(); }

    Session session;
};

TEST_F(Menus, ItemsAreNamedByCommandOrPositionAndKeepTheirState) {
    const HMENU popup = CreatePopupMenu();
    const HMENU inner = CreatePopupMenu();
    ASSERT_TRUE(AppendMenuA(popup, MF_STRING, 10, "&Open\tCtrl+O"));
    ASSERT_TRUE(AppendMenuA(popup, MF_SEPARATOR, 0, nullptr));
    ASSERT_TRUE(AppendMenuA(inner, MF_STRING, 30, "&Deep"));
    // With MF_POPUP the id argument carries the inner menu's handle. From here on the outer menu
    // owns it and destroys it along with itself.
    ASSERT_TRUE(AppendMenuA(popup, MF_POPUP, reinterpret_cast<UINT_PTR>(inner), "&More"));
    EXPECT_EQ(GetMenuItemCount(popup), 3);
    EXPECT_EQ(GetMenuItemID(popup, 0), 10u);
    EXPECT_EQ(GetSubMenu(popup, 2), inner);
    EXPECT_EQ(GetMenuState(popup, 1, MF_BYPOSITION) & MF_SEPARATOR, MF_SEPARATOR);
    // For an item that opens a pop-up, the high byte of the state is the number of items inside,
    // here one.
    EXPECT_EQ(GetMenuState(popup, 2, MF_BYPOSITION), MF_POPUP | (1u << 8));

    // Command 30 is in the inner menu, so a search by command goes down into pop-ups. The result
    // is the state before the change, which is why the second call returns MF_GRAYED, and an
    // unknown command gives -1.
    EXPECT_EQ(EnableMenuItem(popup, 30, MF_BYCOMMAND | MF_GRAYED), MF_ENABLED);
    EXPECT_EQ(EnableMenuItem(popup, 30, MF_BYCOMMAND | MF_ENABLED), static_cast<BOOL>(MF_GRAYED));
    EXPECT_EQ(EnableMenuItem(popup, 99, MF_BYCOMMAND | MF_GRAYED), -1);
    // Position 0 and command 10 name the same item, so the check mark set by one is seen through
    // the other.
    EXPECT_EQ(CheckMenuItem(popup, 0, MF_BYPOSITION | MF_CHECKED), MF_UNCHECKED);
    EXPECT_EQ(GetMenuState(popup, 10, MF_BYCOMMAND), MF_CHECKED);
    char text[8];
    // The text has 12 characters and the buffer 8, so 7 are copied and the last place holds the
    // terminating zero. The count returned leaves out that zero.
    EXPECT_EQ(GetMenuStringA(popup, 10, text, sizeof text, MF_BYCOMMAND), 7);
    EXPECT_STREQ(text, "&Open\tC");

    EXPECT_TRUE(DeleteMenu(popup, 0, MF_BYPOSITION));
    EXPECT_EQ(GetMenuItemCount(popup), 2);
    // A number that is no menu's handle must be refused, or the menu would own a pop-up that
    // doesn't exist.
    EXPECT_FALSE(AppendMenuA(popup, MF_POPUP, 12345, "bad pop-up"));
    ASSERT_TRUE(DestroyMenu(popup));
    EXPECT_FALSE(IsMenu(inner));  // went with its menu
    EXPECT_EQ(GetMenuItemCount(popup), -1);
    EXPECT_EQ(GetMenuState(popup, 0, MF_BYPOSITION), static_cast<UINT>(-1));
}

TEST_F(Menus, APopupMenuIsChosenByKeyboardAndMouseButNeverAGreyedItem) {
    const HWND owner =
        harness::MakeLogWindow("Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {0, 0, 400, 300});
    const HMENU menu = CreatePopupMenu();
    AppendMenuA(menu, MF_STRING, 11, "&First");
    AppendMenuA(menu, MF_STRING | MF_GRAYED, 12, "&Greyed");
    AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(menu, MF_STRING, 13, "&Last");
    using Step = std::function<void(HWND)>;
    // A step is given the pop-up window when it runs. Keys ignore it, while clicks need it because
    // their points are relative to that window.
    auto key = [](int virtualKey) -> Step {
        return [virtualKey](HWND) { Session::TypeKey(virtualKey); };
    };
    auto click = [](POINT at) -> Step { return [at](HWND popup) { Session::Click(popup, at); }; };
    // A press and release away from the menu closes it without a choice, so the result is 0.
    const Step outside = [](HWND) {
        Session::PressMouseOnScreen(POINT{390, 290});
        Session::ReleaseMouseOnScreen(POINT{390, 290});
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        int expected;
    };
    // In the first case Down lands on 11, then on the greyed 12, then passes the separator to 13,
    // so three presses and Return choose 13. The cases about the greyed item need a further step
    // to close the menu, as the item itself leaves it open.
    const Case cases[] = {
        {"Down passes the greyed item and skips the separator",
         {key(VK_DOWN), key(VK_DOWN), key(VK_DOWN), key(VK_RETURN)},
         13},
        {"a greyed item's mnemonic does nothing", {key('G'), key(VK_ESCAPE)}, 0},
        {"mnemonic", {key('L')}, 13},
        {"click", {click(POINT{20, 10})}, 11},
        {"a click on the greyed item does nothing", {click(POINT{20, 28}), outside}, 0},
    };
    for (const Case& test : cases) {
        // The script has to be started before TrackPopupMenu, which runs its own message loop and
        // doesn't return until the menu closes. The steps are carried out from inside that loop.
        harness::Script script(session.Clock());
        script.WaitUntil([&] { return PopupMenuWindow() != nullptr; }, 1000, "the menu");
        for (const Step& step : test.steps) {
            // The window is looked up when the step runs, since none exists while the script is
            // being built. The step is held by reference, which works because the cases outlive
            // the script.
            script.Then([&step] { step(PopupMenuWindow()); });
        }
        script.Start();
        // With TPM_RETURNCMD the chosen command is the return value, and 0 means that nothing was
        // chosen.
        const BOOL chosen = TrackPopupMenu(menu, TPM_RETURNCMD, 50, 50, 0, owner, nullptr);
        EXPECT_TRUE(script.Failure().empty()) << test.name << ": " << script.Failure();
        EXPECT_EQ(chosen, test.expected) << test.name;
        // A pop-up left open would satisfy the next case's wait at once and receive its steps.
        EXPECT_EQ(PopupMenuWindow(), nullptr);
    }
    DestroyMenu(menu);
}

// A MENU resource as the resource format lays it out: "&File" with "&Open" (101) and "E&xit"
// (102), then "&Help" (103).
std::vector<BYTE> MenuResource() {
    // Two zero words, the version and the size of extra header data, come before the first item.
    std::vector<BYTE> bytes{0, 0, 0, 0};
    auto word = [&](WORD value) {
        // Words are stored low byte first, so 0x0102 would become 02 01.
        bytes.push_back(static_cast<BYTE>(value & 0xFF));
        bytes.push_back(static_cast<BYTE>(value >> 8));
    };
    auto text = [&](const char* characters) {
        for (const char* c = characters; *c != '\0'; ++c) {
            // Going through unsigned char keeps a character above 127 from being sign-extended
            // into a wrong 16-bit value.
            word(static_cast<WORD>(static_cast<unsigned char>(*c)));
        }
        word(0);
    };
    // An item that opens a pop-up has flags and text but no command, and its own items follow
    // directly. Plain items have flags, command and text. MF_END marks the last item of a level:
    // first "E&xit" closes the File menu, then "&Help" closes the bar.
    word(MF_POPUP);
    text("&File");
    word(0);
    word(101);
    text("&Open");
    word(MF_END);
    word(102);
    text("E&xit");
    word(MF_END);
    word(103);
    text("&Help");
    return bytes;
}

// ACCELERATORS: Ctrl+P for 3001 and the character 'c' for 3002.
constexpr std::array<BYTE, 16> kAccelerators = {
    FVIRTKEY | FCONTROL, 0, 'P', 0, 0xB9, 0x0B, 0, 0, 0x80, 0, 'c', 0, 0xBA, 0x0B, 0, 0};

// Registers a small resource table for each test, with a menu named 7 and accelerators named 8.
// The table points into this object's own members, so they must stay in place and unchanged until
// TearDown has unregistered it.
class MenuResources : public Menus {
  protected:
    void SetUp() override {
        Menus::SetUp();
        // The first number is the resource type, the standard one for a menu, and the second is
        // the name that LoadMenuA is given.
        entries[0] = resource::ResourceEntry{
            {4, nullptr}, {7, nullptr}, 0, menuBytes.data(), static_cast<DWORD>(menuBytes.size())};
        entries[1] = resource::ResourceEntry{{9, nullptr},
                                             {8, nullptr},
                                             0,
                                             kAccelerators.data(),
                                             static_cast<DWORD>(kAccelerators.size())};
        resources = resource::ResourceTable{entries.data(), entries.size()};
        module = resource::RegisterModuleResources(resources, resource::ModuleRole::Library);
    }
    void TearDown() override {
        // Unregistered before the members it points to are destroyed.
        resource::UnregisterModuleResources(module);
        Menus::TearDown();
    }

    std::vector<BYTE> menuBytes = MenuResource();
    std::array<resource::ResourceEntry, 2> entries{};
    resource::ResourceTable resources{};
    HINSTANCE module = nullptr;
};

TEST_F(MenuResources, AMenuBarFromResourcesSendsTheCommandsItsItemsAreChosenFor) {
    const HMENU bar = LoadMenuA(module, MAKEINTRESOURCEA(7));
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(GetMenuItemCount(bar), 2);
    EXPECT_EQ(GetMenuItemCount(GetSubMenu(bar, 0)), 2);
    EXPECT_EQ(GetMenuItemID(bar, 1), 103u);
    EXPECT_EQ(LoadMenuA(module, MAKEINTRESOURCEA(70)), nullptr);

    const HWND window =
        harness::MakeLogWindow("Bar", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {0, 0, 400, 300});
    POINT before{0, 0};
    ClientToScreen(window, &before);
    ASSERT_TRUE(SetMenu(window, bar));
    POINT after{0, 0};
    ClientToScreen(window, &after);
    // The bar takes its height from the top of the client area, so the client origin moves down by
    // exactly that much.
    EXPECT_EQ(after.y - before.y, GetSystemMetrics(SM_CYMENU));

    harness::Script script(session.Clock());
    const int frame = GetSystemMetrics(SM_CXFRAME);
    // The window sits at the screen's origin, so frame and caption sizes are screen positions too.
    // The point lies 10 pixels into the bar and 8 below the caption, on the first item.
    const POINT fileItem{frame + 10, frame + GetSystemMetrics(SM_CYCAPTION) + 8};
    // The menu's own loop runs the script once the press has opened it.
    Session::PressMouseOnScreen(fileItem);
    // Releasing the button on the bar item leaves its menu open, and X is then the mnemonic of
    // "E&xit", command 102.
    script.WaitUntil([&] { return PopupMenuWindow() != nullptr; }, 1000, "File's menu")
        .Then([&] { Session::ReleaseMouseOnScreen(fileItem); })
        .Then([] { Session::TypeKey('X'); });
    script.Start();
    // The command may arrive after the menu has closed, so messages are run until it is logged or
    // the time is up.
    session.RunUntil([&] { return !Logged(window, WM_COMMAND).empty(); }, 2000);
    EXPECT_TRUE(script.Failure().empty()) << script.Failure();
    EXPECT_EQ(Logged(window, WM_COMMAND), std::vector<WPARAM>{102});

    DestroyWindow(window);
    EXPECT_FALSE(IsMenu(bar));  // the window's menu goes with it
}

TEST_F(MenuResources, AcceleratorsTranslateTheirKeysIntoCommands) {
    EXPECT_EQ(LoadAcceleratorsA(nullptr, MAKEINTRESOURCEA(2002)), nullptr);
    const HACCEL table = LoadAcceleratorsA(module, MAKEINTRESOURCEA(8));
    ASSERT_NE(table, nullptr);
    const HWND window =
        harness::MakeLogWindow("Keys", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {0, 0, 400, 300});
    // Typed keys go to the window with the focus.
    SetFocus(window);
    std::vector<int> translated;
    // Empties the queue as a program's main loop would. A message that the table translates is not
    // dispatched as well, or the key would act twice. The others go through TranslateMessage,
    // which produces the character messages that the 'c' entry needs.
    auto feed = [&] {
        MSG message{};
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE) != FALSE) {
            const int hit = TranslateAcceleratorA(message.hwnd, table, &message);
            if (hit != 0) {
                translated.push_back(static_cast<int>(message.wParam));
                continue;
            }
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
    };
    Session::KeyDown(VK_CONTROL);
    Session::TypeKey('P');
    Session::KeyUp(VK_CONTROL);
    feed();
    Session::TypeKey('P');  // without Ctrl: no entry
    // The key press itself matches no entry and is passed on. The character 'c' it produces is
    // then found on a later turn of the loop.
    Session::TypeKey('C');  // types 'c'
    feed();
    // The 1 in the high word tells the window that the command came from an accelerator and not
    // from a menu.
    EXPECT_EQ(Logged(window, WM_COMMAND),
              (std::vector<WPARAM>{MAKEWPARAM(3001, 1), MAKEWPARAM(3002, 1)}));
    EXPECT_EQ(translated, (std::vector<int>{'P', 'c'}));
    MSG message{window, WM_KEYDOWN, 'P', 0, 0, {}};
    EXPECT_EQ(TranslateAcceleratorA(window, nullptr, &message), 0);
    EXPECT_TRUE(DestroyAcceleratorTable(table));
    EXPECT_EQ(TranslateAcceleratorA(window, table, &message), 0);
}

TEST(Ctl3d, RegistrationAndSubclassingAreRecordedAndChangeNothingElse) {
    Session session;
    const HWND dialog = harness::MakeLogWindow("Dialog", WS_POPUP | WS_VISIBLE, {0, 0, 50, 50});
    const auto instance = reinterpret_cast<HINSTANCE>(static_cast<UINT_PTR>(0x4000));
    // Subclassing is refused until a program has registered.
    EXPECT_FALSE(Ctl3dSubclassDlg(dialog, CTL3D_ALL));
    EXPECT_TRUE(Ctl3dRegister(instance));
    EXPECT_TRUE(Ctl3dSubclassDlg(dialog, CTL3D_BUTTONS));
    EXPECT_EQ(Ctl3dIsSubclassed(dialog), CTL3D_BUTTONS);
    EXPECT_TRUE(Ctl3dColorChange());
    EXPECT_TRUE(Ctl3dUnregister(instance));
    // There was one registration, so a second call has nothing left to undo.
    EXPECT_FALSE(Ctl3dUnregister(instance));
    DestroyWindow(dialog);
    // The record goes with the window, so a destroyed dialog reports no flags.
    EXPECT_EQ(Ctl3dIsSubclassed(dialog), 0);
}

}  // namespace
