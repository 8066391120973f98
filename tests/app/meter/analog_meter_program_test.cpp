// Analog meters in the whole monitor, in-process on the headless display: the selection dialog's
// choices and the meter windows they open, the currents the meters show, and the table of ten
// meter slots that the status dialog keeps, up to the end of the program.
#include <algorithm>
#include <string>
#include <vector>

#include "loopback_sender.h"
#include "meter/analog_meter_dialog.h"
#include "monitor_program_fixture.h"
#include "sample_datagrams.h"
#include "window/window_tree.h"

namespace quorvel {
namespace {

using harness::Session;
using testing::DataDatagram;
using testing::LoopbackSender;

constexpr char kSelectCaption[] = "Analog Display Selection";
// In the order of the beamline buttons: the caption at index n belongs to button kFirstBeamline +
// n, so "NA" is 2054. MeterWindows knows a meter by these captions alone, so a new beamline must
// be added here to be counted.
const std::vector<std::string> kMeterCaptions = {"Inj 1", "Inj 2", "IP2", "Targets M+E", "NA"};
constexpr int kAnalogButton = 204;
constexpr int kMeterItem = 3000;
// Needle and lamp differ only in their red part; SidesOf compares exact colours to tell them
// apart.
constexpr win::COLORREF kNeedle = win::RGB(200, 0, 0);
constexpr win::COLORREF kLamp = win::RGB(255, 0, 0);
constexpr int kFirstBeamline = 2050;  // Inj 1
constexpr int kFirstRange = 2060;     // 2000 µA
// The literal is split after \xB5 because A is a hex digit and would be read as part of the
// escape. After the unit come eleven fields, one for each tenth of the scale, empty where no
// number is shown: 1000 is the sixth, 2000 the eleventh.
const std::string kScale2000 =
    "\xB5"
    "A;0;;;;;1000;;;;;2000";
// The same eleven fields, with a number at every second one.
const std::string kScale10 =
    "\xB5"
    "A;0;;2;;4;;6;;8;;10";

// The meter windows open now, front to back.
std::vector<win::HWND> MeterWindows() {
    std::vector<win::HWND> meters;
    for (const win::HWND window : win::window::Tree().TopLevels()) {
        const std::string caption = Session::TextOf(window);
        if (win::IsWindowVisible(window) != win::FALSE &&
            std::find(kMeterCaptions.begin(), kMeterCaptions.end(), caption) !=
                kMeterCaptions.end()) {
            meters.push_back(window);
        }
    }
    return meters;
}

std::size_t MeterCount() {
    return MeterWindows().size();
}

win::HWND MeterItem(const std::string& caption) {
    return win::GetDlgItem(Session::FindTopLevel(caption), kMeterItem);
}

// Needle pixels of a meter, left of, in and right of the middle column of its face.
struct NeedleSides {
    int left = 0;
    int middle = 0;
    int right = 0;
    int lamps = 0;
};

// Counts needle pixels over the whole face. The five columns from centre - 2 to centre + 2 are the
// middle, so in a face 100 wide that is 48 to 52. Lamp pixels are counted wherever they are.
NeedleSides SidesOf(const std::string& caption) {
    const win::HWND item = MeterItem(caption);
    win::RECT client{};
    win::GetClientRect(item, &client);
    const int centre = client.right / 2;
    NeedleSides sides;
    for (int y = 0; y < client.bottom; ++y) {
        for (int x = 0; x < client.right; ++x) {
            const win::COLORREF pixel = Session::PixelAt(item, {x, y});
            if (pixel == kLamp) {
                ++sides.lamps;
            } else if (pixel == kNeedle) {
                (x < centre - 2 ? sides.left : x > centre + 2 ? sides.right : sides.middle) += 1;
            }
        }
    }
    return sides;
}

// The helpers below only queue steps in the script; the steps are played during Run. Whatever a
// step captures by reference must therefore still exist then, and results are compared after Run
// has returned.
class AnalogMeterProgramTest : public MonitorProgramTest {
  protected:
    AnalogMeterProgramTest() { setenv("LD_LIBRARY_PATH", QUORVEL_ANAMTR_FOLDER, 1); }
    ~AnalogMeterProgramTest() override { unsetenv("LD_LIBRARY_PATH"); }

    static void Select(int item) { PressButton(kSelectCaption, item); }

