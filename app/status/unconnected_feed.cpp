/*
 * Makes up the station's currents and clock texts on each tick, then shows and logs them. Feed
 * sets the currents and the date and time texts first, because the panel fields and the log
 * entries that follow are written from those texts. The previous tick's second decides when the
 * currents drop to 0 and when the last status line changes.
 */
#include "status/unconnected_feed.h"

#include <initializer_list>

#include "datagram/datagram_words.h"
#include "station/fixed_text.h"

namespace quorvel {

UnconnectedFeed::UnconnectedFeed(StationState& station, StatusPanel& statusPanel,
                                 MessageLog& messageLog)
    : state(station), panel(statusPanel), log(messageLog) {}

void UnconnectedFeed::Feed(std::int32_t previousSecond, const char* localTime) {
    const bool beamOff = previousSecond % 10 == 0;
    for (int channel = 0; channel < kBeamChannelCount; ++channel) {
        state.beamCurrent[channel] = beamOff ? 0 : kDemonstrationCurrents[channel];
    }
    TakeLocalTime(localTime);
    panel.WriteField(kPanelDate, state.dateText);
    panel.WriteField(kPanelTime, state.timeText);

    const PanelField lastLine = StatusLineField(kStatusLineCount);
    // At second 20 both blocks run, the blank first, so the notice is what remains; at 25 only
    // this one runs and clears it.
    if (previousSecond % 5 == 0) {
        log.WriteLineEntry(state.dateText, state.timeText, "");
        panel.WriteField(lastLine, "");
    }
    if (previousSecond % 10 == 0) {
        log.WriteLineEntry(state.dateText, state.timeText, kNotConnected);
        panel.WriteField(lastLine, kNotConnected);
    }
}

// "Mon Oct 25 12:00:10 1995" gives the time "12:00:10" and the date "Mon 25.Oct.1995".
void UnconnectedFeed::TakeLocalTime(const char* localTime) {
    char weekday[kWordSize];
    char month[kWordSize];
    char day[kWordSize];
    char time[kWordSize];
    char year[kWordSize];
    WordReader words(localTime);
    words.Read(weekday);
    words.Read(month);
    words.Read(day);
    words.Read(time);
    words.Read(year);
    CopyText(state.timeText, time);
    // Replaces the old date; the loop then appends the remaining parts to it.
    CopyText(state.dateText, weekday);
    for (const char* part : std::initializer_list<const char*>{" ", day, ".", month, ".", year}) {
        AppendText(state.dateText, part);
    }
}

}  // namespace quorvel
