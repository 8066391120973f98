/*
 * Renders the state of a StationModel as text in three layouts: a full status page, and two
 * datagrams that open with a kind letter, a sequence number and the time. Each builder fills a
 * fixed array of lines by index and hands it to Joined, so a line left unset comes out blank and
 * the index is the line's place in the text.
 */
#include "feed_datagrams.h"

#include <chrono>
#include <cmath>
#include <cstdarg>
#include <cstdio>

namespace quorvel::feed {

namespace {

constexpr int kPageLines = 25;
constexpr std::size_t kStatusWidth = 70;  // the control system pads its status lines

[[gnu::format(printf, 1, 2)]] std::string Format(const char* format, ...) {
    char text[128];
    va_list values;
    va_start(values, format);
    // Text beyond 127 characters is cut off.
    std::vsnprintf(text, sizeof text, format, values);
    va_end(values);
    return text;
}

// The header of kinds 'T' and 'D': the kind and three characters of the sender's own, here a
// sequence number, glued to the weekday.
std::string DateAndTimeLine(char kind, const StationModel& station, int sequence) {
    // Three digits, wrapping at 1000: kind 'T' with sequence 1007 starts "T007".
    return Format("%c%03d", kind, sequence % 1000) + DateText(station.Date()) + " " +
           TimeText(station.SecondOfDay());
}

// A longer line is kept whole, not cut.
std::string Padded(const std::string& line) {
    return line.size() < kStatusWidth ? line + std::string(kStatusWidth - line.size(), ' ') : line;
}

std::string Joined(const std::string (&lines)[kPageLines], int count) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        text += lines[i];
        // Newlines stand between lines only; the last has none.
        if (i + 1 < count) {
            text += '\n';
        }
    }
    return text;
}

long Rounded(double value) {
    return std::lround(value);
}

}  // namespace

std::string DateText(const StationDate& date) {
    using namespace std::chrono;
    static const char* const kWeekdays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* const kMonths[] = {"Jan", "Feb", "Mar",  "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sept", "Oct", "Nov", "Dec"};
    // The weekday is worked out from the date; c_encoding() counts from Sunday = 0, as kWeekdays
    // does. The month has to be 1 to 12, for it indexes kMonths.
    const weekday day{sys_days{year{date.year} / month{static_cast<unsigned>(date.month)} /
                               std::chrono::day{static_cast<unsigned>(date.day)}}};
    return Format("%s %02d.%s.%d", kWeekdays[day.c_encoding()], date.day, kMonths[date.month - 1],
                  date.year);
}

std::string TimeText(int secondOfDay) {
    // For example, 45296 gives 12:34:56.
    return Format("%02d:%02d:%02d", secondOfDay / 3600, secondOfDay / 60 % 60, secondOfDay % 60);
}

std::string StatusPage(const StationModel& station) {
    std::string lines[kPageLines];
    lines[0] = "A        VAREX  -  Beam Status";
    lines[1] = "==============================================================";
    lines[3] = DateText(station.Date()) + " " + TimeText(station.SecondOfDay());
    // The literal is split after \xB0 because the hex escape would take the C in as another digit.
    lines[5] = Format(
        "Outside temperature: %ld\xB0"
        "C",
        Rounded(station.OutsideTemperature()));
    lines[7] = Format("Total power: %.1f MVA", station.TotalPower());
    lines[9] = Format("Inj1: %d uA   IP2: %d uA   NA: %d uA", station.Current(0),
                      station.Current(2), station.Current(4));
    lines[11] = Format("Inj2: %d uA   Targets: %d uA", station.Current(1), station.Current(3));
    for (int line = 1; line <= 6; ++line) {
        lines[12 + line] = Padded(station.StatusLine(line));
    }
    lines[20] = Padded(station.StatusLine(7));
    return Joined(lines, kPageLines);
}

std::string StatusText(const StationModel& station, int sequence) {
    std::string lines[kPageLines];
    lines[0] = DateAndTimeLine('T', station, sequence);
    for (int line = 1; line <= kStatusLines; ++line) {
        lines[line] = Padded(station.StatusLine(line));
    }
    // One more than the status lines, for the header at index 0.
    return Joined(lines, 1 + kStatusLines);
}

std::string DataDatagram(const StationModel& station, int sequence) {
    std::string lines[kPageLines];
    lines[0] = DateAndTimeLine('D', station, sequence);
    // Inj2, IP2, NA, Targets M+E, Inj1: the order of the control system's data page.
    const int channelOfLine[] = {1, 2, 4, 3, 0};
    const char* const names[] = {"Inj1", "Inj2", "IP2", "HE", "NA"};
    for (int line = 1; line <= kChannels; ++line) {
        const int channel = channelOfLine[line - 1];
        lines[line] = Format("%s current = %d uA", names[channel], station.Current(channel));
    }
    lines[6] = Format(
        "Outside temperature = %ld \xB0"
        "C",
        Rounded(station.OutsideTemperature()));
    lines[7] = Format("Total power = %.1f MVA", station.TotalPower());
    return Joined(lines, 8);
}

}  // namespace quorvel::feed
