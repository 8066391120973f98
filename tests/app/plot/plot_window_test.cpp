// The plot window on the headless display: where its trace, axes and texts land for rings the
// test fills itself, its picture on the clipboard, its system menu and keys, and its closing.
#include <functional>
#include <memory>
#include <string>

#include "clipboard/clipboard.h"
#include "harness/script.h"
#include "clipboard/clipboard_export.h"
#include "plot/plot_window.h"
#include "station/fixed_text.h"
#include "plot_fixture.h"
#include "win/user.h"

namespace quorvel::plot_test {
namespace {

using harness::Session;

// The slot number handed to each window under test. It must come back in closingPlotSlot when the
// window closes.
constexpr int kSlot = 4;

// Holds one plot window over a ring that the test owns and can change while the window is open.
// Lines are checked by pixels counted from the bottom right corner, since the plot keeps its
// distance from that corner at any window size. Most texts are checked in the SVG copy, where they
// can be read as text.
class PlotWindowTest : public PlotTest {
  protected:
    ~PlotWindowTest() override { plot.reset(); }

    // Gives the window the focus, so that keys typed later reach it, and pumps its first messages.
    // With the default null status there is no window to ask on closing. A new window is built
    // before the assignment deletes an earlier one, so the loops below reset plot at the end of
    // each round.
    void Open(HistorySpan span = kSpanOneHour, int width = 380, int height = 200,
              win::HWND status = nullptr) {
        plot = std::make_unique<PlotWindow>(win::SW_SHOWNORMAL, "Last hour of HE", 100, 100,
                                            width, height, ring.nextSlot, ring.lastSlot,
                                            ring.samples, kSlot, span, station.dateText,
                                            station.timeText, status);
        win::SetFocus(Window());
        session.Pump();
    }
    win::HWND Window() const { return plot->GetWindowHandle(); }

    // Trace point k with the percentage p: k - 366 plot units from the right, 16 + p up.
    win::COLORREF AtPoint(int k, int percent) const {
        // Point 0, the oldest, is 366 units from the right edge and point 358 is 8. The baseline
        // is 16 up, so 100 percent is at 116 and -10 percent at 6.
        return FromCorner(Window(), 366 - k, 16 + percent);
    }
    // The plot as the clipboard offers it to other programs, as SVG.
    std::string CopiedSvg() {
        plot->CopyPlot();
        // The copy just made is what is read here. If the clipboard offers no SVG the result is an
        // empty string, in which no text is found.
        const auto svg = win::clipboard::ContentAs(win::clipboard::TheClipboard(),
                                                   win::clipboard::kMimeSvg);
        return svg ? *svg : std::string();
    }
    static bool HasText(const std::string& svg, const std::string& text) {
        // The bracket before and the end tag after make this a match of the whole text: "-6" is
        // not found in "-60", nor "0" in "-10".
        return svg.find(">" + text + "</text>") != std::string::npos;
    }
    // Text is smoothed: any pixel of its yellow hue on the black belongs to it.
    static bool IsText(win::COLORREF pixel) {
        // The white trace fails on its blue part and the green axes on red equal to green. The
        // limit of 64 leaves out the faintest edge pixels.
        return win::GetRValue(pixel) > 64 && win::GetRValue(pixel) == win::GetGValue(pixel) &&
               win::GetBValue(pixel) == 0;
    }
    // Rows of the band of client rows [top, top + rows) that hold text.
    int TextRows(int top, int rows) const {
        const win::SIZE size = ClientSize(Window());
        int found = 0;
        for (int y = top; y < top + rows; ++y) {
            for (int x = 0; x < size.cx; ++x) {
                if (IsText(Session::PixelAt(Window(), {x, y}))) {
                    ++found;
                    // One text pixel is enough for a row, so the result is a height in rows and
                    // not an amount of ink.
                    break;
                }
            }
        }
        return found;
    }

