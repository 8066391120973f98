// The running program: what the windowing system hands a program at start, the toolkit's window
// class and accelerator table, the program's main window, and the message loop that offers
// keyboard messages to the active modeless dialog and to the accelerators before dispatching
// them. The program supplies Run.
#pragma once

#include <memory>

#include "toolkit/core/toolkit_object.h"
#include "win/user.h"

namespace toolkit {

class Window;

class Application : public ToolkitObject {
  public:
    static constexpr int kCommandLineSize = 92;
    static constexpr int kProgramIcon = 1002;
    static constexpr int kAcceleratorTable = 2002;

    // Keeps the instance, the previous instance and a copy of the command line (cut to 91
    // characters); registers the window class when there is no previous instance and loads the
    // accelerator table 2002, which may be absent.
    Application(win::HINSTANCE instance, win::HINSTANCE previousInstance, const char* commandLine,
                int showCommand);
    // Deletes the main window, if any.
    ~Application() override;

    // The program's main operation; returns its exit code.
    virtual int Run() = 0;

    // Runs until the quit message and returns its code. Keyboard messages go to the active
    // modeless dialog first, then to the accelerator table, before they are dispatched.
    int MessageLoop();

    const char* CommandLine() const { return commandLine; }

    static win::HINSTANCE Instance();
    // The modeless dialog the loop hands keyboard messages to; 0 for none.
    static void SetActiveModelessDialog(win::HWND dialog);
    static win::HWND ActiveModelessDialog();
    // The application owns the window from then on; a window set before is deleted.
    static void SetMainWindow(Window* window);
    static Window* MainWindow();

  private:
    // Each true when it took the message, which is then not dispatched again.
    static bool OfferedToModelessDialog(win::MSG& message);
    static bool OfferedToAccelerators(win::MSG& message);

    char commandLine[kCommandLineSize]{};
};

// Creates the program's application object; null when it cannot be had.
using ApplicationFactory = Application* (*)(win::HINSTANCE instance,
                                            win::HINSTANCE previousInstance,
                                            const char* commandLine, int showCommand);

// The program's entry: registers the three-dimensional controls, makes the application, runs it,
// unregisters the controls and deletes the application. Returns Run's result, or 1 when the
// application could not be made.
int ProgramEntry(ApplicationFactory factory, win::HINSTANCE instance,
                 win::HINSTANCE previousInstance, const char* commandLine, int showCommand);

}  // namespace toolkit
