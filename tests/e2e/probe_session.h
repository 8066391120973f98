// One run of the probe program on an X server of the test's own: the server, the test's
// connection, the program, and the report it writes.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "harness/child_process.h"
#include "harness/window_manager.h"
#include "harness/x_client.h"
#include "harness/xvfb_server.h"
#include "temp_folder.h"

namespace e2e {

inline constexpr char kProbeCaption[] =
    "Probe \xC2\xB5"
    "A";  // UTF-8, as the server has it

class ProbeSession : public ::testing::Test {
  protected:
    // screenDepth: the server's bits a pixel.
    explicit ProbeSession(int screenDepth = 24)
        : server(kScreenWidth, kScreenHeight, screenDepth) {}

    static constexpr int kScreenWidth = 1100;
    static constexpr int kScreenHeight = 700;

    void SetUp() override {
        ASSERT_TRUE(server.Running()) << "Xvfb did not start";
        client = std::make_unique<XClient>(server.DisplayName());
        ASSERT_TRUE(client->Connected());
        if (withWindowManager) {
            windowManager = std::make_unique<WindowManager>(*client, server.DisplayName(),
                                                      folder.Path().string());
            ASSERT_TRUE(windowManager->Running()) << windowManager->Errors();
        }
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
    std::string WaitForLine(const std::string& prefix) const { return WaitForLine(prefix, 0); }

    // The report line after the first skipped ones that start with prefix, waiting for it.
    std::string WaitForLine(const std::string& prefix, std::size_t skipped) const {
        std::string found;
        WaitUntil([&] {
            const std::vector<std::string> lines = Lines(prefix);
            if (lines.size() <= skipped) {
                return false;
            }
            found = lines[skipped];
            return true;
        });
        return found;
    }

    // The complete report lines so far that start with prefix.
    std::vector<std::string> Lines(const std::string& prefix) const {
        std::vector<std::string> lines;
        const std::string report = ReadText(ReportPath());
        std::size_t start = 0;
        while (start < report.size()) {
            const std::size_t end = report.find('\n', start);
            if (end == std::string::npos) {
                break;  // a line still being written
            }
            const std::string line = report.substr(start, end - start);
            if (line.rfind(prefix, 0) == 0) {
                lines.push_back(line);
            }
            start = end + 1;
        }
        return lines;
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

    // Set by a fixture that runs the probe under a window manager, before SetUp.
    bool withWindowManager = false;
    XvfbServer server;
    quorvel::testing::TempFolder folder;
    std::unique_ptr<XClient> client;
    std::unique_ptr<WindowManager> windowManager;
    std::unique_ptr<ChildProcess> program;
    Window window = None;
    Point clientOrigin{};
    Extent screen{};
};

}  // namespace e2e
