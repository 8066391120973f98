/*
 * Registers the program's resources and a substitute meter class once per suite, then opens
 * dialogs that all share one recording dialog procedure. That procedure is static and has no
 * fixture object to reach, so the command list and the hook live in function statics, which SetUp
 * empties for each test. Messages arrive while a dialog is being built, so a hook meant to see
 * WM_INITDIALOG must be set before the dialog is opened. Typed keys are entered first and then
 * pumped through IsDialogMessageA, which turns them into focus moves and commands.
 */
#include "dialog_fixture.h"

#include "resource/module_registry.h"
#include "win/startup.h"
#include "window/window_tree.h"

namespace dialog_test {

using namespace win;

HINSTANCE DialogFixture::instance = nullptr;

namespace {

// Template 8008 holds an "AnalogMeter", the class the meter library registers when it is loaded.
// The dialog manager needs only a class of that name; what the meter draws is the library's.
void RegisterMeterClass() {
    WNDCLASSA meter{};
    // A global class is found whatever instance the dialog's items are created with; the class is
    // registered here without one.
    meter.style = CS_GLOBALCLASS;
    meter.lpfnWndProc = DefWindowProcA;
    meter.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    meter.lpszClassName = "AnalogMeter";
    RegisterClassA(&meter);
}

Hook& CurrentHook() {
    static Hook hook;
    return hook;
}

}  // namespace

void DialogFixture::SetUpTestSuite() {
    instance =
        resource::RegisterModuleResources(QuorvelModuleResources(), resource::ModuleRole::Program);
    RegisterMeterClass();
}

void DialogFixture::TearDownTestSuite() {
    resource::UnregisterModuleResources(instance);
}

void DialogFixture::SetUp() {
    Commands().clear();
    CurrentHook() = nullptr;
}

void DialogFixture::TearDown() {
    // Hooks tend to capture a test's locals by reference, and those are gone by now; a message
    // arriving later must not reach them.
    CurrentHook() = nullptr;
}

std::vector<int>& DialogFixture::Commands() {
    static std::vector<int> commands;
    return commands;
}

bool DialogFixture::SelectsAllItsText(HWND edit) {
    // Start values that cannot pass the check below: if the message goes unanswered, the result is
    // false.
    DWORD start = 1;
    DWORD end = 0;
    SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    const int length = GetWindowTextLengthA(edit);
    return length > 0 && start == 0 && end == static_cast<DWORD>(length);
}

void DialogFixture::SetHook(Hook hook) {
    CurrentHook() = std::move(hook);
}

INT_PTR DialogFixture::RecordingProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    // Commands proper: notifications of other kinds (an edit field's focus and changes) are not.
    if (message == WM_COMMAND && HIWORD(wParam) == 0) {
        // Recorded before the hook runs, so a command is listed even when the hook answers it or
        // ends the dialog.
        Commands().push_back(LOWORD(wParam));
    }
    // A copy: the hook may replace itself.
    const Hook hook = CurrentHook();
    return hook ? hook(dialog, message, wParam, lParam) : FALSE;
}

HWND DialogFixture::OpenProgramDialog(int templateId) {
    const HWND dialog =
        CreateDialogParamA(instance, MAKEINTRESOURCEA(templateId), nullptr, Recording(), 0);
    ShowWindow(dialog, SW_SHOW);
    // Paints at once, so a test can read pixels without pumping first.
    UpdateWindow(dialog);
    return dialog;
}

std::optional<resource::DialogTemplate> DialogFixture::ProgramTemplate(int templateId) {
    return dialog::LoadDialogTemplate(instance, MAKEINTRESOURCEA(templateId));
}

HWND DialogFixture::OpenDialog(const resource::DialogTemplate& dialogTemplate) {
    // Gives null when the template cannot be built, and that null is passed on to the caller,
    // which some tests expect.
    const HWND dialog =
        dialog::BuildDialog(dialogTemplate, nullptr, nullptr, Recording(), 0, nullptr);
    ShowWindow(dialog, SW_SHOW);
    UpdateWindow(dialog);
    return dialog;
}

void DialogFixture::PumpDialog(HWND dialog) {
    MSG message{};
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE) != FALSE) {
        // A message IsDialogMessageA has taken is already handled; dispatching it again would
        // deliver it twice.
        if (IsDialogMessageA(dialog, &message) == FALSE) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
    }
}

void DialogFixture::Type(HWND dialog, int virtualKey) {
    harness::Session::TypeKey(virtualKey);
    PumpDialog(dialog);
}

void DialogFixture::TypeWith(HWND dialog, int modifier, int virtualKey) {
    harness::Session::KeyDown(modifier);
    harness::Session::TypeKey(virtualKey);
    // The modifier goes up before anything is pumped, so press, key and release are handled in one
    // run.
    harness::Session::KeyUp(modifier);
    PumpDialog(dialog);
}

HWND FindPopupMenu() {
    for (const HWND window : window::Tree().TopLevels()) {
        char name[16];
        GetClassNameA(window, name, sizeof name);
        // "#32768" is the system's class name for menus. Longer names are cut to 15 characters,
        // which can never make them equal to it.
        if (std::string(name) == "#32768") {
            return window;
        }
    }
    return nullptr;
}

resource::DialogTemplate MakeTemplate(DWORD style, RECT units,
                                      std::vector<resource::DialogItemTemplate> items) {
    resource::DialogTemplate dialogTemplate;
    dialogTemplate.style = style;
    dialogTemplate.x = static_cast<std::int16_t>(units.left);
    dialogTemplate.y = static_cast<std::int16_t>(units.top);
    // The rectangle gives corners but a template stores a size: {10, 10, 160, 80} becomes x 10, y
    // 10, cx 150, cy 70, in dialog units.
    dialogTemplate.cx = static_cast<std::int16_t>(units.right - units.left);
    dialogTemplate.cy = static_cast<std::int16_t>(units.bottom - units.top);
    dialogTemplate.caption = "Test";
    dialogTemplate.items = std::move(items);
    return dialogTemplate;
}

}  // namespace dialog_test
