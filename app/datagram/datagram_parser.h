// Turns one status datagram into panel texts, the stored date, time and beam currents, and, for
// status texts, log entries for the lines that changed.
//
// Kind 'A' is a full 25-line status page, kind 'T' the date and time with the seven status lines,
// kind 'D' the date and time with one measured value per line. Any other datagram is ignored.
#pragma once

#include "datagram/datagram_lines.h"
#include "datagram/datagram_words.h"
#include "datagram/status_panel.h"
#include "log/message_log.h"
#include "station/station_state.h"

namespace quorvel {

class DatagramParser {
  public:
    DatagramParser(StationState& state, StatusPanel& panel, MessageLog& log);

    // text: the zero-terminated datagram.
    void ParseDatagram(const char* text);

  private:
    void ParseStatusPage(const DatagramLines& lines);
    void ParseStatusText(const DatagramLines& lines);
    void ParseData(const DatagramLines& lines);

    // Date and time from the first three words of line. A header of four characters (the kind and
    // three more) starts the first word of kinds 'T' and 'D' and is dropped.
    void ReadDateAndTime(const char* line, bool dropHeader);
    void ShowDateAndTime();
    void UpdateCurrentFields(const char (&current)[kBeamChannelCount][kValueWordSize]);
    void LogChangedStatusLines(const DatagramLines& lines);

    // To set is to write unconditionally; to update is to write only a changed text, so that
    // unchanged fields do not flicker.
    void SetField(PanelField field, const char* text);
    void UpdateField(PanelField field, const char* text);

    StationState& state;
    StatusPanel& panel;
    MessageLog& log;
};

}  // namespace quorvel
