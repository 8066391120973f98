#include "toolkit/application/application.h"

#include <algorithm>
#include <cstring>

#include "toolkit/window/window.h"
#include "win/ctl3d.h"

namespace toolkit {

namespace {

// One of each per program: set up by the application, read by the other toolkit classes.
struct ProgramState {
    win::HINSTANCE instance = nullptr;
    win::HINSTANCE previousInstance = nullptr;
    win::HACCEL acceleratorTable = nullptr;
    win::HWND activeModelessDialog = nullptr;
    Window* mainWindow = nullptr;
};

ProgramState& State() {
    static ProgramState state;
    return state;
}

}  // namespace

Application::Application(win::HINSTANCE instance, win::HINSTANCE previousInstance, const char* line,
                         int)
    : ToolkitObject(KindApplication) {
    const std::size_t length =
        line != nullptr ? std::min(std::strlen(line), sizeof commandLine - 1) : 0;
    if (length > 0) {
        std::memcpy(commandLine, line, length);
    }
    commandLine[length] = '\0';
    State().instance = instance;
    State().previousInstance = previousInstance;
    if (previousInstance == nullptr) {
        Window::RegisterWindowClass(kProgramIcon, nullptr);
    }
    // The program's resources hold no such table: the handle stays empty and the loop
    // translates nothing. Loading it anyway lets a program that brings one have it work.
    State().acceleratorTable =
        win::LoadAcceleratorsA(instance, win::MAKEINTRESOURCEA(kAcceleratorTable));
}

Application::~Application() {
    delete State().mainWindow;
    State().mainWindow = nullptr;
}

int Application::MessageLoop() {
    win::MSG message{};
    // GetMessageA's -1 says nothing can ever arrive: waiting on would spin for ever.
    win::BOOL got = 0;
    while ((got = win::GetMessageA(&message, nullptr, 0, 0)) > 0) {
        if (OfferedToModelessDialog(message) || OfferedToAccelerators(message)) {
            continue;
        }
        win::TranslateMessage(&message);
        win::DispatchMessageA(&message);
    }
    return got < 0 ? -1 : static_cast<int>(message.wParam);
}

bool Application::OfferedToModelessDialog(win::MSG& message) {
    const win::HWND dialog = State().activeModelessDialog;
    return dialog != nullptr && win::IsDialogMessageA(dialog, &message) != win::FALSE;
}

// The message's own window, not the main window: a shortcut belongs to whichever window the
// key went to.
bool Application::OfferedToAccelerators(win::MSG& message) {
    const win::HACCEL table = State().acceleratorTable;
    return table != nullptr && win::TranslateAcceleratorA(message.hwnd, table, &message) != 0;
}

win::HINSTANCE Application::Instance() {
    return State().instance;
}

void Application::SetActiveModelessDialog(win::HWND dialog) {
    State().activeModelessDialog = dialog;
}

win::HWND Application::ActiveModelessDialog() {
    return State().activeModelessDialog;
}

void Application::SetMainWindow(Window* window) {
    if (State().mainWindow != window) {
        delete State().mainWindow;
    }
    State().mainWindow = window;
}

Window* Application::MainWindow() {
    return State().mainWindow;
}

int ProgramEntry(ApplicationFactory factory, win::HINSTANCE instance,
                 win::HINSTANCE previousInstance, const char* commandLine, int showCommand) {
    win::Ctl3dRegister(instance);
    Application* application = factory != nullptr
                                   ? factory(instance, previousInstance, commandLine, showCommand)
                                   : nullptr;
    // Without an application there is nothing to run; the registration is undone all the same.
    const int result = application != nullptr ? application->Run() : 1;
    win::Ctl3dUnregister(instance);
    delete application;
    return result;
}

}  // namespace toolkit
