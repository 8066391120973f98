// A CUPS scheduler of the test's own: Debian's cupsd in the foreground with its own server root,
// port on the loopback interface and spool folder, and one PDF queue whose device is a file.
// libcups in this process (and every program it starts) talks to it through CUPS_SERVER. Runs as
// root, as the test machines and CI do; the scheduler does its work as the user lp.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>

#include "temp_folder.h"

namespace quorvel::testing {

class PrivateCupsServer {
  public:
    // Starts the scheduler and waits until it answers; Ready() tells whether it did.
    PrivateCupsServer();
    ~PrivateCupsServer();

    PrivateCupsServer(const PrivateCupsServer&) = delete;
    PrivateCupsServer& operator=(const PrivateCupsServer&) = delete;

    bool Ready() const { return ready; }
    // A queue printing PDF into the file Output(name); the first one added is the default.
    bool AddPdfQueue(const std::string& name);
    std::filesystem::path Output(const std::string& queue) const;

  private:
    TempFolder folder;
    int port = 0;
    pid_t scheduler = -1;
    bool ready = false;
    bool hasDefault = false;
};

}  // namespace quorvel::testing
