// Printing on the real monitor: Print on the panel with the port FILE:, whose file-name box
// stays open while datagrams keep arriving, and the page written with what the panel showed
// once the name was given.
#include <X11/keysym.h>
#include <signal.h>

#include <cstdlib>
#include <filesystem>

#include "monitor/monitor_session.h"
#include "printed_document.h"
#include "sample_datagrams.h"

namespace e2e {
namespace {

constexpr char kProfile[] = "[windows]\nDevice=Desk,PDF,FILE:\n";
constexpr double kLineTop10 = 10 * (3508 / 60) * 72.0 / 300.0;  // the Inj1 line, 10u down

class X11MonitorPrintTest : public MonitorSession {
  protected:
    void SetUp() override {
        MonitorSession::SetUp();
        // No spooler is asked: the port is a file.
        setenv("CUPS_SERVER", "127.0.0.1:9", 1);
        ASSERT_TRUE(StartOnFreePort(kProfile)) << Errors();
    }
    void TearDown() override { unsetenv("CUPS_SERVER"); }

    // Presses Print and waits for the box that asks for the file's name.
    Window AskForFileName() {
        PressPanelButton(kPrintButton);
        return client->WaitForWindow("Print To File");
    }
};

TEST_F(X11MonitorPrintTest, PrintWritesThePageWhileThePanelKeepsTakingDatagrams) {
    ASSERT_NE(AskForFileName(), None) << Errors();
    EXPECT_NE(client->FindShownWindow("Printer"), None) << "the abort dialog";

    // The panel goes on while the box waits for its answer.
    const Screenshot before = PanelShot();
    Send(quorvel::testing::CurrentsDatagram(123));
    ASSERT_TRUE(WaitForFieldChange(before, 2004)) << "Inj1 taken during the job";

    ASSERT_TRUE(WaitUntil([&] { return client->FocusedWindow() != None; }));
    for (const int key : {XK_o, XK_u, XK_t, XK_period, XK_p, XK_d, XK_f}) {
        client->TypeKey(static_cast<KeySym>(key));
    }
    client->TypeKey(XK_Return);
    const std::string file = folder.File("out.pdf");
    ASSERT_TRUE(WaitUntil([&] { return std::filesystem::exists(file); })) << Errors();
    EXPECT_TRUE(WaitUntil([&] { return client->FindShownWindow("Printer") == None; }));

    const auto pdf = quorvel::testing::ReadPdf(file);
    ASSERT_TRUE(pdf.readable);
    EXPECT_EQ(pdf.pages, 1);
    EXPECT_EQ(pdf.LineAt(kLineTop10), "Inj1 123 µA, IP2 97 µA, NA 19 µA");
    EXPECT_TRUE(monitor->Running());
}

TEST_F(X11MonitorPrintTest, ASignalWhileTheFileNameIsAskedEndsItPromptly) {
    for (const int signalNumber : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signalNumber);
        if (!monitor->Running()) {
            ASSERT_TRUE(StartOnFreePort(kProfile)) << Errors();
        }
        ASSERT_NE(AskForFileName(), None) << Errors();
        const Screenshot before = PanelShot();
        Send(quorvel::testing::CurrentsDatagram(100 + signalNumber));
        ASSERT_TRUE(WaitForFieldChange(before, 2004)) << "the panel ticks under the box";
        EXPECT_TRUE(EndsPromptlyOn(signalNumber));
    }
}

}  // namespace
}  // namespace e2e
