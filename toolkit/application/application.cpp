#include "toolkit/application/application.h"

#include <algorithm>
#include <cstring>

#include "toolkit/window/window.h"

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
        win::TranslateMessage(&message);
        win::DispatchMessageA(&message);
    }
    return got < 0 ? -1 : static_cast<int>(message.wParam);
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
    Application* application = factory != nullptr
                                   ? factory(instance, previousInstance, commandLine, showCommand)
                                   : nullptr;
    if (application == nullptr) {
        return 1;
    }
    const int result = application->Run();
    delete application;
    return result;
}

}  // namespace toolkit
