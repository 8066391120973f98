// The monitor on a desktop: under a real window manager (openbox) its panel minimises to the
// manager with its own icon and caption, goes on ticking and logging meanwhile, and comes back
// from the taskbar repainted; a change the control system reports makes a panel that is not in
// front ask for attention until it is activated. Without a manager the panel's icon carries its
// caption and a double click restores it; the unconnected mode's notices ask for nothing.
#include "monitor/monitor_session.h"

#include <X11/Xutil.h>

#include "sample_datagrams.h"

namespace e2e {
namespace {

using quorvel::testing::DataDatagram;
using quorvel::testing::StatusText;

constexpr char kDemandsAttention[] = "_NET_WM_STATE_DEMANDS_ATTENTION";

class DesktopMonitor : public MonitorSession {
  protected:
    void SetUp() override {
        MonitorSession::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        ASSERT_TRUE(StartOnFreePort()) << Errors();
        ASSERT_TRUE(WaitUntil([&] { return client->FocusedWindow() == panel; }));
    }

    // The panel's minimise box: the caption's right end holds the close box, then this one.
    void ClickMinimiseBox() {
        constexpr int kFrame = 4;
        constexpr int kBox = 18;
        constexpr int kCaption = 19;
        const Geometry geometry = client->GeometryOf(panel);
        ClickIn(panel, geometry.width - kFrame - kBox - kBox / 2, kFrame + kCaption / 2);
    }

    bool AsksForAttention() const {
        return client->Urgent(panel) && client->HasNetState(panel, kDemandsAttention);
    }
    bool AsksForNothing() const {
        return !client->Urgent(panel) && !client->HasNetState(panel, kDemandsAttention);
    }

    // Logs a change of status line 7 and waits for its entry.
    void LogAChange(const std::string& line7) {
        Send(StatusText("Injektor 2 : tuning", line7));
        ASSERT_TRUE(WaitUntil([&] { return Log().find(line7) != std::string::npos; })) << Log();
    }

    // A datagram that logs nothing, seen on the panel: every tick before it is done.
    void ShowInj2(const std::string& inj2) {
        const Screenshot before = PanelShot();
        Send(DataDatagram(inj2));
        ASSERT_TRUE(WaitForFieldChange(before, 2007));
    }
};

class DesktopMonitorUnderWindowManager : public DesktopMonitor {
  protected:
    DesktopMonitorUnderWindowManager() { withWindowManager = true; }
};

using DesktopMonitorWithoutWindowManager = DesktopMonitor;

TEST_F(DesktopMonitorUnderWindowManager, MinimisedItTicksLogsAsksForAttentionAndComesBack) {
    // The dialog class has no icon: the panel's own is on the desktop.
    const std::optional<Property> icon = client->Read(panel, "_NET_WM_ICON");
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->longs.size(), 2u + 32u * 32u);
    const Screenshot before = PanelShot();

    ClickMinimiseBox();
    ASSERT_TRUE(WaitUntil([&] { return client->WindowState(panel) == IconicState; }));
    EXPECT_TRUE(client->HasNetState(panel, "_NET_WM_STATE_HIDDEN"));
    EXPECT_EQ(client->Read(panel, "_NET_WM_ICON_NAME")->bytes, kPanelName);

    Send(DataDatagram("1234"));
    LogAChange("beam lost");
    EXPECT_TRUE(WaitUntil([&] { return AsksForAttention(); }));