    // Analog on the panel, and the selection dialog up.
    void AskForMeter() {
        script.Then([] { PressButton(kPanelCaption, kAnalogButton); })
            .WaitUntil([] { return Shown(kSelectCaption); }, 2000, "the selection dialog");
    }
    // A meter of the beamline (0 Inj 1 to 4 NA) and range (0 2000 µA to 4 10 µA), chosen and
    // confirmed; waits until the meters have changed in number, when the table had room.
    void OpenMeter(int beamline, int range, bool roomForIt = true) {
        AskForMeter();
        // Beamline and range are captured by value, since OpenMeter has returned long before the
        // step runs. The count is taken inside the step for the same reason: while queueing, no
        // meter is open yet.
        script.Then([this, beamline, range] {
            countBefore = MeterCount();
            Select(kFirstBeamline + beamline);
            Select(kFirstRange + range);
            Select(win::IDOK);
        });
        // Without this wait a following AskForMeter could take the old dialog for the new one.
        script.WaitUntil([] { return !Shown(kSelectCaption); }, 2000, "the selection's end");
        // With a full table the count never rises, and waiting for it would only run into the time
        // limit.
        if (roomForIt) {
            script.WaitUntil([this] { return MeterCount() == countBefore + 1; }, 2000,
                             "the new meter");
        }
    }
    // The first meter of that caption closed as its close box does; records the slot it gave
    // up.
    void CloseMeter(const std::string& caption, int& slot) {
        // The slot is read as soon as SendMessageA has returned, when the close has been handled
        // and no later one can have changed closingMeterSlot. It is written through a reference,
        // so the caller's variable must live until Run ends.
        script.Then([this, caption, &slot] {
            countBefore = MeterCount();
            win::SendMessageA(Session::FindTopLevel(caption), win::WM_SYSCOMMAND, win::SC_CLOSE, 0);
            slot = closingMeterSlot;
        });
        // Adding one on the left avoids subtracting from an unsigned count, which would wrap at 0.
        script.WaitUntil([this] { return MeterCount() + 1 == countBefore; }, 2000,
                         "the meter's end");
    }

    // Exit from the panel, which the meters took the keyboard from.
    void QuitFromPanel() {
        script.Then([] { Session::Click(Panel(), {3, 3}); });
        Quit();
    }

