// History plots of the real monitor on a real X server, fed by the simulated control system: the
// History button and its selection open a plot whose trace follows the currents sent; the plot
// goes to the desktop's clipboard as pictures other programs read, and a copy is handed to a
// clipboard manager when the monitor ends.
#include <X11/Xatom.h>
#include <X11/keysym.h>
#include <cairo.h>
#include <csignal>

#include <chrono>
#include <fstream>

#include "monitor/monitor_session.h"
#include "sample_datagrams.h"

namespace e2e {
namespace {

constexpr char kSelectionName[] = "History Display Selection";
constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kGreen = 0x00FF00;
constexpr std::uint32_t kWhite = 0xFFFFFF;

// A data datagram at the given time with the Targets M+E current given.
std::string HeDatagram(const std::string& time, const std::string& he) {
    return quorvel::testing::Datagram({{0, "D001Tue 26.Oct.1995 " + time},
                                       {1, "Inj2 beam = 1480 uA"},
                                       {2, "IP2 beam = 97 uA"},
                                       {3, "NA beam = 19 uA"},
                                       {4, "HE beam = " + he + " uA"},
                                       {5, "Inj1 beam = 101 uA"}},
                                      8);
}

// The pixels of a PNG file, 0x00RRGGBB.
std::optional<Screenshot> DecodePng(const std::string& bytes, const std::string& path) {
    std::ofstream(path, std::ios::binary) << bytes;
    cairo_surface_t* image = cairo_image_surface_create_from_png(path.c_str());
    if (cairo_surface_status(image) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(image);
        return std::nullopt;
    }
    Screenshot shot;
    shot.width = cairo_image_surface_get_width(image);
    shot.height = cairo_image_surface_get_height(image);
    const unsigned char* data = cairo_image_surface_get_data(image);
    const int stride = cairo_image_surface_get_stride(image);
    for (int y = 0; y < shot.height; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
        for (int x = 0; x < shot.width; ++x) {
            shot.pixels.push_back(row[x] & 0xFFFFFF);
        }
    }
    cairo_surface_destroy(image);
    return shot;
}

class X11MonitorPlotTest : public MonitorSession {
  protected:
    void SetUp() override {
        MonitorSession::SetUp();
        ASSERT_TRUE(StartOnFreePort()) << Errors();
        ASSERT_TRUE(WaitUntil([&] { return client->FocusedWindow() == panel; }));
    }

    // The simulated control system sends one datagram; the panel shows it.
    void Feed(const std::string& datagram) {
        const Screenshot before = PanelShot();
        ChildProcess feed(QUORVEL_FEED_PROGRAM, {"--port", std::to_string(port), "--once", datagram},
                          "", folder.File("feed-errors.txt"));
        ASSERT_EQ(feed.WaitForExit(), 0) << ReadText(folder.File("feed-errors.txt"));
        ASSERT_TRUE(WaitForFieldChange(before, 2001)) << "the panel shows the datagram's time";
    }

    // A first datagram sets the station clock; eight hours on, the next one fills the hour's
    // ring with 1420 µA of Targets M+E within its tick.
    void FillTheHour() {
        Feed(HeDatagram("00:00:01", "0"));
        Feed(HeDatagram("08:15:30", "1420"));
    }

    // History, then OK in the selection: the plot of the last hour of Targets M+E.
    void OpenPlot() {
        client->TypeKey(XK_h, {XK_Alt_L});
        const Window selection = client->WaitForWindow(kSelectionName);
        ASSERT_NE(selection, None) << "History asks which plot";
        ASSERT_TRUE(WaitUntil([&] { return client->FocusedWindow() == selection; }));
        client->TypeKey(XK_Return);
        ASSERT_TRUE(client->WaitForMapped(selection, false));
        plot = client->WaitForWindow(kPlotName);
        ASSERT_NE(plot, None);
    }

