// The status dialog's table of plots: which slot, place, size, title and ring a choice gets, the
// refresh by span, the close requests, and the deletion of what is still open at the end.
#include <memory>
#include <string>
#include <vector>

#include "plot/plot_table.h"
#include "plot/plot_window.h"
#include "plot_fixture.h"
#include "win/user.h"

namespace quorvel::plot_test {
namespace {

using harness::Session;

class PlotTableTest : public PlotTest {
  protected:
    PlotTableTest() {
        rings.Reset();
        status.onCommand = [this](int id) {
            if (id == PlotWindow::kPlotClosing) {
                // This goes through held because reset() sets the smart pointer to null before it
                // deletes the table, so table could not be used for requests that arrive during
                // the deletion.
                held->Close(closingPlotSlot);
            }
        };
    }
    // Deletes the table while every member still exists. Left to the members' own destruction,
    // held would end before table, although the close requests need it.
    ~PlotTableTest() override { table.reset(); }

    // Gives the slot taken, or -1 if nothing was opened. The pump handles the new window's
    // messages before a test looks at it.
    int Open(int choice) {
        const int slot = table->Open(choice, status.GetWindowHandle());
        session.Pump();
        return slot;
    }
    static win::RECT Place(const PlotWindow* plot) {
        win::RECT place{};
        win::GetWindowRect(plot->GetWindowHandle(), &place);
        return place;
    }
    static std::string Title(const PlotWindow* plot) {
        char title[64] = {};
        win::GetWindowTextA(plot->GetWindowHandle(), title, sizeof title);
        return title;
    }
    // Typed keys go to the window with the focus, so that is set first. Callers pump before they
    // look at the result.
    static void CloseByCtrlY(const PlotWindow* plot) {
        win::SetFocus(plot->GetWindowHandle());
        Session::KeyDown(win::VK_CONTROL);
        Session::TypeKey('Y');
        Session::KeyUp(win::VK_CONTROL);
    }

