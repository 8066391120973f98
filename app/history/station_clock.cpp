#include "history/station_clock.h"

namespace quorvel {

namespace {

bool IsSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The two characters at text[0] and text[1] as a decimal number; a pair cut short by the end of the
// text reads only what is there.
std::int32_t ReadPair(const char* text) {
    const char* const end = text + 2;
    const char* c = text;
    while (c < end && *c != '\0' && IsSpace(*c)) {
        ++c;
    }
    const bool negative = c < end && *c == '-';
    if (c < end && (*c == '-' || *c == '+')) {
        ++c;
    }
    std::int32_t value = 0;
    for (; c < end && IsDigit(*c); ++c) {
        value = value * 10 + (*c - '0');
    }
    return negative ? -value : value;
}

// Where a field of the time text starts, or null when the text ends before it.
const char* PairAt(const char (&timeText)[kShortTextSize], int position) {
    for (int i = 0; i < position; ++i) {
        if (timeText[i] == '\0') {
            return nullptr;
        }
    }
    return timeText + position;
}

std::int32_t ReadField(const char (&timeText)[kShortTextSize], int position) {
    const char* pair = PairAt(timeText, position);
    return pair != nullptr ? ReadPair(pair) : 0;
}

}  // namespace

void StationClock::Reset() {
    secondOfDay = 0;
    lastSecondOfDay = -1;
}

void StationClock::ComputeSecondOfDay(const char (&timeText)[kShortTextSize]) {
    secondOfDay =
        3600 * ReadField(timeText, 0) + 60 * ReadField(timeText, 3) + ReadField(timeText, 6);
}

std::int32_t StationClock::TakeTickSteps() {
    const std::int32_t steps = lastSecondOfDay == -1 ? 1 : secondOfDay - lastSecondOfDay;
    lastSecondOfDay = secondOfDay == kLastSecondOfDay ? -1 : secondOfDay;
    return steps > 0 ? steps : 0;
}

}  // namespace quorvel
