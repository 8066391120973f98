// The monitor as the toolkit runs it: its main operation takes the port from the command line,
// makes the hidden main window, whose construction runs the status dialog until the user quits,
// and then lets the message loop take the quit message.
#pragma once

#include "program/port_choice.h"
#include "toolkit/application/application.h"

namespace quorvel {

class QuorvelApplication : public toolkit::Application {
  public:
    using Application::Application;

    int Run() override;

    // The application factory the toolkit's program entry takes.
    static toolkit::Application* Create(win::HINSTANCE instance, win::HINSTANCE previousInstance,
                                        const char* commandLine, int showCommand);

  private:
    // The command line, kept for the whole run; only its leading number counts.
    char portText[kPortTextSize]{};
};

}  // namespace quorvel
