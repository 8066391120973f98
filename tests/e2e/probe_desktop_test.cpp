// The probe's window on a desktop: under a real window manager (openbox) minimising goes to the
// manager and comes back as the program's restore, whoever asks for it, and the manager's moves
// and resizes reach the program; without one the platform's icons carry their captions and
// restore on a double click, and another client's moves reach the program all the same.
#include "probe_session.h"

#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <algorithm>
#include <cstdio>

namespace e2e {
namespace {

// Colours are 0xRRGGBB, as the screenshots' pixels are compared.
constexpr std::uint32_t kBackground = 0x204060;
constexpr std::uint32_t kMark = 0xFF0000;
// The first number of a "sized" line is the kind that WM_SIZE carries: 0 for restored, 1 for
// minimised.
constexpr long kSizeRestored = 0;
constexpr long kSizeMinimized = 1;

// One "sized" line of the probe's report. The defaults of -1 match no kind and no iconic state, so
// a line that never came fails the comparisons instead of passing as a restore (0).
struct Sized {
    long kind = -1;
    int width = 0;
    int height = 0;
    int iconic = -1;
};

// sscanf stops at the first part that doesn't fit and leaves the remaining fields at their
// defaults. "sized 0 300 200 iconic 0" fills all four; an empty line fills none.
Sized ParseSized(const std::string& line) {
    Sized sized;
    std::sscanf(line.c_str(), "sized %ld %d %d iconic %d", &sized.kind, &sized.width,
                &sized.height, &sized.iconic);
    return sized;
}

class DesktopProbe : public ProbeSession {
  protected:
    // The first WM_SIZE, from the creation: the client size the window started with.
    Extent StartClientSize() {
        const Sized first = ParseSized(WaitForLine("sized "));
        return Extent{first.width, first.height};
    }

    // Waits for the next WM_SIZE after the ones seen so far.
    Sized NextSized(std::size_t seen) { return ParseSized(WaitForLine("sized ", seen)); }

