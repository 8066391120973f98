// A program started for a test, with its own environment and its standard error in a file; it
// is killed if it still runs when the object goes.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

#include "harness/wait.h"

namespace e2e {

// Where a program starts and what it finds in its environment beyond the test's own.
struct LaunchSettings {
    // Empty for the test's own working directory.
    std::string workingDirectory;
    // "NAME=value" entries, each replacing the test's variable of that name.
    std::vector<std::string> environment;
};

class ChildProcess {
  public:
    // Starts program with the arguments. The environment is the test's, with DISPLAY set to
    // display, or taken away when display is empty, and the settings' variables. The standard
    // output goes to stdoutFile, or nowhere when it is empty.
    ChildProcess(const std::string& program, const std::vector<std::string>& arguments,
                 const std::string& display, const std::string& stderrFile,
                 const LaunchSettings& settings = {}, const std::string& stdoutFile = "");
    ~ChildProcess();

    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool Started() const { return pid > 0; }
    pid_t Pid() const { return pid; }

    // Waits for the program to end; its exit code, or nothing when it did not end in time or
    // was ended by a signal (see Signal).
    std::optional<int> WaitForExit(Milliseconds timeout = kPatience);
    bool Running();
    // The signal that ended it, 0 for none.
    int Signal() const { return endedBySignal; }

    // The processor time it used so far (user and system), in clock ticks; nothing once gone.
    std::optional<long> CpuTicks() const;

  private:
    bool Reap(bool wait);

    pid_t pid = -1;
    bool ended = false;
    int exitCode = -1;
    int endedBySignal = 0;
};

// The whole content of a text file; empty when it cannot be read.
std::string ReadText(const std::string& path);

}  // namespace e2e
