#include "dialog_fixture.h"

namespace toolkit_test {

using harness::Session;

namespace {

// The recording class under a name of its own, global so that the dialogs of any module can
// hold its windows as items.
void RegisterStandInClass() {
    win::WNDCLASSA logClass{};
    win::GetClassInfoA(nullptr, harness::LogClass(), &logClass);
    win::WNDCLASSA standIn = logClass;
    standIn.style |= win::CS_GLOBALCLASS;
    standIn.lpszClassName = kStandInClass;
    win::RegisterClassA(&standIn);
}

}  // namespace

DialogTest::DialogTest() {
    RegisterStandInClass();
}

DialogTest::~DialogTest() {
    harness::ClearLog();
}

harness::Script& DialogTest::WhenShown(const std::string& caption,
                                       std::function<void(win::HWND)> act) {
    return script
        .WaitUntil(
            [caption] {
                const win::HWND shown = Session::FindTopLevel(caption);
                return shown != nullptr && win::IsWindowVisible(shown) != win::FALSE;
            },
            1000, caption)
        .Then([caption, act = std::move(act)] { act(Session::FindTopLevel(caption)); });
}

void DialogTest::AltF4() {
    Session::KeyDown(win::VK_MENU);
    Session::TypeKey(win::VK_F4);
    Session::KeyUp(win::VK_MENU);
}

win::COLORREF DialogTest::Pixel(win::HWND window, int x, int y) {
    return Session::PixelAt(window, win::POINT{x, y});
}

}  // namespace toolkit_test
