// One run of the probe program on an X server of the test's own: the server, the test's
// connection, the program, and the report it writes.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "harness/child_process.h"
#include "harness/x_client.h"
#include "harness/xvfb_server.h"
#include "temp_folder.h"

namespace e2e {

inline constexpr char kProbeCaption[] =
    "Probe \xC2\xB5"
    "A";  // UTF-8, as the server has it

class ProbeSession : public ::testing::Test {
  protected:
    static constexpr int kScreenWidth = 1100;
    static constexpr int kScreenHeight = 700;

    void SetUp() override {
        ASSERT_TRUE(server.Running()) << "Xvfb did not start";
        client = std::make_unique<XClient>(server.DisplayName());
        ASSERT_TRUE(client->Connected());
        program = std::make_unique<ChildProcess>(QUORVEL_PROBE_PROGRAM,
                                                 std::vector<std::string>{ReportPath()},
                                                 server.DisplayName(), ErrorsPath());
        ASSERT_TRUE(program->Started());
        window = client->WaitForWindow(kProbeCaption);
        ASSERT_NE(window, None) << "no window named " << kProbeCaption
                                << "; errors: " << ReadText(ErrorsPath());
        const std::string ready = WaitForLine("ready ");
        ASSERT_EQ(std::sscanf(ready.c_str(), "ready %d %d %d %d", &clientOrigin.x, &clientOrigin.y,
                              &screen.cx, &screen.cy),
                  4);
        // The probe gives its window the keyboard once the server has mapped it; keys typed
        // before then would go to no window of the probe's.
        ASSERT_TRUE(WaitUntil([&] { return client->FocusedWindow() == window; }));
    }

    std::string ReportPath() const { return folder.File("report.txt"); }
    std::string ErrorsPath() const { return folder.File("errors.txt"); }

    // The first report line that starts with prefix, waiting for it; empty when none came.
    std::string WaitForLine(const std::string& prefix) const {
        std::string found;
        WaitUntil([&] {
            const std::string report = ReadText(ReportPath());
            std::size_t start = 0;
            while (start < report.size()) {
                const std::size_t end = report.find('\n', start);
                if (end == std::string::npos) {
                    return false;  // a line still being written
                }
                const std::string line = report.substr(start, end - start);
                if (line.rfind(prefix, 0) == 0) {
                    found = line;
                    return true;
                }
                start = end + 1;
            }
            return false;
        });
        return found;
    }

    // Types a letter on the probe's keyboard and waits for its report line.
    std::string Command(KeySym letter, const std::string& reported) {
        client->TypeKey(letter);
        return WaitForLine(reported);
    }

    struct Point {
        int x;
        int y;
    };
    struct Extent {
        int cx;
        int cy;
    };

    XvfbServer server{kScreenWidth, kScreenHeight};
    quorvel::testing::TempFolder folder;
    std::unique_ptr<XClient> client;
    std::unique_ptr<ChildProcess> program;
    Window window = None;
    Point clientOrigin{};
    Extent screen{};
};

}  // namespace e2e