    HistoryRings rings{};
    StatusStandIn status;
    std::unique_ptr<PlotTable> table = std::make_unique<PlotTable>(rings, station);
    // The table as the status dialog is to its plots: still there while it is being deleted.
    PlotTable* held = table.get();
};

// The tens digit of a choice picks the channel and the units digit the span: 22 is Inj2 over the
// last hour. Each round closes its plot, so the next one gets slot 0 again.
TEST_F(PlotTableTest, AChoiceGivesTheTitleAndTheRingOfItsSpanAndChannel) {
    struct ChoiceCase {
        int choice;
        const char* title;
        HistorySpan span;
        int channel;
    };
    const ChoiceCase cases[] = {
        {11, "Last 6 minutes of Inj1", kSpanSixMinutes, kInj1},
        {22, "Last hour of Inj2", kSpanOneHour, kInj2},
        {33, "Last 12 hours of IP2", kSpanTwelveHours, kIP2},
        {44, "Last 72 hours of HE", kSpanThreeDays, kTargetsME},
        {51, "Last 6 minutes of NA", kSpanSixMinutes, kNA},
    };
    for (const ChoiceCase& test : cases) {
        SCOPED_TRACE(test.choice);
        const int slot = Open(test.choice);
        ASSERT_EQ(slot, 0);
        EXPECT_EQ(Title(table->At(slot)), test.title);
        // Its trace is the channel's row of its span's ring: a sample there reaches full scale.
        rings.ring[test.span].samples[test.channel][200] = 10;
        win::SendMessageA(table->At(slot)->GetWindowHandle(), win::WM_COMMAND,
                          PlotWindow::kRefreshCommand, 0);
        // The lone sample is the largest and stands at 100 percent: 366 - 200 = 166 units from the
        // right edge and 16 + 100 = 116 up.
        EXPECT_EQ(FromCorner(table->At(slot)->GetWindowHandle(), 166, 116), kTrace);
        rings.ring[test.span].samples[test.channel][200] = 0;
        table->Close(slot);
        EXPECT_EQ(table->At(slot), nullptr);
    }
}

// 10 names a channel but no span, 45 a channel with a span past the fourth, and 5 no channel at
// all. A refused choice must leave slot 0 empty.
TEST_F(PlotTableTest, AChoiceOfNoBeamlineOrSpanOpensNothing) {
    for (const int choice : {0, 5, 10, 60, 45, -11}) {
        SCOPED_TRACE(choice);
        EXPECT_EQ(Open(choice), -1);
        EXPECT_EQ(table->At(0), nullptr);
    }
}

TEST_F(PlotTableTest, TenPlotsTakeTheirPlacesAndAnEleventhIsNotOpened) {
    for (int slot = 0; slot < PlotTable::kSlotCount; ++slot) {
        SCOPED_TRACE(slot);
        ASSERT_EQ(Open(42), slot);
        const win::RECT place = Place(table->At(slot));
        EXPECT_EQ(place.left, 100 + 10 * slot);
        EXPECT_EQ(place.top, 100 + 10 * slot);
        EXPECT_EQ(place.right - place.left, 380);
        EXPECT_EQ(place.bottom - place.top, 200);
    }
    // The table is full here, with slot 9 at 100 + 10 * 9 = 190, and the refusal leaves the open
    // plots alone.
    EXPECT_EQ(Open(42), -1);
    EXPECT_EQ(Session::FindTopLevel("Last hour of HE") != nullptr, true);
}

// Slot 3 is freed before slot 1, yet the next plot gets 1, then 3, and only then the unused 4. The
// place follows from the slot: 110 for slot 1, 130 for slot 3.
TEST_F(PlotTableTest, ClosedSlotsAreReusedLowestFirstAndSoAreTheirPlaces) {
    for (int count = 0; count < 4; ++count) {
        Open(42);
    }
    // Taken before the closing, since the table gives null for the slot afterwards.
    const win::HWND third = table->At(3)->GetWindowHandle();
    CloseByCtrlY(table->At(3));
    CloseByCtrlY(table->At(1));
    session.Pump();
    EXPECT_EQ(table->At(1), nullptr);
    EXPECT_EQ(table->At(3), nullptr);
    EXPECT_EQ(win::IsWindow(third), win::FALSE);

    EXPECT_EQ(Open(11), 1);
    EXPECT_EQ(Place(table->At(1)).left, 110);
    EXPECT_EQ(Open(11), 3);
    EXPECT_EQ(Place(table->At(3)).top, 130);
    EXPECT_EQ(Open(11), 4);
}

// Opening 41 to 44 in order puts each span's plot in the slot of the same number, which lets the
// last check compare a slot with a span. The samples change after the first painting, so only a
// redrawn plot shows them.
TEST_F(PlotTableTest, ARefreshRedrawsThePlotsOfTheDueSpansOnly) {
    for (const int choice : {41, 42, 43, 44}) {
        Open(choice);
    }
    for (HistoryRing& spanRing : rings.ring) {
        spanRing.samples[kTargetsME][200] = 10;
    }
    SpanSet due;
    due.Add(kSpanOneHour);
    due.Add(kSpanThreeDays);
    table->Refresh(due);
    for (int slot = 0; slot < 4; ++slot) {
        SCOPED_TRACE(slot);
        const bool redrawn = FromCorner(table->At(slot)->GetWindowHandle(), 166, 116) == kTrace;
        EXPECT_EQ(redrawn, slot == kSpanOneHour || slot == kSpanThreeDays);
    }
}

TEST_F(PlotTableTest, AtTheEndEveryOpenPlotIsDeletedOnceAndAClosedOneNotAgain) {
    std::vector<win::HWND> windows;
    for (int count = 0; count < 5; ++count) {
        Open(42);
        windows.push_back(table->At(count)->GetWindowHandle());
    }
    CloseByCtrlY(table->At(2));
    session.Pump();
    // Drops the request of the plot closed by key, so that the count below is of the deletion
    // alone: 5 - 1 = 4.
    status.commands.clear();
    // The status window still exists here: a close request made during the deletion finds its
    // slot already free.
    table.reset();
    for (const win::HWND window : windows) {
        EXPECT_EQ(win::IsWindow(window), win::FALSE);
    }
    EXPECT_EQ(status.commands.size(), 4u) << "each open plot asked once, the closed one not";
}

}  // namespace
}  // namespace quorvel::plot_test