    // Shared by OpenMeter and CloseMeter; each sets it in its own step and reads it in the wait
    // that follows, so steps of the two must not be interleaved.
    std::size_t countBefore = 0;
};

// Two meters are opened, Targets M+E by the dialog's defaults and Inj 2 with the 10 µA scale. Then
// three datagrams move the Inj 2 needle to the middle, to full scale and beyond it.
TEST_F(AnalogMeterProgramTest, TheChoiceNamesTheMeterItsScaleAndRangeAndTheNeedleFollows) {
    TestPort port;
    port.Release();
    const LoopbackSender sender;
    std::string targetsScale;
    std::string inj2Scale;
    win::UINT maximizeState = 0;
    script.WaitUntil([] { return Panel() != nullptr; }, 2000, "the panel");
    AskForMeter();
    // OK with nothing chosen: the meter that appears shows which beamline and range the dialog
    // starts with.
    script.Then([] { Select(win::IDOK); })
        .WaitUntil([] { return MeterCount() == 1; }, 2000, "the meter")
        .Then([&] {
            targetsScale = Session::TextOf(MeterItem("Targets M+E"));
            maximizeState = win::GetMenuState(
                win::GetSystemMenu(Session::FindTopLevel("Targets M+E"), win::FALSE),
                win::SC_MAXIMIZE, win::MF_BYCOMMAND);
        });
    OpenMeter(1, 4);
    script
        .Then([&] {
            inj2Scale = Session::TextOf(MeterItem("Inj 2"));
            // 5 of 10 µA is half the scale, so the needle should stand upright in the middle
            // columns.
            sender.Send(port.number, DataDatagram("5"));
        })
        .WaitUntil([] { return SidesOf("Inj 2").middle > 10; }, 3000,
                   "Inj 2 at half its 10 uA scale")
        .Then([&] {
            const NeedleSides inj2 = SidesOf("Inj 2");
            EXPECT_EQ(inj2.left + inj2.right, 0);
            const NeedleSides targets = SidesOf("Targets M+E");
            // 1420 of 2000 is 71 percent, past the middle, so this needle lies wholly to the
            // right.
            EXPECT_GT(targets.right, 10) << "1420 of 2000 uA";
            EXPECT_EQ(targets.left, 0);
            sender.Send(port.number, DataDatagram("10"));
        })
        .WaitUntil([] { return SidesOf("Inj 2").right > 10; }, 3000, "Inj 2 at full scale")
        .Then([&] {
            EXPECT_EQ(SidesOf("Inj 2").lamps, 0) << "full scale is within the range";
            // One above the range: the lamp lights at 11 but not at 10, and the needle stays on
            // the right side.
            sender.Send(port.number, DataDatagram("11"));
        })
        .WaitUntil([] { return SidesOf("Inj 2").lamps > 0; }, 3000, "Inj 2 over its range")
        .Then([] { EXPECT_GT(SidesOf("Inj 2").right, 10) << "held at the end stop"; });
    QuitFromPanel();
    EXPECT_EQ(Run(port.Text()), 0);
    EXPECT_EQ(targetsScale, kScale2000);
    EXPECT_EQ(inj2Scale, kScale10);
    // Masking and comparing with both bits demands that Maximize is grayed and disabled, not just
    // one of them.
    EXPECT_EQ(maximizeState & (win::MF_GRAYED | win::MF_DISABLED),
              win::MF_GRAYED | win::MF_DISABLED);
    EXPECT_EQ(MeterCount(), 0u) << "the meters end with the program";
}

// A meter opened by mistake might appear late, so each round waits another 2000 after the dialog
// has gone before it counts none.
TEST_F(AnalogMeterProgramTest, CancelEscAndTheCloseBoxOfTheSelectionOpenNoMeter) {
    const std::vector<std::function<void()>> refusals = {
        [] { Select(win::IDCANCEL); },
        [] { Session::TypeKey(win::VK_ESCAPE); },
        [] {
            // Alt+F4, the keyboard's way to the close box. Alt is held while F4 is typed and
            // released afterwards, so that it does not alter later keys.
            Session::KeyDown(win::VK_MENU);
            Session::TypeKey(win::VK_F4);
            Session::KeyUp(win::VK_MENU);
        },
    };
    script.WaitUntil([] { return Panel() != nullptr; }, 2000, "the panel");
    for (const auto& refuse : refusals) {
        AskForMeter();
        script.Then(refuse)
            .WaitUntil([] { return !Shown(kSelectCaption); }, 2000, "the selection's end")
            .Wait(2000)
            .Then([] { EXPECT_EQ(MeterCount(), 0u); });
    }
    QuitFromPanel();
    EXPECT_EQ(Run("0"), 0);
}

TEST_F(AnalogMeterProgramTest, TenMetersAtMostAndAClosedSlotIsTakenAgainLowestFirst) {
    // -1 is no slot, so a close that never recorded one fails the checks at the end.
    int closedInj2 = -1;
    int closedNA = -1;
    int closedTenth = -1;
    script.WaitUntil([] { return Panel() != nullptr; }, 2000, "the panel");
    OpenMeter(0, 0);  // slot 0
    OpenMeter(1, 1);  // slot 1
    OpenMeter(2, 2);  // slot 2
    CloseMeter("Inj 2", closedInj2);
    // Slots 1 and 3 to 9 are free here; the 1 recorded when NA closes shows that the lowest was
    // taken.
    OpenMeter(4, 3);  // slot 1 again
    CloseMeter("NA", closedNA);
    // Starts at 2 because Inj 1 and IP2 are still open: eight more fill the table.
    for (int meter = 2; meter < 10; ++meter) {
        OpenMeter(3, 4);
    }
    script.Then([] { EXPECT_EQ(MeterCount(), 10u); });
    // The earlier NA is closed by now, so finding no window of that caption proves this one was
    // refused.
    OpenMeter(4, 0, false);
    script.Wait(2000).Then([] {
        EXPECT_EQ(MeterCount(), 10u) << "the eleventh is dropped";
        EXPECT_EQ(Session::FindTopLevel("NA"), nullptr);
    });
    // IP2 has kept slot 2 throughout, which makes it the only free slot for the NA that follows.
    CloseMeter("IP2", closedTenth);
    OpenMeter(4, 0);
    script.Then([] { EXPECT_NE(Session::FindTopLevel("NA"), nullptr) << "a freed slot serves"; });
    QuitFromPanel();
    EXPECT_EQ(Run("0"), 0);
    EXPECT_EQ(closedInj2, 1);
    EXPECT_EQ(closedNA, 1);
    EXPECT_EQ(closedTenth, 2);
    EXPECT_EQ(MeterCount(), 0u);
}

// Dialogs turn Esc into Cancel and Enter into OK, which commonly end them; a meter has to ignore
// both. The click first makes the meter active, as otherwise the keys would go to another window
// and prove nothing.
TEST_F(AnalogMeterProgramTest, EscAndEnterLeaveAMeterOpen) {
    script.WaitUntil([] { return Panel() != nullptr; }, 2000, "the panel");
    OpenMeter(0, 0);
    script
        .Then([] {
            const win::HWND meter = Session::FindTopLevel("Inj 1");
            Session::Click(MeterItem("Inj 1"), {5, 5});
            EXPECT_EQ(win::GetActiveWindow(), meter);
            Session::TypeKey(win::VK_ESCAPE);
            Session::TypeKey(win::VK_RETURN);
        })
        .Wait(2000)
        .Then([] { EXPECT_EQ(MeterCount(), 1u); });
    QuitFromPanel();
    EXPECT_EQ(Run("0"), 0);
}

}  // namespace
}  // namespace quorvel