    // A client pixel of the plot measured from the client area's bottom-right corner, once the
    // plot shows that colour there.
    bool PlotShows(int fromRight, int fromBottom, std::uint32_t rgb) {
        return WaitUntil([&] {
            const Geometry geometry = client->GeometryOf(plot);
            const PixelRect area = OverlappedClient(geometry.width, geometry.height);
            const std::optional<Screenshot> shot = client->Capture(plot);
            return shot && shot->At(area.right - fromRight, area.bottom - fromBottom) == rgb;
        });
    }

    // Ctrl+C with the plot's keyboard focus.
    void CopyPlot() {
        const Geometry geometry = client->GeometryOf(plot);
        ClickIn(plot, geometry.width / 2, geometry.height / 2);
        ASSERT_TRUE(WaitUntil([&] { return client->FocusedWindow() == plot; }));
        client->TypeKey(XK_c, {XK_Control_L});
    }

    Window plot = None;
};

TEST_F(X11MonitorPlotTest, HistoryThenOKOpensTheLastHourOfHEWhoseTraceFollowsTheFeed) {
    FillTheHour();
    OpenPlot();
    const Geometry geometry = client->GeometryOf(plot);
    EXPECT_EQ(geometry.x, 100);
    EXPECT_EQ(geometry.y, 100);
    EXPECT_EQ(geometry.width, 380);
    EXPECT_EQ(geometry.height, 200);
    EXPECT_TRUE(PlotShows(200, 116, kWhite)) << "1420 µA over the hour: full scale";
    EXPECT_TRUE(PlotShows(200, 16, kGreen)) << "the baseline below it";

    // Ten minutes on at half the current: the sixty newest samples at half scale, redrawn at
    // the hour's cadence within that tick.
    Feed(HeDatagram("08:25:30", "710"));
    EXPECT_TRUE(PlotShows(20, 66, kWhite)) << "the newest ten minutes at 50 %";
    EXPECT_TRUE(PlotShows(200, 116, kWhite)) << "the older ones still at the maximum";
}

// The plot's own frame on bare Xvfb: press on the bottom-right corner, a few moves and the
// release arrive as one burst, and the drag still follows them in order.
TEST_F(X11MonitorPlotTest, DraggingTheFrameCornerResizesThePlotWhichRedrawsToTheNewSize) {
    FillTheHour();
    OpenPlot();
    const Geometry before = client->GeometryOf(plot);
    ASSERT_EQ(before.width, 380);
    ASSERT_EQ(before.height, 200);
    const int cornerX = before.x + before.width - 2;
    const int cornerY = before.y + before.height - 2;
    client->MovePointer(cornerX, cornerY);
    client->PressButton(1);
    for (int step = 1; step <= 4; ++step) {
        client->MovePointer(cornerX + 30 * step, cornerY + 15 * step);
    }
    client->ReleaseButton(1);
    XSync(client->Xlib(), False);

    Geometry after{};
    EXPECT_TRUE(WaitUntil([&] {
        after = client->GeometryOf(plot);
        return after.width == 500 && after.height == 260;
    })) << "now " << after.width << "x" << after.height;
    EXPECT_EQ(after.x, before.x) << "the top-left corner stays";
    EXPECT_EQ(after.y, before.y);
    EXPECT_TRUE(PlotShows(20, 16, kGreen)) << "the baseline reaches the new right edge";
}

TEST_F(X11MonitorPlotTest, ACopyReachesOtherProgramsAsAScreenSizedPicture) {
    FillTheHour();
    OpenPlot();
    CopyPlot();
    std::optional<XClient::Conversion> png;
    ASSERT_TRUE(WaitUntil([&] { return (png = client->ReadClipboard("image/png")).has_value(); }));
    const std::optional<Screenshot> picture = DecodePng(png->bytes, folder.File("plot.png"));
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width, kScreenWidth);
    EXPECT_EQ(picture->height, kScreenHeight);
    EXPECT_EQ(picture->At(10, 10), kBlack) << "black all over";
    EXPECT_EQ(picture->At(kScreenWidth - 200, kScreenHeight - 116), kWhite) << "the trace";
    EXPECT_EQ(picture->At(kScreenWidth - 200, kScreenHeight - 16), kGreen) << "the baseline";
    EXPECT_EQ(picture->At(kScreenWidth - 365, kScreenHeight - 100), kGreen) << "the axis";