    std::unique_ptr<PlotWindow> plot;
};

// One filling of the ring and what must be seen of it. Slots that are not listed stay zero, and
// each drawn pair is a pixel that must have the trace's colour.
struct TraceCase {
    const char* name;
    std::int32_t next;
    std::int32_t last;
    std::vector<std::pair<int, std::int32_t>> samples;  // slot, value
    std::vector<std::pair<int, int>> drawn;              // point, percentage
    // The label in UTF-8, where C2 B5 is the micro sign. The A has its own literal because a hex
    // escape takes in every hex digit that follows, and B5A would be read as one number.
    const char* scaleLabel;
};

TEST_F(PlotWindowTest, TheTraceLiesWhereTheRingPutsItsSamples) {
    // Points are counted back from the newest slot, which is point 359. In the last case slot 5 is
    // newest, so slot 4 is point 358 and slot 0 point 354. Going on from slot 359 at point 353,
    // the oldest slot, 10, is point 4. Slots 6 to 9 are not reached: the 1600 in slot 9 is left
    // out of the scale, which stays 800, and 400 stands at 50 percent. Percentages lose their
    // fraction: 1999 of 4000 is 49.975 and is drawn at 49.
    const TraceCase cases[] = {
        {"all zeros lie on the baseline", 0, 359, {}, {{0, 0}, {180, 0}, {358, 0}}, "0 \xC2\xB5" "A"},
        {"one positive sample reaches full scale", 0, 359, {{200, 750}},
         {{200, 100}, {199, 0}, {201, 0}}, "750 \xC2\xB5" "A"},
        {"1999 of 4000 is drawn at 49", 0, 359, {{100, 1999}, {300, 4000}},
         {{100, 49}, {300, 100}}, "4000 \xC2\xB5" "A"},
        {"a negative sample lies below the baseline", 0, 359, {{150, -400}, {300, 4000}},
         {{150, -10}, {300, 100}}, "4000 \xC2\xB5" "A"},
        {"the oldest sample is the one after the newest", 42, 41, {{42, 500}, {41, 1000}},
         {{0, 50}, {1, 0}, {358, 0}}, "1000 \xC2\xB5" "A"},
        {"slots out of step fill no more than the points they reach", 10, 5,
         {{4, 800}, {10, 400}, {9, 1600}}, {{358, 100}, {354, 0}, {4, 50}, {3, 0}},
         "800 \xC2\xB5" "A"},
    };
    CopyText(station.dateText, "Mon 25.Oct.1995");
    CopyText(station.timeText, "12:00:00");
    for (const TraceCase& test : cases) {
        SCOPED_TRACE(test.name);
        // A fresh ring for each case, since a larger sample left from the one before would change
        // the scale.
        ring = TestRing{};
        ring.nextSlot = test.next;
        ring.lastSlot = test.last;
        for (const auto& [slot, value] : test.samples) {
            ring.samples[slot] = value;
        }
        Open();
        for (const auto& [point, percent] : test.drawn) {
            EXPECT_EQ(AtPoint(point, percent), kTrace) << "point " << point << " at " << percent;
        }
        const std::string svg = CopiedSvg();
        EXPECT_TRUE(HasText(svg, test.scaleLabel)) << svg;
        EXPECT_TRUE(HasText(svg, "T0 = Mon 25.Oct.1995 12:00:00")) << svg;
        plot.reset();
    }
}

TEST_F(PlotWindowTest, TheNewestSampleEndsSevenUnitsFromTheRight) {
    ring.nextSlot = 42;
    ring.lastSlot = 41;
    ring.samples[41] = 1000;
    // Point 359 is 366 - 359 = 7 units from the right. Its full-scale end would be at 116, so the
    // highest pixel drawn is at 115.
    Open();
    // The last segment climbs from point 358 to the newest point; its end is left out.
    EXPECT_EQ(FromCorner(Window(), 7, 115), kTrace);
    EXPECT_EQ(FromCorner(Window(), 6, 115), kBackground);
    EXPECT_EQ(AtPoint(0, 0), kTrace) << "sample 42, a zero, is the oldest";
}

// The ring is all zeros here, so the trace lies on the baseline and hides none of the marks above
// or below it.
TEST_F(PlotWindowTest, AxesTicksAndFullScaleMarkAreGreen) {
    Open();
    EXPECT_EQ(FromCorner(Window(), 2, 16), kAxis) << "the baseline right of the trace";
    // The ticks are 60 points apart, from 5 to 305 units from the right, and are read two units
    // below the baseline. A seventh would fall on 5 + 360 = 365, where the vertical axis stands.
    for (int tick = 0; tick < 6; ++tick) {
        SCOPED_TRACE(tick);
        EXPECT_EQ(FromCorner(Window(), 5 + 60 * tick, 14), kAxis);
        EXPECT_EQ(FromCorner(Window(), 6 + 60 * tick, 14), kBackground);
    }
    EXPECT_EQ(FromCorner(Window(), 365, 100), kAxis) << "the vertical axis";
    // The mark is at 16 + 100 = 116 and sticks out to the left of the axis, ending before 369.
    EXPECT_EQ(FromCorner(Window(), 367, 116), kAxis) << "the full-scale mark";
    EXPECT_EQ(FromCorner(Window(), 369, 116), kBackground);
}

TEST_F(PlotWindowTest, EachSpanLabelsItsTicksInItsOwnUnit) {
    struct SpanCase {
        HistorySpan span;
        std::vector<std::string> labels;
    };
    // Seven numbers for the six steps of a span, then the unit. Twelve hours go in steps of two
    // and 72 in steps of twelve. The hour's unit has two leading blanks, which the match needs as
    // well.
    const SpanCase cases[] = {
        {kSpanSixMinutes, {"-6", "-5", "-4", "-3", "-2", "-1", "0", "min"}},
        {kSpanOneHour, {"-60", "-50", "-40", "-30", "-20", "-10", "0", "min"}},
        {kSpanTwelveHours, {"-12", "-10", "-8", "-6", "-4", "-2", "0", "  h"}},
        {kSpanThreeDays, {"-72", "-60", "-48", "-36", "-24", "-12", "0", "  h"}},
    };
    for (const SpanCase& test : cases) {
        SCOPED_TRACE(test.span);
        Open(test.span);
        const std::string svg = CopiedSvg();
        for (const std::string& label : test.labels) {
            EXPECT_TRUE(HasText(svg, label)) << label << "\n" << svg;
        }
        plot.reset();
    }
}

TEST_F(PlotWindowTest, TheTitleIsNeverDrawnOnScreenNorOnTheClipboard) {
    // Empty station texts keep the time label short, well left of where a title would go.
    Open(kSpanOneHour, 800, 300);
    const win::SIZE size = ClientSize(Window());
    // The band lies 130 to 150 rows above the bottom, over the full-scale line at 116. The height
    // of 300 keeps it inside the client area.
    for (int y = size.cy - 150; y < size.cy - 130; ++y) {
        for (int x = size.cx - 150; x < size.cx; ++x) {
            // An assertion and not an expectation, so that a title drawn here fails once and not
            // for each of its pixels.
            ASSERT_FALSE(IsText(Session::PixelAt(Window(), {x, y}))) << x << "," << y;
        }
    }
    EXPECT_EQ(CopiedSvg().find("Last hour"), std::string::npos);
}

TEST_F(PlotWindowTest, ANarrowWindowCutsThePlotOffAndAWideOneGrowsTheFont) {
    CopyText(station.dateText, "Mon 25.Oct.1995");
    CopyText(station.timeText, "12:00:00");
    Open(kSpanOneHour, 300, 200);
    const win::SIZE narrow = ClientSize(Window());
    // Below 368 units the full-scale mark at 367 no longer fits, so the left part of the plot has
    // to be cut off.
    ASSERT_LT(narrow.cx, 368);
    // This pixel is 16 rows above the bottom, on the baseline, at the very left of the client
    // area.
    EXPECT_EQ(Session::PixelAt(Window(), {0, narrow.cy - 16}), kTrace)
        << "the trace runs out at the left edge";
    EXPECT_EQ(AtPoint(359 - 1, 0), kTrace) << "the newest end stays";
    // Counted before this window goes. The wide window is measured in the same band above the
    // bottom, so the two heights can be compared.
    const int narrowRows = TextRows(narrow.cy - 150, 20);
    plot.reset();

    Open(kSpanOneHour, 800, 200);
    const win::SIZE wide = ClientSize(Window());
    EXPECT_EQ(Session::PixelAt(Window(), {5, 5}), kBackground) << "empty black space above";
    EXPECT_EQ(FromCorner(Window(), 400, 16), kAxis) << "the baseline runs on to the left";
    EXPECT_EQ(FromCorner(Window(), 400, 60), kBackground) << "empty black space to the left";
    EXPECT_EQ(FromCorner(Window(), 365, 100), kAxis);
    const int wideRows = TextRows(wide.cy - 150, 20);
    // Without this the comparison below would also hold if the narrow window had no text at all.
    EXPECT_GT(narrowRows, 0);
    EXPECT_GT(wideRows, narrowRows) << "the font grows with the width";
}

TEST_F(PlotWindowTest, ACopyIsAScreenSizedBlackPictureWithThePlotAtItsBottomRight) {
    ring.samples[200] = 100;
    Open();
    // Forgets earlier beeps, so that exactly one can be asked of the copy.
    session.Display().ForgetBells();
    const std::string svg = CopiedSvg();
    EXPECT_EQ(session.Display().Bells().size(), 1u) << "the copy beeps";
    EXPECT_NE(svg.find("width=\"512mm\" height=\"384mm\" viewBox=\"0 0 1024 768\""),
              std::string::npos)
        << svg;
    const auto png = win::clipboard::ContentAs(win::clipboard::TheClipboard(),
                                               win::clipboard::kMimePng);
    ASSERT_TRUE(png);
    // The PNG's header gives its size: width and height, big-endian, from byte 16.
    ASSERT_GT(png->size(), 24u);
    // Each byte is made unsigned before the shift. Plain char can be signed, and a byte of 0x80 or
    // more would then spread its sign over the higher bytes. The last byte read is 23, which the
    // size check above covers.
    const auto word = [&](std::size_t at) {
        return (static_cast<unsigned char>((*png)[at]) << 24) |
               (static_cast<unsigned char>((*png)[at + 1]) << 16) |
               (static_cast<unsigned char>((*png)[at + 2]) << 8) |
               static_cast<unsigned char>((*png)[at + 3]);
    };
    EXPECT_EQ(word(16), 1024u);
    EXPECT_EQ(word(20), 768u);
}

TEST_F(PlotWindowTest, TheSystemMenuOffersUpdatePrintAndCopy) {
    Open();
    // With FALSE this gives the window's own menu as it stands; TRUE would put the standard menu
    // back and drop the added entries.
    const win::HMENU menu = win::GetSystemMenu(Window(), win::FALSE);
    const int count = win::GetMenuItemCount(menu);
    ASSERT_GE(count, 4);
    // Joins the command number and the text, so that one comparison checks both. Positions are
    // counted from the end, behind the standard entries.
    const auto entry = [&](int position) {
        char text[64] = {};
        win::GetMenuStringA(menu, static_cast<win::UINT>(position), text, sizeof text,
                            win::MF_BYPOSITION);
        return std::to_string(win::GetMenuItemID(menu, position)) + " " + text;
    };
    EXPECT_EQ(entry(count - 3), "3003 Update\tCtrl+U");
    EXPECT_EQ(entry(count - 2), "3001 Print\tCtrl+P");
    EXPECT_EQ(entry(count - 1), "3002 to Clipboard\tCtrl+C");
    EXPECT_EQ(win::GetMenuItemID(menu, count - 4), 0u) << "a separator before them";
}

// The same command number is tried as a plain command and as a system command, and then the key.
// The sample is written after the first painting, so its peak at point 100 can only come from a
// redraw.
TEST_F(PlotWindowTest, UpdateRedrawsFromTheRingByCommandMenuAndCtrlU) {
    struct UpdateCase {
        const char* name;
        std::function<void(win::HWND)> update;
    };
    const UpdateCase cases[] = {
        {"command 3003 from the status dialog",
         [](win::HWND window) {
             win::SendMessageA(window, win::WM_COMMAND, PlotWindow::kRefreshCommand, 0);
         }},
        {"the menu's Update",
         [](win::HWND window) {
             win::SendMessageA(window, win::WM_SYSCOMMAND, PlotWindow::kRefreshCommand, 0);
         }},
        {"Ctrl+U, the key the menu entry names",
         [](win::HWND) {
             Session::KeyDown(win::VK_CONTROL);
             Session::TypeKey('U');
             Session::KeyUp(win::VK_CONTROL);
         }},
    };
    for (const UpdateCase& test : cases) {
        SCOPED_TRACE(test.name);
        // Clears the 50 of the round before, which the new window would otherwise show from the
        // start.
        ring = TestRing{};
        Open();
        ring.samples[100] = 50;
        session.Pump();
        EXPECT_NE(AtPoint(100, 100), kTrace) << "nothing redraws by itself";
        test.update(Window());
        session.Pump();
        EXPECT_EQ(AtPoint(100, 100), kTrace);
        plot.reset();
    }
}

TEST_F(PlotWindowTest, LettersWithoutCtrlDoNothing) {
    StatusStandIn status;
    // The status window is passed so that a close request caused by a plain Y would be recorded in
    // its commands.
    Open(kSpanOneHour, 380, 200, status.GetWindowHandle());
    win::OpenClipboard(nullptr);
    // Empties the clipboard first, as a picture left by an earlier copy would look like one made
    // by the plain C.
    win::EmptyClipboard();
    win::CloseClipboard();
    ring.samples[100] = 50;
    session.Display().ForgetBells();
    for (const int letter : {'P', 'C', 'U', 'Y'}) {
        Session::TypeKey(letter);
    }
    session.Pump();
    EXPECT_NE(win::IsWindow(Window()), win::FALSE);
    EXPECT_TRUE(status.commands.empty());
    EXPECT_EQ(win::IsClipboardFormatAvailable(win::CF_METAFILEPICT), win::FALSE);
    EXPECT_TRUE(session.Display().Bells().empty());
    EXPECT_NE(AtPoint(100, 100), kTrace) << "no redraw";
}

TEST_F(PlotWindowTest, CtrlCPutsThePictureOnTheClipboard) {
    Open();
    session.Display().ForgetBells();
    Session::KeyDown(win::VK_CONTROL);
    Session::TypeKey('C');
    Session::KeyUp(win::VK_CONTROL);
    session.Pump();
    EXPECT_NE(win::IsClipboardFormatAvailable(win::CF_METAFILEPICT), win::FALSE);
    EXPECT_EQ(session.Display().Bells().size(), 1u);
}

// Each way of closing asks the status dialog once, with the window's slot, and the status dialog
// deletes the window while the request runs.
TEST_F(PlotWindowTest, EveryWayOfClosingAsksTheStatusDialogOnce) {
    struct CloseCase {
        const char* name;
        std::function<void(win::HWND)> close;
    };
    const CloseCase cases[] = {
        {"Ctrl+Y",
         [](win::HWND) {
             Session::KeyDown(win::VK_CONTROL);
             Session::TypeKey('Y');
             Session::KeyUp(win::VK_CONTROL);
         }},
        {"the close box's command",
         [](win::HWND window) { win::SendMessageA(window, win::WM_SYSCOMMAND, win::SC_CLOSE, 0); }},
        {"WM_CLOSE", [](win::HWND window) { win::SendMessageA(window, win::WM_CLOSE, 0, 0); }},
    };
    for (const CloseCase& test : cases) {
        SCOPED_TRACE(test.name);
        StatusStandIn status;
        std::vector<int> slotsAsked;
        // Deletes the window from inside its own request, so the window's code must get by without
        // its object once the request returns.
        status.onCommand = [&](int id) {
            if (id == PlotWindow::kPlotClosing) {
                slotsAsked.push_back(closingPlotSlot);
                plot.reset();
            }
        };
        // A value that is no slot, so that one left by the round before cannot pass for this
        // round's.
        closingPlotSlot = -1;
        Open(kSpanOneHour, 380, 200, status.GetWindowHandle());
        // Kept here because plot is null after the closing and can no longer give the handle.
        const win::HWND window = Window();
        test.close(window);
        session.Pump();
        // Comparing the whole list checks both that one request came and that it named this slot.
        EXPECT_EQ(slotsAsked, std::vector<int>{kSlot});
        EXPECT_EQ(plot, nullptr);
        EXPECT_EQ(win::IsWindow(window), win::FALSE);
    }
}

TEST_F(PlotWindowTest, DeletedWithoutAStatusWindowItAsksNothing) {
    std::vector<int> commands;
    {
        // The status window goes at the end of this block while the plot keeps its handle, so the
        // plot is deleted with a handle to a window that is gone.
        StatusStandIn status;
        Open(kSpanOneHour, 380, 200, status.GetWindowHandle());
    }
    closingPlotSlot = -1;
    const win::HWND window = Window();
    plot.reset();
    // The slot is still noted on deletion, although there is no window left to ask.
    EXPECT_EQ(closingPlotSlot, kSlot);
    EXPECT_EQ(win::IsWindow(window), win::FALSE);
}

TEST_F(PlotWindowTest, OverTheClientAreaTheCursorIsTheUpArrow) {
    Open();
    Session::MoveMouse(Window(), {50, 50});
    EXPECT_EQ(win::GetCursor(), win::LoadCursorA(nullptr, win::IDC_UPARROW));
}

TEST_F(PlotWindowTest, DraggingItsFrameResizesItAndThePlotFollows) {
    Open();
    // The sizing loop never returns to the test until the button is up: a script moves the mouse.
    harness::Script script(session.Clock());
    // The window reaches from 100,100 to 480,300, so the press at 478,298 takes its bottom right
    // corner. The two moves add 60 by 30 each, which makes 380 + 120 = 500 wide and 200 + 60 = 260
    // high.
    script.Then([] { Session::MoveMouseOnScreen({538, 328}); }).Then([] {
        Session::ReleaseMouseOnScreen({598, 358});
    });
    script.Start();
    Session::PressMouseOnScreen({478, 298});
    session.Pump();
    EXPECT_TRUE(script.Finished());
    win::RECT place{};
    win::GetWindowRect(Window(), &place);
    EXPECT_EQ(place.right - place.left, 500);
    EXPECT_EQ(place.bottom - place.top, 260);
    EXPECT_EQ(FromCorner(Window(), 365, 100), kAxis) << "the axis moved with the right edge";
    EXPECT_EQ(FromCorner(Window(), 2, 16), kAxis) << "the baseline with the bottom edge";
}

TEST_F(PlotWindowTest, ItFollowsANewSize) {
    Open();
    // The flags make the call ignore the position and the window to insert after, so the zeros and
    // the null have no effect.
    win::SetWindowPos(Window(), nullptr, 0, 0, 600, 300, win::SWP_NOMOVE | win::SWP_NOZORDER);
    session.Pump();
    const win::SIZE size = ClientSize(Window());
    EXPECT_GT(size.cx, 500);
    EXPECT_EQ(FromCorner(Window(), 365, 100), kAxis) << "the axis moved with the right edge";
    EXPECT_EQ(FromCorner(Window(), 2, 16), kAxis) << "the baseline with the bottom edge";
}

}  // namespace
}  // namespace quorvel::plot_test
