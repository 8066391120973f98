/*
 * Drives one monitor program on a private X server for a test. SetUp() connects a client to the
 * server, StartMonitor() launches the program with its profile, log and sound output in a
 * temporary folder, and WaitForPanel() finds the panel window, which the screenshot, field and
 * click helpers then work on. StartOnFreePort() does both steps and keeps the port that Send()
 * aims at. Changes on the panel are found by comparing screenshots pixel by pixel, with the
 * fields' places scaled from dialog units.
 */
#include "monitor/monitor_session.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <thread>

#include "alsa_test_device.h"
#include "harness/udp_port.h"

namespace e2e {

namespace {

// The template's places of the panel fields, items 2000 to 2017, in dialog units.
constexpr DialogUnits kFieldUnits[] = {
    {72, 6, 57, 9},    {131, 6, 32, 9},  {95, 21, 11, 8},  {183, 21, 17, 8},  {101, 33, 13, 8},
    {149, 33, 12, 8},  {197, 33, 9, 8},  {101, 45, 18, 8}, {189, 45, 16, 8},  {12, 62, 222, 8},
    {12, 73, 222, 8},  {12, 84, 222, 8}, {12, 95, 222, 8}, {12, 106, 222, 8}, {12, 117, 222, 8},
    {12, 141, 222, 8}, {115, 33, 10, 8}, {107, 21, 10, 8},
};
// Item ids index the table above from here, so 2002 is its third entry; only 2000 to 2017 are
// valid.
constexpr int kFirstField = 2000;

// What a prompt end of the program on a signal may take.
constexpr Milliseconds kPromptEnd{5000};

// Scaled positions may be a pixel off; text never reaches its item's very edge.
constexpr int kSlack = 1;

// The slack widens the rectangle on all four sides: one from 10 to 20 (exclusive) takes x from 9
// to 20.
bool Inside(const PixelRect& rect, int x, int y) {
    return x >= rect.left - kSlack && x < rect.right + kSlack && y >= rect.top - kSlack &&
           y < rect.bottom + kSlack;
}

}  // namespace

// The order matters: the client needs a running server, and the window manager needs the connected
// client.
void MonitorSession::SetUp() {
    ASSERT_TRUE(server.Running()) << "Xvfb did not start";
    client = std::make_unique<XClient>(server.DisplayName());
    ASSERT_TRUE(client->Connected());
    if (withWindowManager) {
        windowManager =
            std::make_unique<WindowManager>(*client, server.DisplayName(), folder.Path().string());
        ASSERT_TRUE(windowManager->Running()) << windowManager->Errors();
    }
}

void MonitorSession::StartMonitor(const std::vector<std::string>& arguments,
                                  const std::string& profileText,
                                  const std::string& workingDirectory) {
    const std::string profile = folder.File("win.ini");
    // The temporary stream is closed at the end of this statement, so the profile is fully written
    // before the monitor starts.
    std::ofstream(profile) << profileText;
    LaunchSettings settings;
    settings.workingDirectory =
        workingDirectory.empty() ? folder.Path().string() : workingDirectory;
    settings.environment = {
        "QUORVEL_PROFILE=" + profile,
        "QUORVEL_SOUND_DEVICE=" + quorvel::testing::AlsaFileDevice(folder.File("sound.raw"))};
    for (const std::string& variable : monitorEnvironment) {
        // The name keeps its '=', so that it matches that very variable and not a longer name
        // beginning the same way. Each entry therefore needs an '='.
        const std::string name = variable.substr(0, variable.find('=') + 1);
        // A variable set by the test replaces the default of the same name instead of standing
        // beside it.
        std::erase_if(settings.environment,
                      [&](const std::string& given) { return given.rfind(name, 0) == 0; });
        settings.environment.push_back(variable);
    }
    monitor = std::make_unique<ChildProcess>(monitorProgram, arguments, server.DisplayName(),
                                             folder.File("errors.txt"), settings);
    ASSERT_TRUE(monitor->Started());
}

bool MonitorSession::WaitForPanel() {
    panel = client->WaitForWindow(kPanelName);
    if (panel == None) {
        return false;
    }
    // Mapped is not yet painted: the panel is there once what it shows holds still.
    return WaitUntil([&] {
        // Two shots 150 ms apart must be equal. The check for pixels is needed because two failed
        // captures are both empty and would pass as a panel holding still.
        const Screenshot first = PanelShot();
        std::this_thread::sleep_for(Milliseconds(150));
        return !first.pixels.empty() && first.pixels == PanelShot().pixels;
    });
}

bool MonitorSession::StartOnFreePort(const std::string& profileText,
                                     const std::string& workingDirectory) {
    port = FreePort();
    StartMonitor({std::to_string(port)}, profileText, workingDirectory);
    // A failed assertion in StartMonitor() only returns from that function, so whether the monitor
    // started is asked again here before waiting for its window.
    return monitor->Started() && WaitForPanel();
}

::testing::AssertionResult MonitorSession::EndsPromptlyOn(int signalNumber) {
    // Taken before the signal, to be compared with the log after the end.
    const std::string logged = Log();
    if (kill(monitor->Pid(), signalNumber) != 0) {
        return ::testing::AssertionFailure() << "signal " << signalNumber << " not sent";
    }
    const std::optional<int> code = monitor->WaitForExit(kPromptEnd);
    // A monitor still running gives an empty optional, which differs from 0 too, so a timeout and
    // a bad status both fail here.
    if (code != std::optional(0)) {
        return ::testing::AssertionFailure()
               << "signal " << signalNumber << ": "
               << (code ? "status " + std::to_string(*code) : std::string("not ended")) << "; "
               << Errors();
    }
    // What was logged before must still be the beginning of the log; entries added while ending
    // are fine.
    if (Log().compare(0, logged.size(), logged) != 0) {
        return ::testing::AssertionFailure() << "the log lost what it held:\n"
                                             << logged << "\nnow:\n"
                                             << Log();
    }
    return ::testing::AssertionSuccess();
}

int MonitorSession::FreePort() {
    return FreeUdpPort();
}

void MonitorSession::Send(const std::string& datagram, const char* from) const {
    const int sender = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_addr.s_addr = inet_addr(from);
    ASSERT_EQ(bind(sender, reinterpret_cast<const sockaddr*>(&local), sizeof local), 0);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(static_cast<std::uint16_t>(port));
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const ssize_t sent = sendto(sender, datagram.data(), datagram.size(), 0,
                                reinterpret_cast<const sockaddr*>(&to), sizeof to);
    // Closed before the assertion, which would otherwise return with the socket still open.
    close(sender);
    ASSERT_EQ(sent, static_cast<ssize_t>(datagram.size()));
}

std::string MonitorSession::Log() const {
    return ReadText(folder.File("Quorvel.Txt"));
}

std::size_t MonitorSession::SoundBytes() const {
    return ReadText(folder.File("sound.raw")).size();
}

long MonitorSession::ResidentKilobytes() const {
    std::istringstream status(ReadText("/proc/" + std::to_string(monitor->Pid()) + "/status"));
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0) {
            // Past the label, stol skips the blanks and stops at the unit: "VmRSS:   5120 kB"
            // gives 5120.
            return std::stol(line.substr(6));
        }
    }
    return 0;
}