    // 1024 x 768 pixels at half a millimetre: extents of 51200 and 38400 hundredths.
    const auto svg = client->ReadClipboard("image/svg+xml");
    ASSERT_TRUE(svg);
    EXPECT_NE(svg->bytes.find("width=\"512mm\" height=\"384mm\" viewBox=\"0 0 1024 768\""),
              std::string::npos);
    EXPECT_EQ(svg->bytes.find("Last hour"), std::string::npos) << "no title on the clipboard";

    const auto wmf = client->ReadClipboard("image/x-wmf");
    ASSERT_TRUE(wmf);
    ASSERT_GT(wmf->bytes.size(), 22u + 18u);
    EXPECT_EQ(wmf->bytes.substr(0, 4), std::string("\xD7\xCD\xC6\x9A", 4)) << "placeable key";
    const auto word = [&](std::size_t at) {
        return static_cast<unsigned char>(wmf->bytes[at]) |
               (static_cast<unsigned char>(wmf->bytes[at + 1]) << 8);
    };
    EXPECT_EQ(word(10), kScreenWidth) << "the bounding box's right";
    EXPECT_EQ(word(12), kScreenHeight) << "and bottom";
}

// The test is the clipboard manager of the desktop: it owns CLIPBOARD_MANAGER, and when asked to
// SAVE_TARGETS it takes the picture from the monitor's CLIPBOARD before it says it is done.
TEST_F(X11MonitorPlotTest, EndingHandsTheCopiedPlotToTheClipboardManager) {
    ::Display* display = client->Xlib();
    const Window manager = XCreateSimpleWindow(display, client->Root(), 0, 0, 1, 1, 0, 0, 0);
    const Atom managerSelection = client->AtomNamed("CLIPBOARD_MANAGER");
    const Atom saveTargets = client->AtomNamed("SAVE_TARGETS");
    XSetSelectionOwner(display, managerSelection, manager, CurrentTime);
    ASSERT_EQ(XGetSelectionOwner(display, managerSelection), manager);

    OpenPlot();
    CopyPlot();
    ASSERT_TRUE(WaitUntil([&] { return client->ClipboardOwner() != None; }));
    ASSERT_EQ(kill(monitor->Pid(), SIGTERM), 0);

    XEvent event{};
    ASSERT_TRUE(WaitUntil([&] {
        return XCheckTypedWindowEvent(display, manager, SelectionRequest, &event) == True;
    })) << "the ending monitor asks the manager";
    const XSelectionRequestEvent request = event.xselectionrequest;
    EXPECT_EQ(request.selection, managerSelection);
    EXPECT_EQ(request.target, saveTargets);
    const std::optional<Property> listed = client->Read(request.requestor,
                                                        client->NameOf(request.property));
    ASSERT_TRUE(listed);
    std::vector<std::string> types;
    for (const long atom : listed->longs) {
        types.push_back(client->NameOf(static_cast<Atom>(atom)));
    }
    EXPECT_NE(std::find(types.begin(), types.end(), "image/png"), types.end());

    const auto saved = client->ReadClipboard("image/png");
    ASSERT_TRUE(saved) << "the monitor still serves its clipboard while it waits";
    EXPECT_TRUE(DecodePng(saved->bytes, folder.File("saved.png")).has_value());

    XEvent done{};
    done.xselection.type = SelectionNotify;
    done.xselection.requestor = request.requestor;
    done.xselection.selection = request.selection;
    done.xselection.target = request.target;
    done.xselection.property = request.property;
    done.xselection.time = request.time;
    XSendEvent(display, request.requestor, False, NoEventMask, &done);
    XFlush(display);
    const auto told = std::chrono::steady_clock::now();
    EXPECT_EQ(monitor->WaitForExit(), 0);
    EXPECT_LT(std::chrono::steady_clock::now() - told, std::chrono::seconds(4))
        << "the monitor ends once the manager is done, not at its limit";
    XDestroyWindow(display, manager);
}

}  // namespace
}  // namespace e2e
