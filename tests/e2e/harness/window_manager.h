// A window manager of the test's own on its X server: openbox, as Debian installs it, with its
// configuration and cache in a folder of the test's, ready once it announces itself on the root
// (_NET_SUPPORTING_WM_CHECK) and managing windows.
#pragma once

#include <memory>
#include <string>

#include "harness/child_process.h"
#include "harness/x_client.h"

namespace e2e {

class WindowManager {
  public:
    // folder receives the manager's files and its standard error.
    WindowManager(XClient& client, const std::string& display, const std::string& folder);

    bool Running() const { return running; }
    std::string Errors() const;

  private:
    std::string errorsFile;
    std::unique_ptr<ChildProcess> process;
    bool running = false;
};

}  // namespace e2e
