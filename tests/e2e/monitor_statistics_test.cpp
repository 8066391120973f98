// The statistics window of the real monitor on a real X server, fed by the simulated control
// system: Special opens it, a beam trip raises that beamline's dropout count, Print writes the
// report and Messgs opens the message log in the editor.
#include <X11/keysym.h>

#include "monitor/monitor_session.h"
#include "printed_document.h"
#include "sample_datagrams.h"

namespace e2e {
namespace {

constexpr char kEditorName[] = "Quorvel.Txt - Quorvel Notepad";
constexpr DialogUnits kStatisticsPrintButton{80, 106, 28, 13};
constexpr DialogUnits kMessagesButton{111, 106, 28, 13};
constexpr DialogUnits kTimeItem{71, 9, 32, 8};
// Dropouts of Inj1 and Inj2.
constexpr DialogUnits kDropoutItems[] = {{59, 38, 20, 8}, {59, 50, 20, 8}};

// A data datagram at the given time with the Inj1 current given and the other beams on.
std::string BeamDatagram(const std::string& time, const std::string& inj1) {
    return quorvel::testing::Datagram({{0, "D001Tue 26.Oct.1995 " + time},
                                       {1, "Inj2 beam = 1480 uA"},
                                       {2, "IP2 beam = 97 uA"},
                                       {3, "NA beam = 19 uA"},
                                       {4, "HE beam = 1420 uA"},
                                       {5, "Inj1 beam = " + inj1 + " uA"}},
                                      8);
}

class X11MonitorStatisticsTest : public MonitorSession {
  protected:
    void SetUp() override {
        MonitorSession::SetUp();
        // The default printer writes PDF files into the test's folder.
        ASSERT_TRUE(
            StartOnFreePort("[windows]\nDevice=Laser,PDF," + folder.File("statistics.pdf") + "\n"))
            << Errors();
    }

    // Presses Special and waits for the statistics window to show and hold still.
    void OpenStatistics() {
        PressPanelButton(kSpecialButton);
        statistics = client->WaitForWindow(kStatisticsName);
        ASSERT_NE(statistics, None) << "Special opens the statistics";
        ASSERT_TRUE(WaitUntil([&] {
            const Screenshot first = Shot();
            return !first.pixels.empty() && first.pixels == Shot().pixels;
        }));
    }

    // The simulated control system sends one datagram.
    void Feed(const std::string& datagram) {
        ChildProcess feed(QUORVEL_FEED_PROGRAM, {"--port", std::to_string(port), "--once", datagram},
                          "", folder.File("feed-errors.txt"));
        ASSERT_EQ(feed.WaitForExit(), 0) << ReadText(folder.File("feed-errors.txt"));
    }

    Screenshot Shot() const { return client->Capture(statistics).value_or(Screenshot{}); }
    PixelRect Item(DialogUnits units) const {
        const Geometry geometry = client->GeometryOf(statistics);
        return DialogLayout::AvailabilityStatistics(geometry.width, geometry.height).Item(units);
    }
    bool ItemChanged(const Screenshot& before, const Screenshot& after, DialogUnits units) const {
        const PixelRect item = Item(units);
        for (int y = item.top; y < item.bottom; ++y) {
            for (int x = item.left; x < item.right; ++x) {
                if (before.At(x, y) != after.At(x, y)) {
                    return true;
                }
            }
        }
        return false;
    }
    void Click(DialogUnits units) {
        const PixelRect item = Item(units);
        ClickIn(statistics, item.CenterX(), item.CenterY());
    }

    Window statistics = None;
};

TEST_F(X11MonitorStatisticsTest, ABeamTripInTheFeedRaisesThatBeamlinesDropouts) {
    OpenStatistics();
    // Whichever tick takes the first datagram, the next one fifteen seconds on takes fifteen
    // steps, and so a refresh.
    const Screenshot panelBefore = PanelShot();
    Feed(BeamDatagram("12:00:00", "100"));
    ASSERT_TRUE(WaitForFieldChange(panelBefore, 2001)) << "the panel shows the datagram's time";
    const Screenshot opened = Shot();
    Feed(BeamDatagram("12:00:15", "100"));
    ASSERT_TRUE(WaitUntil([&] { return ItemChanged(opened, Shot(), kTimeItem); }))
        << "the refresh shows the station's time";
    const Screenshot beamOn = Shot();
    EXPECT_FALSE(ItemChanged(opened, beamOn, kDropoutItems[0])) << "no dropout yet";

    // Fifteen seconds later Inj1 is off: one dropout, shown at the refresh.
    Feed(BeamDatagram("12:00:30", "0"));
    EXPECT_TRUE(WaitUntil([&] { return ItemChanged(beamOn, Shot(), kDropoutItems[0]); }));
    EXPECT_FALSE(ItemChanged(beamOn, Shot(), kDropoutItems[1])) << "Inj2 stayed on";
    EXPECT_TRUE(monitor->Running());
}

TEST_F(X11MonitorStatisticsTest, PrintWritesTheReport) {
    OpenStatistics();
    Click(kStatisticsPrintButton);
    quorvel::testing::PrintedPdf pdf;
    ASSERT_TRUE(WaitUntil([&] {
        pdf = quorvel::testing::ReadPdf(folder.File("statistics.pdf"));
        return pdf.readable;
    })) << Errors();
    EXPECT_EQ(pdf.pages, 1);
    // Lines at sixtieths of the A4 page's height, in points.
    const auto lineTop = [](int steps) { return steps * (3508 / 60) * 72.0 / 300.0; };
    EXPECT_EQ(pdf.LineAt(lineTop(2)), "Beam Availability Statistics");
    // The figures depend on whether the first tick came before the click.
    const char* const channels[] = {"Inj1: 0 ", "Inj2: 0 ", "IP2: 0 ", "HE: 0 ", "NA: 0 "};
    for (int channel = 0; channel < 5; ++channel) {
        SCOPED_TRACE(channels[channel]);
        EXPECT_EQ(pdf.LineAt(lineTop(12 + 2 * channel)).rfind(channels[channel], 0), 0u);
    }
    EXPECT_TRUE(monitor->Running());
}

TEST_F(X11MonitorStatisticsTest, MessgsOpensTheLogInTheEditor) {
    OpenStatistics();
    Click(kMessagesButton);
    const Window editor = client->WaitForWindow(kEditorName);
    ASSERT_NE(editor, None) << "the editor shows the log under its name";
    // The editor lives on by itself; it is closed here, unchanged, as a user would.
    const Geometry place = client->GeometryOf(editor);
    client->Click(place.x + place.width / 2, place.y + place.height / 2);
    ASSERT_TRUE(WaitUntil([&] { return client->FocusedWindow() == editor; }));
    client->TypeKey(XK_F4, {XK_Alt_L});
    EXPECT_TRUE(client->WaitForMapped(editor, false));
    EXPECT_NE(client->FindShownWindow(kStatisticsName), static_cast<Window>(None));
}

}  // namespace
}  // namespace e2e