    client->ActivateAsTaskbar(panel);
    ASSERT_TRUE(WaitUntil([&] { return client->WindowState(panel) == NormalState; }));
    EXPECT_TRUE(WaitUntil([&] { return client->FocusedWindow() == panel; }));
    EXPECT_TRUE(WaitUntil([&] { return AsksForNothing(); })) << "activated, it has attention";
    EXPECT_TRUE(WaitForFieldChange(before, 2007)) << "repainted with what came meanwhile";
    EXPECT_TRUE(WaitForFieldChange(before, 2015));
}

TEST_F(DesktopMonitorUnderWindowManager, TheManagersMinimiseAndRestoreReachThePanel) {
    const Screenshot before = PanelShot();
    client->MinimizeAsTaskbar(panel);
    ASSERT_TRUE(WaitUntil([&] { return client->WindowState(panel) == IconicState; }));
    Send(DataDatagram("1234"));
    ASSERT_TRUE(WaitUntil([&] { return !client->Mapped(panel); }));
    client->ActivateAsTaskbar(panel);
    ASSERT_TRUE(WaitUntil([&] { return client->WindowState(panel) == NormalState; }));
    EXPECT_TRUE(WaitForFieldChange(before, 2007)) << "restored and repainted";
    // Restored, it is the panel again at its size: Alt+E asks to quit.
    EXPECT_EQ(client->GeometryOf(panel).width, before.width);
    EXPECT_TRUE(WaitUntil([&] { return client->FocusedWindow() == panel; }));
    client->TypeKey(XK_e, {XK_Alt_L});
    EXPECT_NE(client->WaitForWindow(kStartupCaption), None);
}

TEST_F(DesktopMonitorUnderWindowManager, ALoggedChangeBehindAnotherWindowAsksUntilActivated) {
    const Window other = client->OpenOwnWindow(Geometry{500, 300, 200, 150}, "other program");
    client->ActivateAsTaskbar(other);
    ASSERT_TRUE(WaitUntil([&] { return client->FocusedWindow() == other; }));

    ShowInj2("1234");
    EXPECT_TRUE(AsksForNothing()) << "nothing logged, nothing asked";
    LogAChange("beam lost");
    EXPECT_TRUE(WaitUntil([&] { return AsksForAttention(); }));

    client->ActivateAsTaskbar(panel);
    ASSERT_TRUE(WaitUntil([&] { return client->FocusedWindow() == panel; }));
    EXPECT_TRUE(WaitUntil([&] { return AsksForNothing(); }));
    // In front, a change is seen anyway: nothing is asked.
    LogAChange("beam back");
    ShowInj2("1480");
    EXPECT_TRUE(AsksForNothing());
}

TEST_F(DesktopMonitorWithoutWindowManager, TheIconAsksForAttentionAndADoubleClickRestoresIt) {
    const Geometry normal = client->GeometryOf(panel);
    ClickMinimiseBox();
    ASSERT_TRUE(WaitUntil([&] { return client->GeometryOf(panel).width == 36; }));
    const Geometry icon = client->GeometryOf(panel);
    EXPECT_GT(icon.y, kScreenHeight - 75) << "in the bottom row of icons";
    EXPECT_LT(icon.y + icon.height, kScreenHeight);

    LogAChange("beam lost");
    EXPECT_TRUE(WaitUntil([&] { return AsksForAttention(); })) << "the hints, written directly";

    client->DoubleClick(icon.x + icon.width / 2, icon.y + icon.height / 2);
    ASSERT_TRUE(WaitUntil([&] { return client->GeometryOf(panel).width == normal.width; }));
    EXPECT_TRUE(WaitUntil([&] { return AsksForNothing(); }));
    EXPECT_EQ(client->GeometryOf(panel).x, normal.x);
    EXPECT_EQ(client->GeometryOf(panel).y, normal.y);
}

TEST_F(DesktopMonitorWithoutWindowManager, TheUnconnectedNoticesAskForNothing) {
    // Stops the connected monitor of the fixture and starts an unconnected one behind another
    // program's window.
    monitor.reset();
    ASSERT_TRUE(WaitUntil([&] { return client->FindShownWindow(kPanelName) == None; }));
    const Window other = client->OpenOwnWindow(Geometry{500, 300, 200, 150}, "other program");
    StartMonitor({"0"});
    ASSERT_TRUE(WaitForPanel()) << Errors();
    XSetInputFocus(client->Xlib(), other, RevertToParent, CurrentTime);
    XSync(client->Xlib(), False);
    ASSERT_TRUE(WaitUntil([&] { return client->FocusedWindow() == other; }));
    // Two rounds of notices, five seconds apart.
    ASSERT_TRUE(WaitUntil(
        [&] {
            const std::string log = Log();
            const std::size_t notice = log.find("Not connected to Varex.");
            return notice != std::string::npos &&
                   log.find("(empty)", notice) != std::string::npos;
        },
        Milliseconds(20000)))
        << Log();
    EXPECT_TRUE(AsksForNothing());
}

}  // namespace
}  // namespace e2e
