/*
 * Derives local time from the tick count and a fixed offset in seconds. SetLocalTime turns a date
 * into seconds and subtracts the ticks already passed; LocalNow adds them back and splits the sum
 * into date and time of day. Both go through day counts from 1970-01-01, which are negative before
 * it, so the divisions have to round down.
 */
#include "clock/manual_clock.h"

namespace win::clock {

namespace {

constexpr std::int64_t kSecondsPerDay = 86400;

// Days from 1970-01-01 to the given civil date, for any year of the Gregorian calendar.
std::int64_t DaysFromCivil(int year, int month, int day) {
    // Years are counted from March, which puts the leap day at the year's end; January and
    // February belong to the year before.
    const int y = month <= 2 ? year - 1 : year;
    // The calendar repeats every 400 years, or 146097 days. Subtracting 399 rounds negative years
    // down: -1 gives era -1, not 0.
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yearOfEra = y - era * 400;
    const int monthFromMarch = month > 2 ? month - 3 : month + 9;
    // Gives the days before a month counted from March: April (1) is 155 / 5 = 31, May (2) is 308
    // / 5 = 61.
    const int dayOfYear = (153 * monthFromMarch + 2) / 5 + day - 1;
    const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // 719468 is the number of days from 0000-03-01 to 1970-01-01.
    return static_cast<std::int64_t>(era) * 146097 + dayOfEra - 719468;
}

// The civil date of a day count from 1970-01-01 (the inverse of DaysFromCivil).
void CivilFromDays(std::int64_t days, int& year, int& month, int& day) {
    days += 719468;
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const auto dayOfEra = static_cast<int>(days - era * 146097);
    // Leap days are taken out before dividing by 365. Day 1460, the first leap day of the era,
    // gives 1459 / 365 = 3 and so stays in year 3.
    const int yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const int monthFromMarch = (5 * dayOfYear + 2) / 153;
    day = dayOfYear - (153 * monthFromMarch + 2) / 5 + 1;
    month = monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9;
    year = static_cast<int>(yearOfEra + era * 400) + (month <= 2 ? 1 : 0);
}

std::int64_t FloorDivide(std::int64_t value, std::int64_t divisor) {
    // One second before 1970 is day -1: -((1 + 86399) / 86400) = -1, where plain division would
    // give 0.
    return value >= 0 ? value / divisor : -((-value + divisor - 1) / divisor);
}

}  // namespace

ManualClock::ManualClock(int year, int month, int day, int hour, int minute, int second) {
    SetLocalTime(year, month, day, hour, minute, second);
}

LocalDateTime ManualClock::LocalNow() const {
    const std::int64_t seconds = localSecondsAtZero + static_cast<std::int64_t>(now / 1000);
    const std::int64_t days = FloorDivide(seconds, kSecondsPerDay);
    // As days is rounded down, this stays within 0 to 86399 for earlier dates too.
    const std::int64_t secondOfDay = seconds - days * kSecondsPerDay;
    LocalDateTime local{};
    CivilFromDays(days, local.year, local.month, local.day);
    // 1970-01-01 was a Thursday.
    local.weekday = static_cast<int>(((days % 7) + 11) % 7);
    local.hour = static_cast<int>(secondOfDay / 3600);
    local.minute = static_cast<int>(secondOfDay / 60 % 60);
    local.second = static_cast<int>(secondOfDay % 60);
    // Taken from the ticks alone: a time set at tick 1500 shows 500 milliseconds at once.
    local.millisecond = static_cast<int>(now % 1000);
    return local;
}

int ManualClock::PollTimeout(std::optional<std::uint64_t>) const {
    return -1;
}

void ManualClock::AdvanceTo(std::uint64_t time) {
    if (time > now) {
        now = time;
    }
}

void ManualClock::SetLocalTime(int year, int month, int day, int hour, int minute, int second) {
    const std::int64_t seconds =
        DaysFromCivil(year, month, day) * kSecondsPerDay + hour * 3600 + minute * 60 + second;
    // At tick 5000 this subtracts 5, which LocalNow adds back to show exactly the time given.
    localSecondsAtZero = seconds - static_cast<std::int64_t>(now / 1000);
}

}  // namespace win::clock
