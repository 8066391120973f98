/*
 * Each tick goes to the parser if a datagram came, or to the feed if there is no connection; both
 * work on the same state, panel and log. Connected but without a datagram, neither runs.
 */
#include "status/status_heartbeat.h"

#include <utility>

#include "win/user.h"

namespace quorvel {

StatusHeartbeat::StatusHeartbeat(StatusPanel& panel, std::string logPath)
    : log(std::move(logPath)), parser(state, panel, log), feed(state, panel, log) {
    Reset();
}

void StatusHeartbeat::Reset() {
    state.Reset();
    history.Reset();
}

void StatusHeartbeat::CreateLog() {
    log.CreateLog();
}

void StatusHeartbeat::Tick(const char* datagram, bool connected, HistoryObserver& observer) {
    if (datagram != nullptr) {
        parser.ParseDatagram(datagram);
    } else if (!connected) {
        // The notices are timed by the second the clock reached at the previous tick.
        char localTime[win::LOCAL_TIME_TEXT_SIZE];
        win::GetLocalTimeText(localTime, sizeof localTime);
        feed.Feed(history.Clock().secondOfDay, localTime);
    }
    // Comes last and on every tick, so the history sees what this tick's datagram or feed left in
    // the state.
    history.Tick(state.timeText, state.beamCurrent, observer);
}

}  // namespace quorvel
