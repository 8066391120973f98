// The monitor's main window: hidden, it exists to own the program's other windows. Constructing
// it runs the whole of the program's work: it initialises the analog meter library and runs the
// status dialog, which returns only when the user has quit.
#pragma once

#include "toolkit/window/window.h"

namespace quorvel {

class MainWindow : public toolkit::Window {
  public:
    // portText: the program's command line, whose leading number is the port to listen on.
    MainWindow(int showCommand, const char* caption, int x, int y, int width, int height,
               const char* portText);
    ~MainWindow() override;

  private:
    void InitialiseMeterLibrary();
    void RunStatusDialog(const char* portText);
};

}  // namespace quorvel
