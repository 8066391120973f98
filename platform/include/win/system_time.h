// The platform clock: the tick count and the local date and time.
#pragma once

#include "win/base.h"

namespace win {

// ---- Time ----

struct SYSTEMTIME {
    WORD wYear;
    WORD wMonth;      // 1 = January
    WORD wDayOfWeek;  // 0 = Sunday
    WORD wDay;
    WORD wHour;
    WORD wMinute;
    WORD wSecond;
    WORD wMilliseconds;
};

// Milliseconds since the platform clock started; it wraps after about 49.7 days.
DWORD GetTickCount();
// The computer's local date and time, from the platform clock.
void GetLocalTime(SYSTEMTIME* time);

// "Www Mmm dd hh:mm:ss yyyy": English weekday and month abbreviations, the day of the month with a
// leading zero, separated by single blanks; 24 characters and a terminator.
constexpr UINT LOCAL_TIME_TEXT_SIZE = 25;
// Writes the text for time into text (at least LOCAL_TIME_TEXT_SIZE bytes); returns the length
// written, 0 (and nothing written) when size is too small.
UINT FormatLocalTimeText(const SYSTEMTIME* time, LPSTR text, UINT size);
// FormatLocalTimeText of GetLocalTime.
UINT GetLocalTimeText(LPSTR text, UINT size);

}  // namespace win
