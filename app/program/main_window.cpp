#include "program/main_window.h"

#include <cstdio>

#include "anamtr/analog_meter.h"
#include "program/port_choice.h"
#include "status/status_dialog.h"
#include "win/kernel.h"

namespace quorvel {

MainWindow::MainWindow(int showCommand, const char* caption, int x, int y, int width, int height,
                       const char* portText)
    : Window(showCommand, caption, x, y, width, height, nullptr, nullptr,
             win::WS_OVERLAPPEDWINDOW) {
    InitialiseMeterLibrary();
    RunStatusDialog(portText);
}

MainWindow::~MainWindow() = default;

// The library stays loaded for the whole run: its control class serves every meter window. Its
// initialisation's result says nothing the monitor acts on. Without the library the panel runs
// all the same, and the meters cannot show.
void MainWindow::InitialiseMeterLibrary() {
    const win::HMODULE library = win::LoadLibraryA(anamtr::kLibraryName);
    if (reinterpret_cast<win::UINT_PTR>(library) <= 32) {
        std::fprintf(stderr, "quorvel: %s cannot be loaded; the analog meters will not show\n",
                     anamtr::kLibraryName);
        return;
    }
    const win::FARPROC entry =
        win::GetProcAddress(library, win::MAKEINTRESOURCEA(anamtr::kInitialiseOrdinal));
    if (entry != nullptr) {
        reinterpret_cast<anamtr::InitialiseEntry>(entry)(GetWindowHandle(), 0, 0, 0);
    }
}

void MainWindow::RunStatusDialog(const char* portText) {
    const PortChoice choice = ChoosePort(portText);
    if (!choice.notice.empty()) {
        ReportError("%s", choice.notice.c_str());
    }
    // The dialog runs within its construction, and deleting it closes every other window and
    // the socket.
    delete new StatusDialog(*this, choice.port);
    win::PostQuitMessage(0);
}

}  // namespace quorvel
