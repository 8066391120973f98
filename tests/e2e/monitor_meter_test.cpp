// Analog meters of the monitor on a real X server, fed by the simulated control system: the
// Analog button's selection and the meter window it opens, the needle following the currents,
// the meter minimised without a window manager, and the ten meter slots.
#include <signal.h>

#include <fstream>
#include <vector>

#include "monitor/monitor_session.h"
#include "sample_datagrams.h"

namespace e2e {
namespace {

constexpr char kSelectionName[] = "Analog Display Selection";
constexpr char kTargetsName[] = "Targets M+E";
constexpr DialogUnits kOkButton{54, 112, 32, 20};
constexpr DialogUnits kYesButton{21, 39, 32, 20};
constexpr DialogUnits kMeterItem{1, 1, 80, 63};
constexpr std::uint32_t kNeedle = 0xC80000;
// The program icon's ring and beam dot.
constexpr std::uint32_t kIconTeal = 0x008080;
constexpr std::uint32_t kIconYellow = 0xFFFF00;

// A data datagram whose Targets M+E current is the one given.
std::string TargetsDatagram(int current) {
    return quorvel::testing::Datagram({{0, "D001Tue 26.Oct.1995 08:15:30"},
                                       {1, "Inj2 beam = 1480 uA"},
                                       {2, "IP2 beam = 97 uA"},
                                       {3, "NA beam = 19 uA"},
                                       {4, "HE beam = " + std::to_string(current) + " uA"},
                                       {5, "Inj1 beam = 101 uA"}},
                                      6);
}

class X11MonitorMeterTest : public MonitorSession {
  protected:
    void SetUp() override {
        MonitorSession::SetUp();
        ASSERT_TRUE(StartOnFreePort()) << Errors();
    }

    // The mapped meter windows of that name, bottom to top.
    std::vector<Window> Meters(const std::string& name = kTargetsName) const {
        std::vector<Window> meters;
        Window root = None;
        Window parent = None;
        Window* children = nullptr;
        unsigned int count = 0;
        if (XQueryTree(client->Xlib(), client->Root(), &root, &parent, &children, &count) == 0) {
            return meters;
        }
        for (unsigned int index = 0; index < count; ++index) {
            if (client->Mapped(children[index]) && client->NameOfWindow(children[index]) == name) {
                meters.push_back(children[index]);
            }
        }
        XFree(children);
        return meters;
    }

    // Analog on the panel; the selection dialog once it is there.
    Window AskForMeter() {
        PressPanelButton(kAnalogButton);
        return client->WaitForWindow(kSelectionName);
    }

    // Analog, then OK; true when the selection came and went.
    bool OpenTargetsMeter() {
        const Window selection = AskForMeter();
        if (selection == None) {
            return false;
        }
        const Geometry geometry = client->GeometryOf(selection);
        const PixelRect ok =
            DialogLayout::AnalogSelection(geometry.width, geometry.height).Item(kOkButton);
        ClickIn(selection, ok.CenterX(), ok.CenterY());
        return WaitUntil([&] { return client->FindShownWindow(kSelectionName) == None; });
    }

    // Needle pixels of a meter left and right of the middle column of its face.
    struct Needle {
        int left = 0;
        int right = 0;
    };
    Needle NeedleOf(Window meter) const {
        const std::optional<Screenshot> shot = client->Capture(meter);
        Needle needle;
        if (!shot) {
            return needle;
        }
        const PixelRect face =
            DialogLayout::AnalogMeter(shot->width, shot->height).Item(kMeterItem);
        for (int y = face.top; y < face.bottom && y < shot->height; ++y) {
            for (int x = face.left; x < face.right && x < shot->width; ++x) {
                if ((shot->At(x, y) & 0xFFFFFF) != kNeedle) {
                    continue;
                }
                needle.left += x < face.CenterX() - 3 ? 1 : 0;
                needle.right += x > face.CenterX() + 3 ? 1 : 0;
            }
        }
        return needle;
    }

    int CountOf(Window window, std::uint32_t colour) const {
        const std::optional<Screenshot> shot = client->Capture(window);
        int count = 0;
        for (int y = 0; shot && y < shot->height; ++y) {
            for (int x = 0; x < shot->width; ++x) {
                count += (shot->At(x, y) & 0xFFFFFF) == colour ? 1 : 0;
            }
        }
        return count;
    }

