// The status dialog's heartbeat without its windows: what one timer tick does with the datagram it
// received, or, in the unconnected mode, with the computer's clock and the demonstration values,
// and the clock and history step that follows. It owns the station's state, its history and the
// message log, and drives the parser and the unconnected feed over them.
#pragma once

#include <string>

#include "datagram/datagram_parser.h"
#include "datagram/status_panel.h"
#include "history/history_observer.h"
#include "history/station_history.h"
#include "log/message_log.h"
#include "station/station_state.h"
#include "status/unconnected_feed.h"

namespace quorvel {

class StatusHeartbeat {
  public:
    explicit StatusHeartbeat(StatusPanel& panel, std::string logPath = MessageLog::kDefaultPath);

    StatusHeartbeat(const StatusHeartbeat&) = delete;
    StatusHeartbeat& operator=(const StatusHeartbeat&) = delete;

    // Texts, currents, last status lines, history, counters and clock as at start.
    void Reset();
    // Starts the log afresh for this run.
    void CreateLog();

    // One tick. datagram is the text received, terminated, or null when none came; without one a
    // connected monitor only lets the clock look again, an unconnected one feeds itself. Then
    // the history takes the seconds that passed, and the meters are handed the currents.
    void Tick(const char* datagram, bool connected, HistoryObserver& observer);

    const StationState& State() const { return state; }
    const StationHistory& History() const { return history; }
    const MessageLog& Log() const { return log; }

  private:
    StationState state;
    StationHistory history;
    MessageLog log;
    DatagramParser parser;
    UnconnectedFeed feed;
};

}  // namespace quorvel
