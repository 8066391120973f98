#include "datagram/datagram_parser.h"

#include <cstring>

#include "datagram/datagram_words.h"
#include "station/fixed_text.h"

namespace quorvel {

namespace {

constexpr int kHeaderLength = 4;

// Lines of a full status page.
constexpr int kPageDateLine = 3;
constexpr int kPageTemperatureLine = 5;
constexpr int kPageCurrentsLine = 9;       // Inj1, IP2 and NA as words 2, 5 and 8
constexpr int kPageMoreCurrentsLine = 11;  // Inj2 and Targets M+E as words 2 and 5
constexpr int kPageFirstStatusLine = 13;   // status lines 1 to 6 are lines 13 to 18
constexpr int kPageLastStatusLine = 20;    // status line 7

// Lines of a data datagram: name, two more words, the value, the unit.
constexpr BeamChannel kDataChannelOfLine[] = {kInj2, kIP2, kNA, kTargetsME, kInj1};  // lines 1-5
constexpr int kDataTemperatureLine = 6;
constexpr int kDataPowerLine = 7;

// The channel whose current each of the fields 2004 to 2008 shows, in field order.
constexpr BeamChannel kChannelOfCurrentField[kBeamChannelCount] = {kInj1, kIP2, kNA, kInj2,
                                                                   kTargetsME};

// A kind 'A' temperature word ends in its unit (a degree sign and 'C'), which the panel shows in
// a field of its own. A word too short to hold the whole unit loses what it has of it.
void StripTemperatureUnit(char (&word)[kValueWordSize]) {
    std::size_t length = std::strlen(word);
    if (length > 0 && word[length - 1] == 'C') {
        length = length >= 2 ? length - 2 : 0;
        word[length] = '\0';
    }
}

void ReadDataValue(const char* line, char (&value)[kValueWordSize]) {
    WordReader words(line);
    words.Skip(3);
    words.Read(value);
}

// A byte at a time: the field's text was copied out just now, and a vector compare (strcmp)
// would wait for those stores to land, costing a parse more than all of these loops.
bool SameText(const char* a, const char* b) {
    for (; *a != '\0' && *a == *b; ++a, ++b) {
    }
    return *a == *b;
}

}  // namespace

DatagramParser::DatagramParser(StationState& station, StatusPanel& statusPanel,
                               MessageLog& messageLog)
    : state(station), panel(statusPanel), log(messageLog) {}

void DatagramParser::ParseDatagram(const char* text) {
    const DatagramLines lines(text);
    switch (lines.Kind()) {
        case 'A':
            ParseStatusPage(lines);
            break;
        case 'T':
            ParseStatusText(lines);
            break;
        case 'D':
            ParseData(lines);
            break;
        default:
            break;
    }
}

void DatagramParser::ParseStatusPage(const DatagramLines& lines) {
    ReadDateAndTime(lines.Line(kPageDateLine), false);

    char temperature[kValueWordSize];
    WordReader temperatureWords(lines.Line(kPageTemperatureLine));
    temperatureWords.Skip(2);
    temperatureWords.Read(temperature);
    StripTemperatureUnit(temperature);

    // Each current is preceded by its name and followed by its unit.
    char current[kBeamChannelCount][kValueWordSize];
    WordReader currentWords(lines.Line(kPageCurrentsLine));
    for (const BeamChannel channel : {kInj1, kIP2, kNA}) {
        currentWords.Skip();
        currentWords.Read(current[channel]);
        currentWords.Skip();
    }
    WordReader moreCurrentWords(lines.Line(kPageMoreCurrentsLine));
    for (const BeamChannel channel : {kInj2, kTargetsME}) {
        moreCurrentWords.Skip();
        moreCurrentWords.Read(current[channel]);
        moreCurrentWords.Skip();
    }

    ShowDateAndTime();
    UpdateField(kPanelOutsideTemperature, temperature);
    UpdateCurrentFields(current);
    for (int channel = 0; channel < kBeamChannelCount; ++channel) {
        ConvertValueWord(current[channel], state.beamCurrent[channel]);
    }

    for (int line = 1; line <= kGroupLineCount; ++line) {
        UpdateField(StatusLineField(line), lines.Line(kPageFirstStatusLine + line - 1));
    }
    UpdateField(StatusLineField(kStatusLineCount), lines.Line(kPageLastStatusLine));
}

void DatagramParser::ParseStatusText(const DatagramLines& lines) {
    ReadDateAndTime(lines.Line(0), true);
    ShowDateAndTime();
    for (int line = 1; line <= kStatusLineCount; ++line) {
        UpdateField(StatusLineField(line), lines.Line(line));
    }
    LogChangedStatusLines(lines);
    for (int line = 1; line <= kStatusLineCount; ++line) {
        CopyText(state.lastMessage[line - 1], lines.Line(line));
    }
}

void DatagramParser::LogChangedStatusLines(const DatagramLines& lines) {
    char group[kGroupLineCount][kLineSize];
    bool groupChanged = false;
    for (int line = 1; line <= kGroupLineCount; ++line) {
        groupChanged |= std::strcmp(lines.Line(line), state.lastMessage[line - 1]) != 0;
        CopyText(group[line - 1], lines.Line(line));
    }
    if (groupChanged) {
        log.WriteGroupEntry(state.dateText, state.timeText, group);
    }
    const char* lastLine = lines.Line(kStatusLineCount);
    if (std::strcmp(lastLine, state.lastMessage[kStatusLineCount - 1]) != 0) {
        log.WriteLineEntry(state.dateText, state.timeText, lastLine);
    }
}

void DatagramParser::ParseData(const DatagramLines& lines) {
    ReadDateAndTime(lines.Line(0), true);

    char current[kBeamChannelCount][kValueWordSize];
    for (int line = 1; line <= kBeamChannelCount; ++line) {
        const BeamChannel channel = kDataChannelOfLine[line - 1];
        ReadDataValue(lines.Line(line), current[channel]);
        ConvertValueWord(current[channel], state.beamCurrent[channel]);
    }
    char temperature[kValueWordSize];
    char power[kValueWordSize];
    ReadDataValue(lines.Line(kDataTemperatureLine), temperature);
    ReadDataValue(lines.Line(kDataPowerLine), power);

    ShowDateAndTime();
    UpdateField(kPanelOutsideTemperature, temperature);
    UpdateField(kPanelTotalPower, power);
    UpdateCurrentFields(current);
}

void DatagramParser::ReadDateAndTime(const char* line, bool dropHeader) {
    char weekday[kWordSize];
    char date[kWordSize];
    char time[kWordSize];
    WordReader words(line);
    const std::size_t weekdayLength = words.Read(weekday);
    const std::size_t dateLength = words.Read(date);
    const std::size_t timeLength = words.Read(time);
    CopyChars(state.timeText, time, timeLength);

    // The date text is the weekday (less the header), a blank and the date, as far as it holds.
    const std::size_t dropped = !dropHeader                     ? 0
                                : weekdayLength > kHeaderLength ? kHeaderLength
                                                                : weekdayLength;
    char dateText[2 * kWordSize];
    const std::size_t kept = weekdayLength - dropped;
    std::memcpy(dateText, weekday + dropped, kept);
    dateText[kept] = ' ';
    std::memcpy(dateText + kept + 1, date, dateLength);
    CopyChars(state.dateText, dateText, kept + 1 + dateLength);
}

void DatagramParser::UpdateCurrentFields(const char (&current)[kBeamChannelCount][kValueWordSize]) {
    for (int field = 0; field < kBeamChannelCount; ++field) {
        UpdateField(static_cast<PanelField>(kPanelInj1Current + field),
                    current[kChannelOfCurrentField[field]]);
    }
}

void DatagramParser::ShowDateAndTime() {
    UpdateField(kPanelDate, state.dateText);
    SetField(kPanelTime, state.timeText);
}

void DatagramParser::SetField(PanelField field, const char* text) {
    panel.WriteField(field, text);
}

void DatagramParser::UpdateField(PanelField field, const char* text) {
    char present[kPanelFieldTextSize];
    panel.ReadField(field, present, sizeof present);
    if (!SameText(present, text)) {
        panel.WriteField(field, text);
    }
}

}  // namespace quorvel