    // A datagram sent now has shown on the panel: every command before it has been handled.
    bool PanelTicked(const std::string& inj2) {
        const Screenshot before = PanelShot();
        Send(quorvel::testing::DataDatagram(inj2));
        return WaitForFieldChange(before, 2007);
    }
};

TEST_F(X11MonitorMeterTest, AnalogThenOkShowsTheTargetsCurrentOnANeedleThatFollowsTheFeed) {
    ASSERT_TRUE(OpenTargetsMeter());
    ASSERT_TRUE(WaitUntil([&] { return Meters().size() == 1; })) << "the window's name";
    const Window meter = Meters().front();

    const std::string replay = folder.File("currents.txt");
    {
        std::ofstream file(replay, std::ios::binary);
        for (int round = 0; round < 40; ++round) {
            file << TargetsDatagram(round % 2 == 0 ? 0 : 2000) << "\n%%\n";
        }
    }
    ChildProcess feed(QUORVEL_FEED_PROGRAM,
                      {"--port", std::to_string(port), "--rate", "2", "--replay", replay}, "",
                      folder.File("feed-errors.txt"));
    ASSERT_TRUE(feed.Started());
    EXPECT_TRUE(WaitUntil([&] {
        const Needle needle = NeedleOf(meter);
        return needle.left > 10 && needle.right == 0;
    })) << "at 0 uA the needle stands at the left end";
    EXPECT_TRUE(WaitUntil([&] {
        const Needle needle = NeedleOf(meter);
        return needle.right > 10 && needle.left == 0;
    })) << "at 2000 uA at the right end";

    // Without a window manager the monitor minimises the meter itself, to its icon.
    const Geometry place = client->GeometryOf(meter);
    const PixelRect minimize = DialogLayout::AnalogMeter(place.width, place.height).MinimizeBox();
    ASSERT_GT(minimize.right, minimize.left);
    ClickIn(meter, minimize.CenterX(), minimize.CenterY());
    EXPECT_TRUE(WaitUntil([&] {
        const Geometry icon = client->GeometryOf(meter);
        return icon.width < place.width && CountOf(meter, kIconTeal) > 40 &&
               CountOf(meter, kIconYellow) > 4 && CountOf(meter, kNeedle) == 0;
    })) << "icon 1002";
    EXPECT_TRUE(monitor->Running()) << Errors();
}

TEST_F(X11MonitorMeterTest, TenMetersAtMostAndTheCloseBoxFreesASlot) {
    for (std::size_t count = 1; count <= 10; ++count) {
        ASSERT_TRUE(OpenTargetsMeter()) << count;
        ASSERT_TRUE(WaitUntil([&] { return Meters().size() == count; })) << count;
    }
    // The newest meter is in front, over the panel.
    const Window newest = Meters().back();
    const Geometry place = client->GeometryOf(newest);
    const PixelRect closeBox = DialogLayout::AnalogMeter(place.width, place.height).CloseBox();
    ClickIn(newest, closeBox.CenterX(), closeBox.CenterY());
    ASSERT_TRUE(WaitUntil([&] { return Meters().size() == 9; })) << "the close box";
    ASSERT_TRUE(OpenTargetsMeter());
    ASSERT_TRUE(WaitUntil([&] { return Meters().size() == 10; })) << "its slot serves again";

    ASSERT_TRUE(OpenTargetsMeter()) << "the eleventh is asked for";
    ASSERT_TRUE(PanelTicked("1481"));
    EXPECT_EQ(Meters().size(), 10u) << "and not opened";
    EXPECT_TRUE(monitor->Running()) << Errors();
}

// The selection runs over the main window, beside the panel: Exit stays within reach.
TEST_F(X11MonitorMeterTest, ExitConfirmedWhileTheSelectionIsOpenEndsTheMonitor) {
    ASSERT_NE(AskForMeter(), None);
    PressPanelButton(kExitButton);
    const Window question = client->WaitForWindow(kStartupCaption);
    ASSERT_NE(question, None);
    const Geometry asked = client->GeometryOf(question);
    const PixelRect yes =
        DialogLayout::QuitConfirmation(asked.width, asked.height).Item(kYesButton);
    ClickIn(question, yes.CenterX(), yes.CenterY());
    EXPECT_EQ(monitor->WaitForExit(Milliseconds(5000)), 0);
}

TEST_F(X11MonitorMeterTest, ASignalWhileTheSelectionIsOpenEndsTheMonitorAllTheSame) {
    ASSERT_NE(AskForMeter(), None);
    EXPECT_TRUE(EndsPromptlyOn(SIGTERM));
    EXPECT_TRUE(Meters().empty()) << "the selection opened nothing";
}

}  // namespace
}  // namespace e2e
