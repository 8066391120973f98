// An application for the tests: its Run returns a chosen code; constructing it sets the
// toolkit's instance and registers the window class.
#pragma once

#include "toolkit/application/application.h"
#include "win/startup.h"

namespace toolkit_test {

// The program's resources, registered once for the test program as the program registers its
// own.
inline win::HINSTANCE ProgramInstance() {
    static const win::HINSTANCE instance = win::RegisterProgramResources(QuorvelModuleResources());
    return instance;
}

class TestApplication : public toolkit::Application {
  public:
    explicit TestApplication(const char* line = "", int result = 0,
                             win::HINSTANCE instance = ProgramInstance())
        : Application(instance, nullptr, line, 0), runResult(result) {}

    int Run() override { return runResult; }

  private:
    int runResult;
};

}  // namespace toolkit_test
