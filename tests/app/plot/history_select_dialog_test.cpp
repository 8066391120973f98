// The history selection on its template: what each way of ending it returns, driven from the
// idle queue as a user would while its modal run keeps the test waiting.
#include <functional>
#include <string>
#include <vector>

#include "harness/script.h"
#include "plot/history_select_dialog.h"
#include "plot_fixture.h"
#include "win/user.h"

namespace quorvel::plot_test {
namespace {

using harness::Session;

constexpr char kCaption[] = "History Display Selection";

// Null until the dialog exists, which the script's first wait relies on.
win::HWND Dialog() {
    return Session::FindTopLevel(kCaption);
}

void ClickItem(int id) {
    Session::Click(Session::FindChild(Dialog(), id), {4, 4});
}

// 1 for a checked button, 0 for an unchecked one.
int CheckOf(int id) {
    return static_cast<int>(
        win::SendMessageA(Session::FindChild(Dialog(), id), win::BM_GETCHECK, 0, 0));
}

class HistorySelectDialogTest : public PlotTest {
  protected:
    // Runs the dialog with the user's actions, each taken once the one before has been handled;
    // its result.
    int Run(const std::vector<std::function<void()>>& acts) {
        harness::Script script(session.Clock());
        script.WaitUntil([] { return Dialog() != nullptr && win::IsWindowVisible(Dialog()); },
                         2000, "the dialog");
        for (const auto& act : acts) {
            script.Then(act);
        }
        // Started before the dialog is built, because the constructor on the next line runs the
        // dialog and returns only when it has ended. For the same reason the last act must end the
        // dialog, or the test would hang there.
        script.Start();
        const HistorySelectDialog dialog(HistorySelectDialog::kTemplate, parent);
        // Read once the dialog is gone: a result counts only if every act was really played.
        EXPECT_TRUE(script.Failure().empty()) << script.Failure();
        EXPECT_TRUE(script.Finished());
        return dialog.GetResult();
    }

    StatusStandIn parent;
};

// The result is a two-digit number: tens for the beamline, 1 to 5 from buttons 2050 to 2054, and
// units for the span, 1 to 4 from buttons 2070 to 2073. So 2054 with 2073 gives 54. A group left
// alone keeps its default, 4 or 2, which is why 2051 by itself gives 22. Every refusal gives 0,
// even after a click.
TEST_F(HistorySelectDialogTest, EachWayOfEndingGivesItsResult) {
    struct EndCase {
        const char* name;
        std::vector<int> clicks;
        std::function<void()> end;
        int result;
    };
    const auto ok = [] { ClickItem(win::IDOK); };
    const EndCase cases[] = {
        {"OK at once: Targets M+E over the last hour", {}, ok, 42},
        {"Inj 1 over the last 6 minutes", {2050, 2070}, ok, 11},
        {"NA over the last 72 hours", {2054, 2073}, ok, 54},
        {"another beamline leaves the span", {2051}, ok, 22},
        {"the checked button clicked again", {2053, 2071}, ok, 42},
        {"the last click of a group counts", {2050, 2052, 2072, 2070}, ok, 31},
        {"Cancel", {2050}, [] { ClickItem(win::IDCANCEL); }, 0},
        {"Esc", {2054}, [] { Session::TypeKey(win::VK_ESCAPE); }, 0},
        {"the close box",
         {2054},
         [] { win::PostMessageA(Dialog(), win::WM_SYSCOMMAND, win::SC_CLOSE, 0); },
         0},
    };
    // Each case runs a dialog of its own, so no choice carries over from the case before.
    for (const EndCase& test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(Run({[&] {
                      for (const int id : test.clicks) {
                          ClickItem(id);
                      }
                      test.end();
                  }}),
                  test.result);
    }
}

TEST_F(HistorySelectDialogTest, ItOpensWithOneButtonCheckedInEachGroupAndTheFocusOnOK) {
    std::vector<int> checks;
    bool focusOnOk = false;
    std::vector<int> afterClicks;
    // The clicks end the first act and the checks are read in a second one, after the clicks have
    // been handled.
    Run({[&] {
             for (int id = 2050; id <= 2054; ++id) {
                 checks.push_back(CheckOf(id));
             }
             for (int id = 2070; id <= 2073; ++id) {
                 checks.push_back(CheckOf(id));
             }
             focusOnOk = win::GetFocus() == Session::FindChild(Dialog(), win::IDOK);
             ClickItem(2050);
             ClickItem(2072);
         },
         [&] {
             for (const int id : {2050, 2053, 2071, 2072}) {
                 afterClicks.push_back(CheckOf(id));
             }
             // Nothing is chosen here; Cancel just ends the dialog so that Run can return.
             ClickItem(win::IDCANCEL);
         }});
    // Five beamlines, then four spans: the ones stand at 2053 and 2071.
    EXPECT_EQ(checks, (std::vector<int>{0, 0, 0, 1, 0, 0, 1, 0, 0}));
    EXPECT_TRUE(focusOnOk);
    // Checking 2050 and 2072 has cleared the defaults 2053 and 2071, so each group still has one
    // button checked.
    EXPECT_EQ(afterClicks, (std::vector<int>{1, 0, 0, 1}));
}

}  // namespace
}  // namespace quorvel::plot_test
