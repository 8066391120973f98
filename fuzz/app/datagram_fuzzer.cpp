// Any bytes a sender may put in a datagram, through the parser, with what must hold afterwards:
// every stored text ends inside its field, the currents change only as the value words say, and
// only status texts reach the log.
#include <sys/stat.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "datagram/datagram_parser.h"
#include "display/headless_display.h"
#include "recorded_panel.h"
#include "temp_folder.h"

namespace {

using namespace quorvel;

void Check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

template <std::size_t Size>
bool EndsInsideField(const char (&field)[Size]) {
    return std::memchr(field, '\0', Size) != nullptr;
}

// The number a panel field's word begins with, read independently of the parser.
bool LeadingNumber(const std::string& word, std::int32_t& value) {
    if (word.empty() || word[0] == ' ' || (word[0] >= '\t' && word[0] <= '\r')) {
        return false;  // a word never starts with white space; strtoll would skip it
    }
    char* end = nullptr;
    errno = 0;
    const long long parsed = std::strtoll(word.c_str(), &end, 10);
    if (end == word.c_str()) {
        return false;
    }
    value = parsed > INT32_MAX   ? INT32_MAX
            : parsed < INT32_MIN ? INT32_MIN
                                 : static_cast<std::int32_t>(parsed);
    return true;
}

// Status texts append to the log run after run; it is started afresh now and then.
constexpr long kLogLimit = 1 << 20;

long LogSize(const MessageLog& log) {
    struct stat status {};
    return stat(log.Path().c_str(), &status) == 0 ? static_cast<long>(status.st_size) : -1;
}

constexpr PanelField kFieldOfChannel[kBeamChannelCount] = {
    kPanelInj1Current, kPanelInj2Current, kPanelIP2Current, kPanelTargetsCurrent, kPanelNACurrent};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static testing::TempFolder folder;
    static MessageLog log(folder.File("Quorvel.Txt"));

    char received[kDatagramMaxBytes + 1];
    const std::size_t length = size < kDatagramMaxBytes ? size : kDatagramMaxBytes;
    std::memcpy(received, data, length);
    received[length] = '\0';

    StationState state;
    state.Reset();
    for (std::int32_t channel = 0; channel < kBeamChannelCount; ++channel) {
        state.beamCurrent[channel] = 1000 + channel;
    }
    const StationState before = state;
    testing::RecordedPanel panel;
    if (LogSize(log) > kLogLimit) {
        log.CreateLog();
    }
    const long logBefore = LogSize(log);
    win::display::Headless().ForgetBells();

    DatagramParser parser(state, panel, log);
    parser.ParseDatagram(received);

    Check(EndsInsideField(state.dateText) && EndsInsideField(state.timeText));
    for (const auto& line : state.lastMessage) {
        Check(EndsInsideField(line));
    }
    for (int field = kPanelDate; field <= kPanelTemperatureUnit; ++field) {
        Check(panel.Text(static_cast<PanelField>(field)).size() < kPanelFieldTextSize);
    }

    const char kind = received[0];
    const bool carriesValues = kind == 'A' || kind == 'D';
    for (int channel = 0; channel < kBeamChannelCount; ++channel) {
        if (state.beamCurrent[channel] == before.beamCurrent[channel]) {
            continue;
        }
        std::int32_t shown = 0;
        Check(carriesValues);
        Check(LeadingNumber(panel.Text(kFieldOfChannel[channel]), shown));
        Check(shown == state.beamCurrent[channel]);
    }
    if (kind != 'T') {
        Check(LogSize(log) == logBefore);
        Check(std::memcmp(state.lastMessage, before.lastMessage, sizeof state.lastMessage) == 0);
    }
    if (!carriesValues && kind != 'T') {
        Check(panel.Writes().empty());
    }
    return 0;
}
