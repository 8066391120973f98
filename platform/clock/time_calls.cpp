// The platform's time calls, all read from the platform clock.
#include <cstdio>

#include "clock/clock.h"
#include "win/user.h"

namespace win {

namespace {

// Indexed by wDayOfWeek, which counts from Sunday as 0.
const char* const kWeekdays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                               "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

}  // namespace

DWORD GetTickCount() {
    // Keeps the low 32 bits, so the count starts again at 0 after 4294967296 ms, about 49.7 days.
    // Differences taken in DWORD arithmetic stay right across the wrap.
    return static_cast<DWORD>(clock::CurrentClock().Now() & 0xFFFFFFFFu);
}

void GetLocalTime(SYSTEMTIME* time) {
    if (time == nullptr) {
        return;
    }
    const clock::LocalDateTime local = clock::CurrentClock().LocalNow();
    time->wYear = static_cast<WORD>(local.year);
    time->wMonth = static_cast<WORD>(local.month);
    time->wDayOfWeek = static_cast<WORD>(local.weekday);
    time->wDay = static_cast<WORD>(local.day);
    time->wHour = static_cast<WORD>(local.hour);
    time->wMinute = static_cast<WORD>(local.minute);
    time->wSecond = static_cast<WORD>(local.second);
    time->wMilliseconds = static_cast<WORD>(local.millisecond);
}

UINT FormatLocalTimeText(const SYSTEMTIME* time, LPSTR text, UINT size) {
    // A buffer shorter than LOCAL_TIME_TEXT_SIZE is refused with 0 and left untouched, so no cut
    // text is handed out.
    if (time == nullptr || text == nullptr || size < LOCAL_TIME_TEXT_SIZE) {
        return 0;
    }
    // Fields out of their range are clamped so the text keeps its fixed layout.
    const unsigned weekday = time->wDayOfWeek % 7u;
    // wMonth counts from 1 and the table from 0: 12 picks index 11, while 0 or 13 falls back to
    // index 0, "Jan".
    const unsigned month = time->wMonth >= 1 && time->wMonth <= 12 ? time->wMonth - 1u : 0u;
    const int written =
        std::snprintf(text, size, "%s %s %02u %02u:%02u:%02u %04u", kWeekdays[weekday],
                      kMonths[month], time->wDay % 100u, time->wHour % 100u, time->wMinute % 100u,
                      time->wSecond % 100u, time->wYear % 10000u);
    // The count leaves out the terminator; a negative result, an snprintf error, becomes 0.
    return written > 0 ? static_cast<UINT>(written) : 0;
}

UINT GetLocalTimeText(LPSTR text, UINT size) {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    return FormatLocalTimeText(&now, text, size);
}

}  // namespace win
