// The probe's window on a real X server: its name and properties, mouse and keyboard input,
// what it shows, exposure, capture, owned dialogs, the bell and the screen size.
#include <X11/Xatom.h>
#include <X11/keysym.h>

#include "probe_session.h"

namespace e2e {
namespace {

constexpr std::uint32_t kBackground = 0x204060;
constexpr std::uint32_t kMark = 0xFF0000;
constexpr std::uint32_t kOtherMark = 0x00FF00;
// The probe's red rectangle in client coordinates: left, top, right, bottom (exclusive).
constexpr int kMarkLeft = 10, kMarkTop = 10, kMarkRight = 60, kMarkBottom = 40;

using X11WindowTest = ProbeSession;

TEST_F(X11WindowTest, AppearsWhereItWasPlacedUndecoratedAndNamedWithItsCaption) {
    EXPECT_EQ(client->Read(window, "_NET_WM_NAME")->type, client->AtomNamed("UTF8_STRING"));
    EXPECT_EQ(client->Read(window, "WM_NAME")->bytes,
              "Probe \xB5"
              "A");  // Latin-1
    EXPECT_EQ(client->Read(window, "WM_CLASS")->bytes, std::string("quorvel\0quorvel\0", 16));
    const std::optional<Property> motif = client->Read(window, "_MOTIF_WM_HINTS");
    ASSERT_TRUE(motif);
    ASSERT_EQ(motif->longs.size(), 5u);
    EXPECT_EQ(motif->longs[0], 2);  // decorations given...
    EXPECT_EQ(motif->longs[2], 0);  // ...and there are none
    EXPECT_EQ(client->Read(window, "_NET_WM_PID")->longs.at(0), program->Pid());
    // The class icon (the stock question mark, a blue disc) as width, height, then its pixels.
    const std::optional<Property> icon = client->Read(window, "_NET_WM_ICON");
    ASSERT_TRUE(icon);
    ASSERT_EQ(icon->longs.size(), 2u + 32u * 32u);
    EXPECT_EQ(icon->longs[0], 32);
    EXPECT_EQ(icon->longs[1], 32);
    const auto pixel = [&](int x, int y) {
        return static_cast<std::uint32_t>(icon->longs[static_cast<std::size_t>(2 + y * 32 + x)]);
    };
    EXPECT_EQ(pixel(0, 0) >> 24, 0u) << "a clear corner";
    EXPECT_EQ(pixel(4, 16), 0xFF0000C8u) << "the disc";
    const Geometry geometry = client->GeometryOf(window);
    EXPECT_EQ(geometry.x, 100);
    EXPECT_EQ(geometry.y, 80);
    EXPECT_EQ(geometry.width, 320);
    EXPECT_EQ(geometry.height, 240);
}

TEST_F(X11WindowTest, TheScreenSizeIsTheServers) {
    EXPECT_EQ(screen.cx, kScreenWidth);
    EXPECT_EQ(screen.cy, kScreenHeight);
}

TEST_F(X11WindowTest, ClicksReachTheClientPointWithDoubleClicksForTheClass) {
    client->Click(clientOrigin.x + 30, clientOrigin.y + 20);
    EXPECT_EQ(WaitForLine("down "), "down 30 20");
    EXPECT_EQ(WaitForLine("up "), "up 30 20");
    client->Click(clientOrigin.x + 30, clientOrigin.y + 20);
    EXPECT_EQ(WaitForLine("dblclick "), "dblclick 30 20");
}

TEST_F(X11WindowTest, TheKeyboardReachesTheFocusedWindowAsKeysAndCharacters) {
    EXPECT_TRUE(WaitUntil([&] { return client->FocusedWindow() == window; }));
    client->TypeKey(XK_a);
    EXPECT_EQ(WaitForLine("key "), "key 65");
    EXPECT_EQ(WaitForLine("char "), "char 97");
    client->TypeKey(XK_b, {XK_Shift_L});
    EXPECT_EQ(WaitForLine("char 66"), "char 66");
    client->TypeKey(XK_Return);
    EXPECT_EQ(WaitForLine("key 13"), "key 13");
    EXPECT_EQ(WaitForLine("char 13"), "char 13");
    client->TypeKey(XK_f, {XK_Alt_L});
    EXPECT_EQ(WaitForLine("syskey 70"), "syskey 70");
    // What was typed shows in the caption, which the server's name follows.
    EXPECT_NE(client->WaitForWindow(std::string(kProbeCaption) + " [aB\r]"), None);
}

TEST_F(X11WindowTest, AScreenshotShowsExactlyWhatWasPainted) {
    std::optional<Screenshot> shot;
    const int left = clientOrigin.x - 100;
    const int top = clientOrigin.y - 80;
    ASSERT_TRUE(WaitUntil([&] {
        shot = client->Capture(window);
        return shot && shot->At(left + kMarkLeft, top + kMarkTop) == kMark;
    }));
    shot->SavePng(folder.File("probe.png"));
    for (int y = kMarkTop - 1; y <= kMarkBottom; ++y) {
        for (int x = kMarkLeft - 1; x <= kMarkRight; ++x) {
            const bool inside =
                x >= kMarkLeft && x < kMarkRight && y >= kMarkTop && y < kMarkBottom;
            ASSERT_EQ(shot->At(left + x, top + y), inside ? kMark : kBackground)
                << "client pixel " << x << "," << y;
        }
    }
}

// A patch drawn on the window by another client shows where the program sent nothing since:
// repainting the mark sends the mark (and the caption, which shows the typed letter), and no
// pixel of the rest of the client area.
TEST_F(X11WindowTest, ARepaintSendsTheServerWhatItDrewAndNothingElse) {
    const int left = clientOrigin.x - 100;
    const int top = clientOrigin.y - 80;
    auto shownMark = [&] {
        const std::optional<Screenshot> shot = client->Capture(window);
        return shot ? shot->At(left + kMarkLeft + 5, top + kMarkTop + 5) : 0;
    };
    // The mark's new colour comes with whatever the program had still to show (the exposure of
    // its mapping, say), all in one presentation: nothing of the window waits any longer.
    Command(XK_m, "mark");
    ASSERT_TRUE(WaitUntil([&] { return shownMark() == kOtherMark; }));
    constexpr std::uint32_t kPatch = 0xFF00FF;
    const Geometry patch{left + 100, top + 100, 40, 30};
    client->FillOn(window, patch, kPatch);

    Command(XK_m, "mark");
    ASSERT_TRUE(WaitUntil([&] { return shownMark() == kMark; }));
    const std::optional<Screenshot> shot = client->Capture(window);
    ASSERT_TRUE(shot);
    for (const auto& [x, y] : {std::pair{patch.x, patch.y},
                               std::pair{patch.x + patch.width - 1, patch.y + patch.height - 1}}) {
        EXPECT_EQ(shot->At(x, y), kPatch) << "window pixel " << x << "," << y;
    }
    // The mark came whole, up to its edges.
    EXPECT_EQ(shot->At(left + kMarkRight - 1, top + kMarkBottom - 1), kMark);
    EXPECT_EQ(shot->At(left + kMarkRight, top + kMarkBottom), kBackground);
}

// A screen of 16 bits a pixel keeps its pixels otherwise than the window's picture: they are
// converted on their way, and come back as the nearest colours the screen has.
class X11WindowOnSixteenBitScreenTest : public ProbeSession {
  protected:
    X11WindowOnSixteenBitScreenTest() : ProbeSession(16) {}
};

TEST_F(X11WindowOnSixteenBitScreenTest, AScreenshotShowsWhatWasPaintedInTheScreensColours) {
    // Red, green and blue of 5, 6 and 5 bits, as a screenshot widens them to 8 again.
    const auto nearest = [](std::uint32_t rgb) {
        const auto channel = [](std::uint32_t value, int bits) {
            const std::uint32_t top = (1u << bits) - 1;
            return (value >> (8 - bits)) * 255 / top;
        };
        return channel(rgb >> 16 & 0xFF, 5) << 16 | channel(rgb >> 8 & 0xFF, 6) << 8 |
               channel(rgb & 0xFF, 5);
    };
    std::optional<Screenshot> shot;
    const int left = clientOrigin.x - 100;
    const int top = clientOrigin.y - 80;
    ASSERT_TRUE(WaitUntil([&] {
        shot = client->Capture(window);
        return shot && shot->At(left + kMarkLeft, top + kMarkTop) == nearest(kMark);
    }));
    for (int y = kMarkTop - 1; y <= kMarkBottom; ++y) {
        for (int x = kMarkLeft - 1; x <= kMarkRight; ++x) {
            const bool inside =
                x >= kMarkLeft && x < kMarkRight && y >= kMarkTop && y < kMarkBottom;
            ASSERT_EQ(shot->At(left + x, top + y), nearest(inside ? kMark : kBackground))
                << "client pixel " << x << "," << y;
        }
    }
}

TEST_F(X11WindowTest, AnUncoveredWindowShowsItsPictureAgain) {
    const int markX = clientOrigin.x + kMarkLeft + 5;
    const int markY = clientOrigin.y + kMarkTop + 5;
    auto markShown = [&] {
        const std::optional<Screenshot> shot = client->Capture(client->Root());
        return shot && shot->At(markX, markY) == kMark;
    };
    ASSERT_TRUE(WaitUntil(markShown));
    const Window cover = client->Cover(client->GeometryOf(window), 0x000000);
    ASSERT_TRUE(WaitUntil([&] { return !markShown(); }));
    client->Uncover(cover);
    // The server keeps nothing of a covered window: only the program's repaint brings it back.
    EXPECT_TRUE(WaitUntil(markShown));
}

TEST_F(X11WindowTest, ACapturedMouseIsFollowedOutsideTheWindow) {
    Command(XK_g, "captured");
    client->MovePointer(20, 30);
    EXPECT_EQ(WaitForLine("move "), "move " + std::to_string(20 - clientOrigin.x) + " " +
                                        std::to_string(30 - clientOrigin.y));
    Command(XK_r, "released");
}

TEST_F(X11WindowTest, AnOwnedDialogIsTransientForItsOwnerAndModalWhileTheOwnerIsDisabled) {
    Command(XK_d, "dialog");
    const Window dialog = client->WaitForWindow("Probe dialog");
    ASSERT_NE(dialog, None);
    EXPECT_EQ(client->Read(dialog, "WM_TRANSIENT_FOR")->longs.at(0), static_cast<long>(window));
    EXPECT_EQ(client->Read(dialog, "_NET_WM_WINDOW_TYPE")->longs.at(0),
              static_cast<long>(client->AtomNamed("_NET_WM_WINDOW_TYPE_DIALOG")));
    EXPECT_TRUE(WaitUntil([&] {
        const std::optional<Property> state = client->Read(dialog, "_NET_WM_STATE");
        return state && state->longs.size() == 1 &&
               state->longs[0] == static_cast<long>(client->AtomNamed("_NET_WM_STATE_MODAL"));
    }));
    // The dialog was activated, so it has the focus.
    EXPECT_TRUE(WaitUntil([&] { return client->FocusedWindow() == dialog; }));
}

TEST_F(X11WindowTest, MessageBeepRingsTheServersBell) {
    ASSERT_TRUE(client->ListenForBells());
    client->TypeKey(XK_x);
    EXPECT_TRUE(client->WaitForBell());
}

TEST_F(X11WindowTest, ClosingTheWindowTakesItOffTheServerAndEndsTheProgram) {
    Command(XK_q, "bye");
    EXPECT_TRUE(
        WaitUntil([&] { return client->FindWindow(kProbeCaption + std::string(" [q]")) == None; }));
    EXPECT_EQ(program->WaitForExit(), 0);
}

TEST_F(X11WindowTest, ADialogsButtonsAnswerClicksAndTheirMnemonics) {
    const std::string opened = Command(XK_s, "panel ");
    ASSERT_FALSE(opened.empty());
    int printX = 0;
    int printY = 0;
    ASSERT_EQ(std::sscanf(opened.c_str(), "panel %d %d", &printX, &printY), 2);
    const Window dialog = client->WaitForWindow("Quorvel via UDP/IP");
    ASSERT_NE(dialog, None);
    client->Click(printX, printY);
    EXPECT_FALSE(WaitForLine("command 202").empty()) << "the Print button, clicked";
    client->TypeKey(XK_a, {XK_Alt_L});
    EXPECT_FALSE(WaitForLine("command 204").empty()) << "Alt+A, the Analog button's mnemonic";
    client->TypeKey(XK_h);
    EXPECT_FALSE(WaitForLine("command 205").empty()) << "in a dialog the plain letter does too";
}

}  // namespace
}  // namespace e2e
