#include "dialog_fixture.h"

#include "resource/module_registry.h"
#include "stand_in_controls.h"
#include "window/window_tree.h"

namespace dialog_test {

using namespace win;

HINSTANCE DialogFixture::instance = nullptr;

namespace {

Hook& CurrentHook() {
    static Hook hook;
    return hook;
}

}  // namespace

void DialogFixture::SetUpTestSuite() {
    instance =
        resource::RegisterModuleResources(QuorvelModuleResources(), resource::ModuleRole::Program);
    RegisterStandInControls();
}

void DialogFixture::TearDownTestSuite() {
    resource::UnregisterModuleResources(instance);
}

void DialogFixture::SetUp() {
    Commands().clear();
    CurrentHook() = nullptr;
}

void DialogFixture::TearDown() {
    CurrentHook() = nullptr;
}

std::vector<int>& DialogFixture::Commands() {
    static std::vector<int> commands;
    return commands;
}

void DialogFixture::SetHook(Hook hook) {
    CurrentHook() = std::move(hook);
}

INT_PTR DialogFixture::RecordingProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COMMAND) {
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
    UpdateWindow(dialog);
    return dialog;
}

std::optional<resource::DialogTemplate> DialogFixture::ProgramTemplate(int templateId) {
    return dialog::LoadDialogTemplate(instance, MAKEINTRESOURCEA(templateId));
}

HWND DialogFixture::OpenDialog(const resource::DialogTemplate& dialogTemplate) {
    const HWND dialog =
        dialog::BuildDialog(dialogTemplate, nullptr, nullptr, Recording(), 0, nullptr);
    ShowWindow(dialog, SW_SHOW);
    UpdateWindow(dialog);
    return dialog;
}

void DialogFixture::PumpDialog(HWND dialog) {
    MSG message{};
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE) != FALSE) {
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
    harness::Session::KeyUp(modifier);
    PumpDialog(dialog);
}

HWND FindPopupMenu() {
    for (const HWND window : window::Tree().TopLevels()) {
        char name[16];
        GetClassNameA(window, name, sizeof name);
        if (std::string(name) == "#32768") {
            return window;
        }
    }
    return nullptr;
}

resource::DialogItemTemplate MakeItem(const char* className, const char* text, DWORD style, int id,
                                      RECT units) {
    resource::DialogItemTemplate item;
    item.style = WS_CHILD | WS_VISIBLE | style;
    item.x = static_cast<std::int16_t>(units.left);
    item.y = static_cast<std::int16_t>(units.top);
    item.cx = static_cast<std::int16_t>(units.right - units.left);
    item.cy = static_cast<std::int16_t>(units.bottom - units.top);
    item.id = static_cast<DWORD>(id) & 0xFFFF;
    item.windowClass.text = className;
    item.text.text = text;
    return item;
}

resource::DialogTemplate MakeTemplate(DWORD style, RECT units,
                                      std::vector<resource::DialogItemTemplate> items) {
    resource::DialogTemplate dialogTemplate;
    dialogTemplate.style = style;
    dialogTemplate.x = static_cast<std::int16_t>(units.left);
    dialogTemplate.y = static_cast<std::int16_t>(units.top);
    dialogTemplate.cx = static_cast<std::int16_t>(units.right - units.left);
    dialogTemplate.cy = static_cast<std::int16_t>(units.bottom - units.top);
    dialogTemplate.caption = "Test";
    dialogTemplate.items = std::move(items);
    return dialogTemplate;
}

}  // namespace dialog_test
