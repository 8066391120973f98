// An application for the tests: its Run returns a chosen code; constructing it sets the
// toolkit's instance and registers the window class.
#pragma once

#include "toolkit/application/application.h"

namespace toolkit_test {

class TestApplication : public toolkit::Application {
  public:
    explicit TestApplication(const char* line = "", int result = 0,
                             win::HINSTANCE instance = nullptr)
        : Application(instance, nullptr, line, 0), runResult(result) {}

    int Run() override { return runResult; }

  private:
    int runResult;
};

}  // namespace toolkit_test
