// The user's ways out of the monitor and the ones that are closed, on a real X server: Exit with
// its question, Esc and Enter, the system menu's About box, the greyed close box, and the signals
// that end it as a confirmed Exit does.
#include <X11/keysym.h>
#include <signal.h>

#include <thread>

#include "monitor/monitor_session.h"
#include "sample_datagrams.h"

namespace e2e {
namespace {

using quorvel::testing::DataDatagram;

constexpr DialogUnits kYesButton{21, 39, 32, 20};
constexpr DialogUnits kNoButton{81, 39, 32, 20};

// Each test begins with a running monitor whose panel has the keyboard focus; a failed assertion
// in SetUp keeps the test body from running.
class X11MonitorInputTest : public MonitorSession {
  protected:
    void SetUp() override {
        MonitorSession::SetUp();
        ASSERT_TRUE(StartOnFreePort()) << Errors();
        // Typed keys go to the focused window, so a test that typed earlier could lose its first
        // key.
        ASSERT_TRUE(WaitUntil([&] { return client->FocusedWindow() == panel; }));
    }

    // Shows that the monitor went on: a datagram sent now reaches the panel.
    void ExpectStillTicking(const std::string& inj2) {
        // Taken before the send: a later picture might already hold the new current, and the wait
        // would then see no change.
        const Screenshot before = PanelShot();
        Send(DataDatagram(inj2));
        EXPECT_TRUE(WaitForFieldChange(before, 2007)) << "the monitor stopped ticking";
        EXPECT_TRUE(monitor->Running());
    }

    // Returns None when no question appears, so callers check the result before they click in it.
    Window AskToQuit() {
        client->TypeKey(XK_e, {XK_Alt_L});
        return client->WaitForWindow(kStartupCaption);
    }

    void Press(Window question, DialogUnits button) {
        // The button's pixels are worked out from the question's actual size, as dialog units have
        // no fixed size on the screen.
        const Geometry geometry = client->GeometryOf(question);
        const PixelRect place =
            DialogLayout::QuitConfirmation(geometry.width, geometry.height).Item(button);
        ClickIn(question, place.CenterX(), place.CenterY());
    }
};

TEST_F(X11MonitorInputTest, ExitAsksNoGoesOnAndYesEndsAtTheNextTickWithCodeZero) {
    const Window question = AskToQuit();
    ASSERT_NE(question, None) << "Alt+E asks";
    Press(question, kNoButton);
    // The first question must be gone before Alt+E is typed again, or the search by caption could
    // find the old window.
    ASSERT_TRUE(client->WaitForMapped(question, false));
    ExpectStillTicking("1480");

    const Window again = AskToQuit();
    ASSERT_NE(again, None);
    Press(again, kYesButton);
    EXPECT_EQ(monitor->WaitForExit(Milliseconds(5000)), 0);
}

TEST_F(X11MonitorInputTest, EscAndEnterAloneDoNothing) {
    client->TypeKey(XK_Escape);
    client->TypeKey(XK_Return);
    ExpectStillTicking("1480");
    // Looked for only after the datagram has shown, which gives a question opened by either key
    // time to appear.
    EXPECT_EQ(client->FindShownWindow(kStartupCaption), None) << "no question either";
}

TEST_F(X11MonitorInputTest, TheSystemMenuOpensTheAboutBox) {
    client->TypeKey(XK_space, {XK_Alt_L});
    // The menu is not waited for by name, so a fixed pause lets it open before its letter is
    // typed.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    client->TypeKey(XK_a);
    const Window about = client->WaitForWindow("About Quorvel for Windows");
    ASSERT_NE(about, None);
    // Enter must reach the box: on the panel it does nothing, and the box would stay open.
    ASSERT_TRUE(WaitUntil([&] { return client->FocusedWindow() == about; }));
    client->TypeKey(XK_Return);
    EXPECT_TRUE(client->WaitForMapped(about, false)) << "OK closes it";
    ExpectStillTicking("1480");
}

TEST_F(X11MonitorInputTest, TheGreyedCloseBoxDoesNothing) {
    const Geometry geometry = client->GeometryOf(panel);
    const PixelRect closeBox =
        DialogLayout::StatusPanel(geometry.width, geometry.height).CloseBox();
    // An empty rectangle would let the click miss the box and the test pass without trying it.
    ASSERT_GT(closeBox.right, closeBox.left);
    ClickIn(panel, closeBox.CenterX(), closeBox.CenterY());
    client->TypeKey(XK_F4, {XK_Alt_L});
    ExpectStillTicking("1480");
    EXPECT_EQ(client->FindShownWindow(kStartupCaption), None);
}

TEST_F(X11MonitorInputTest, TermAndIntEndItAtTheNextTickWithoutAQuestion) {
    for (const int signalNumber : {SIGTERM, SIGINT}) {
        // SIGTERM ends the monitor from SetUp, so the SIGINT round starts a new one.
        if (!monitor->Running()) {
            ASSERT_TRUE(StartOnFreePort()) << Errors();
        }
        EXPECT_TRUE(EndsPromptlyOn(signalNumber));
        EXPECT_EQ(client->FindShownWindow(kStartupCaption), None);
    }
}

TEST_F(X11MonitorInputTest, ASignalWhileTheQuestionIsOpenEndsItAllTheSame) {
    // The question is left unanswered, so only the signal can end the monitor.
    ASSERT_NE(AskToQuit(), None);
    EXPECT_TRUE(EndsPromptlyOn(SIGTERM));
}

}  // namespace
}  // namespace e2e