Screenshot MonitorSession::PanelShot() const {
    // A capture that fails becomes a screenshot of no size and no pixels.
    return client->Capture(panel).value_or(Screenshot{});
}

// The window's size is asked for on every call, so the result fits the panel as it is now. At 2
// pixels a unit, field 2002 (95 across, 11 wide) runs from 190 to 212 pixels right of the client
// area's left edge.
PixelRect MonitorSession::Field(int id) const {
    const Geometry geometry = client->GeometryOf(panel);
    return DialogLayout::StatusPanel(geometry.width, geometry.height)
        .Item(kFieldUnits[id - kFirstField]);
}

// Looks at the field's exact rectangle, without the slack that ChangedOutside() allows.
bool MonitorSession::FieldChanged(const Screenshot& before, const Screenshot& after, int id) const {
    const PixelRect field = Field(id);
    for (int y = field.top; y < field.bottom; ++y) {
        for (int x = field.left; x < field.right; ++x) {
            if (before.At(x, y) != after.At(x, y)) {
                return true;
            }
        }
    }
    return false;
}

bool MonitorSession::ChangedOutside(const Screenshot& before, const Screenshot& after,
                                    const std::vector<int>& ids) const {
    // Worked out once before the scan, since each Field() call asks for the window's geometry.
    std::vector<PixelRect> fields;
    for (const int id : ids) {
        fields.push_back(Field(id));
    }
    for (int y = 0; y < before.height; ++y) {
        for (int x = 0; x < before.width; ++x) {
            if (before.At(x, y) == after.At(x, y)) {
                continue;
            }
            bool inField = false;
            for (const PixelRect& field : fields) {
                // Fields may overlap once widened by the slack; lying in one of them is enough.
                // With no ids given, any changed pixel counts as outside.
                inField = inField || Inside(field, x, y);
            }
            if (!inField) {
                return true;
            }
        }
    }
    return false;
}

bool MonitorSession::WaitForFieldChange(const Screenshot& before, int id, Milliseconds timeout) {
    // Each try takes a new shot and compares it with the same earlier one, so a change that came
    // before the call is noticed too.
    return WaitUntil([&] { return FieldChanged(before, PanelShot(), id); }, timeout);
}

bool MonitorSession::AnswerWithReturn(const std::string& caption) {
    // The helper is made anew for each call with the current panel, so WaitForPanel() has to have
    // found it first.
    return MonitorUser(*client, panel).AnswerWithReturn(caption);
}

void MonitorSession::ClickIn(Window window, int x, int y) {
    MonitorUser(*client, panel).ClickIn(window, x, y);
}

void MonitorSession::PressPanelButton(DialogUnits button) {
    MonitorUser(*client, panel).PressPanelButton(button);
}

}  // namespace e2e