    // True when two sample pixels are right: the mark near the client area's top left corner and
    // the background near the window's bottom right one. The second is measured from the captured
    // size, so after a resize it also shows that the new area was painted.
    bool ShowsItsPicture() {
        const std::optional<Screenshot> shot = client->Capture(window);
        if (!shot) {
            return false;
        }
        // The probe made its window at (100, 80): its client area lies this far inside.
        const int markX = clientOrigin.x - 100 + 20;
        const int markY = clientOrigin.y - 80 + 20;
        return shot->At(markX, markY) == kMark && shot->At(shot->width - 10,
                                                           shot->height - 10) == kBackground;
    }
};

class UnderWindowManager : public DesktopProbe {
  protected:
    // Set in the constructor because GoogleTest runs it before SetUp, so the choice is already
    // made when the session starts.
    UnderWindowManager() { withWindowManager = true; }
};

using WithoutWindowManager = DesktopProbe;

TEST_F(UnderWindowManager, ItsMinimiseIconifiesThroughTheManagerAndTheTaskbarRestoresIt) {
    const Geometry before = client->GeometryOf(window);
    // Counted before the key is sent, so that NextSized skips exactly the older lines and can't
    // miss one that arrives quickly.
    const std::size_t sizes = Lines("sized ").size();
    EXPECT_EQ(Command(XK_n, "minimised "), "minimised 1") << "IsIconic meanwhile";
    EXPECT_EQ(NextSized(sizes).kind, kSizeMinimized);
    ASSERT_TRUE(WaitUntil([&] { return client->WindowState(window) == IconicState; }))
        << "WM_STATE as the taskbar reads it";
    EXPECT_TRUE(client->HasNetState(window, "_NET_WM_STATE_HIDDEN"));
    EXPECT_EQ(client->Read(window, "_NET_WM_ICON_NAME")->bytes,
              client->Read(window, "_NET_WM_NAME")->bytes)
        << "the caption names the icon";
    EXPECT_EQ(client->Read(window, "WM_ICON_NAME")->bytes, client->Read(window, "WM_NAME")->bytes);
    // Without a manager the window itself shrinks to a 36 x 36 icon; here it has to keep its size.
    const Geometry iconified = client->GeometryOf(window);
    EXPECT_EQ(iconified.width, before.width) << "the manager shows it, not a platform icon";
    EXPECT_EQ(iconified.height, before.height);

    client->ActivateAsTaskbar(window);
    EXPECT_EQ(WaitForLine("queryopen"), "queryopen");
    // The minimise was the line right after the first "sizes" ones, so the restore is one further
    // on.
    const Sized restored = NextSized(sizes + 1);
    EXPECT_EQ(restored.kind, kSizeRestored);
    EXPECT_EQ(restored.iconic, 0);
    ASSERT_TRUE(WaitUntil([&] { return client->WindowState(window) == NormalState; }));
    EXPECT_FALSE(client->HasNetState(window, "_NET_WM_STATE_HIDDEN"));
    EXPECT_TRUE(WaitUntil([&] { return client->FocusedWindow() == window; }));
    const Geometry after = client->GeometryOf(window);
    EXPECT_EQ(after.x, before.x);
    EXPECT_EQ(after.y, before.y);
    EXPECT_EQ(after.width, before.width);
    EXPECT_TRUE(WaitUntil([&] { return ShowsItsPicture(); })) << "repainted";
}

TEST_F(UnderWindowManager, TheManagersOwnMinimiseReachesItAndARefusedRestoreKeepsTheIcon) {
    // From here on the probe answers the question whether it may open with a refusal.
    EXPECT_EQ(Command(XK_k, "keeps "), "keeps iconic");
    const std::size_t sizes = Lines("sized ").size();
    // This time the request comes from outside, as a taskbar would send it, and not from a key in
    // the probe.
    client->MinimizeAsTaskbar(window);
    const Sized minimised = NextSized(sizes);
    EXPECT_EQ(minimised.kind, kSizeMinimized) << "heard as the program's own minimise";
    EXPECT_EQ(minimised.iconic, 1);
    ASSERT_TRUE(WaitUntil([&] { return client->WindowState(window) == IconicState; }));

    client->ActivateAsTaskbar(window);
    EXPECT_EQ(WaitForLine("queryopen"), "queryopen");
    // Refused: the manager's restore is undone, and the program never saw a restore.
    EXPECT_TRUE(WaitUntil([&] {
        return client->WindowState(window) == IconicState && !client->Mapped(window);
    }));
    // Just the minimise was added. A restore that reached the program, even one undone at once,
    // would have left another line.
    EXPECT_EQ(Lines("sized ").size(), sizes + 1);
}

TEST_F(UnderWindowManager, MovesAndResizesByTheManagerReachTheProgram) {
    const Extent start = StartClientSize();
    const Geometry before = client->GeometryOf(window);
    // The distance from the window's corner to its client area. The frame doesn't change with a
    // move, so a window sent to (200, 150) has to report its client area at that point plus the
    // inset.
    const int insetX = clientOrigin.x - before.x;
    const int insetY = clientOrigin.y - before.y;
    const std::size_t moves = Lines("moved ").size();
    const std::size_t sizes = Lines("sized ").size();

    client->MoveResizeAsTaskbar(window, Geometry{200, 150, 400, 300});
    EXPECT_EQ(WaitForLine("moved ", moves),
              "moved " + std::to_string(200 + insetX) + " " + std::to_string(150 + insetY));
    const Sized sized = NextSized(sizes);
    EXPECT_EQ(sized.kind, kSizeRestored);
    // The frame takes the same share at every size, so the client area grows by as much as the
    // window. A 320 wide window with a 312 wide client area gives 312 + 400 - 320 = 392.
    EXPECT_EQ(sized.width, start.cx + 400 - before.width);
    EXPECT_EQ(sized.height, start.cy + 300 - before.height);
    const Geometry after = client->GeometryOf(window);
    EXPECT_EQ(after.x, 200);
    EXPECT_EQ(after.y, 150);
    EXPECT_EQ(after.width, 400);
    EXPECT_EQ(after.height, 300);
    EXPECT_TRUE(WaitUntil([&] { return ShowsItsPicture(); })) << "repainted at the new size";
}

// Each channel has to be above 0xC0 on its own, so white passes, while a saturated colour or the
// grey 0xC0C0C0 itself does not. The shifts bind tighter than the masks.
bool IsLight(std::uint32_t rgb) {
    return (rgb >> 16 & 0xFF) > 0xC0 && (rgb >> 8 & 0xFF) > 0xC0 && (rgb & 0xFF) > 0xC0;
}

// The mapped windows of the probe other than its main window: the icon's title.
std::vector<Window> OtherWindowsOf(const XClient& client, Window main, pid_t pid) {
    std::vector<Window> found;
    Window root = None;
    Window parent = None;
    Window* children = nullptr;
    unsigned int count = 0;
    // This lists just the direct children of the root, which is enough without a window manager,
    // as nothing puts the windows into frames. If the call fails, count stays 0 and the result is
    // empty.
    XQueryTree(client.Xlib(), client.Root(), &root, &parent, &children, &count);
    for (unsigned int index = 0; index < count; ++index) {
        const std::optional<Property> owner = client.Read(children[index], "_NET_WM_PID");
        // The order matters: the property has to exist and hold a value before its first element
        // is read. Windows without a process id are passed over.
        if (children[index] != main && owner && !owner->longs.empty() &&
            owner->longs[0] == pid && client.Mapped(children[index])) {
            found.push_back(children[index]);
        }
    }
    // Xlib allocates the list and the caller has to free it; it stays null when there are no
    // children.
    if (children != nullptr) {
        XFree(children);
    }
    return found;
}

TEST_F(WithoutWindowManager, TheIconPaintsItselfWithItsCaptionUnderItAndADoubleClickRestores) {
    const Geometry before = client->GeometryOf(window);
    const std::size_t sizes = Lines("sized ").size();
    EXPECT_EQ(Command(XK_n, "minimised "), "minimised 1");
    EXPECT_EQ(NextSized(sizes).kind, kSizeMinimized);
    // A width of 36 is the sign that the platform's icon has replaced the full window.
    ASSERT_TRUE(WaitUntil([&] { return client->GeometryOf(window).width == 36; }));
    const Geometry icon = client->GeometryOf(window);
    EXPECT_EQ(icon.height, 36);
    EXPECT_TRUE(client->Mapped(window));
    EXPECT_EQ(client->WindowState(window), WithdrawnState) << "no manager, no WM_STATE";

    std::vector<Window> titles;
    // The list is fetched anew on each try, so titles[0] is valid once the wait has succeeded.
    ASSERT_TRUE(WaitUntil([&] {
        titles = OtherWindowsOf(*client, window, program->Pid());
        return titles.size() == 1;
    })) << "one title";
    const Geometry title = client->GeometryOf(titles[0]);
    EXPECT_EQ(title.y, icon.y + icon.height) << "right under the icon";
    // The halves are rounded down, so a title of odd width may be off by one pixel although it is
    // centred.
    EXPECT_NEAR(title.x + title.width / 2, icon.x + icon.width / 2, 1) << "centred";
    EXPECT_GT(title.width, icon.width) << "the whole caption on one line";
    EXPECT_EQ(client->NameOfWindow(titles[0]), "") << "no second window of the caption's name";
    // Light caption text on the desktop colour.
    ASSERT_TRUE(WaitUntil([&] {
        const std::optional<Screenshot> shot = client->Capture(titles[0]);
        // A failed capture counts as not drawn yet. More than 20 light pixels are asked for, so
        // that a few stray ones don't pass as text.
        return shot && std::count_if(shot->pixels.begin(), shot->pixels.end(), IsLight) > 20;
    })) << "the caption is drawn";

    // A double click on the title restores, as one on the icon does.
    for (const Window target : {titles[0], window}) {
        SCOPED_TRACE(target == window ? "the icon" : "the title");
        // Each round has to see a question of its own, so the ones already answered are counted
        // and skipped.
        const std::size_t restores = Lines("queryopen").size();
        const Geometry place = client->GeometryOf(target);
        client->DoubleClick(place.x + place.width / 2, place.y + place.height / 2);
        ASSERT_EQ(WaitForLine("queryopen", restores), "queryopen") << ReadText(ReportPath());
        EXPECT_TRUE(WaitUntil([&] { return client->GeometryOf(window).width == before.width; }));
        EXPECT_TRUE(WaitUntil([&] { return OtherWindowsOf(*client, window, program->Pid()).empty(); }))
            << "the title goes with the icon";
        EXPECT_TRUE(WaitUntil([&] { return ShowsItsPicture(); }));
        // After the first round the window is full size again, so it is minimised once more for
        // the double click on the icon. Keys go to the focused window, hence the wait before
        // typing.
        if (target == titles[0]) {
            ASSERT_TRUE(WaitUntil([&] { return client->FocusedWindow() == window; }));
            client->TypeKey(XK_n);
            // Skips the one "minimised" line that the command at the start of the test left in the
            // report.
            EXPECT_EQ(WaitForLine("minimised ", 1), "minimised 1");
            ASSERT_TRUE(WaitUntil([&] { return client->GeometryOf(window).width == 36; }));
        }
    }
}

TEST_F(WithoutWindowManager, MovesAndResizesByAnotherClientReachTheProgram) {
    const Extent start = StartClientSize();
    const Geometry before = client->GeometryOf(window);
    const std::size_t moves = Lines("moved ").size();
    const std::size_t sizes = Lines("sized ").size();
    XMoveResizeWindow(client->Xlib(), window, 300, 200, 360, 260);
    // Xlib buffers requests. Without this the move could stay in the test's own buffer while it
    // waits for the probe to report it.
    XSync(client->Xlib(), False);
    EXPECT_EQ(WaitForLine("moved ", moves),
              "moved " + std::to_string(clientOrigin.x - before.x + 300) + " " +
                  std::to_string(clientOrigin.y - before.y + 200));
    const Sized sized = NextSized(sizes);
    // The 40 and 20 are what the new size adds to a window that starts at 320 x 240: 360 - 320 and
    // 260 - 240. A different starting size in the probe needs new numbers here.
    EXPECT_EQ(sized.width, start.cx + 40);
    EXPECT_EQ(sized.height, start.cy + 20);
    EXPECT_TRUE(WaitUntil([&] { return ShowsItsPicture(); }));
}

}  // namespace
}  // namespace e2e
