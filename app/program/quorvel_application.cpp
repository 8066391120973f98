#include "program/quorvel_application.h"

#include "program/main_window.h"
#include "program/quit_signal.h"
#include "station/fixed_text.h"

namespace quorvel {

namespace {

// The main window is 160 by 120 of these: 800 x 600 on screens wider than 800 pixels, 640 x 480
// on the others.
int WindowScale() {
    return toolkit::Window::ScreenWidth() > 800 ? 5 : 4;
}

}  // namespace

int QuorvelApplication::Run() {
    StartQuitWatch();
    CopyText(portText, CommandLine());
    const int scale = WindowScale();
    SetMainWindow(
        new quorvel::MainWindow(win::SW_HIDE, "Quorvel", 0, 0, 160 * scale, 120 * scale, portText));
    // The quit message posted when the status dialog ended is waiting: the loop returns at once.
    return MessageLoop();
}

toolkit::Application* QuorvelApplication::Create(win::HINSTANCE instance,
                                                 win::HINSTANCE previousInstance,
                                                 const char* commandLine, int showCommand) {
    return new QuorvelApplication(instance, previousInstance, commandLine, showCommand);
}

}  // namespace quorvel
