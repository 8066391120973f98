/*
 * Simulates the station in steps of one second. Advance repeats the step, which moves the clock,
 * then each beam, then the weather and power, and last the status lines. All chance comes from one
 * generator seeded at construction, so the same seed and steps repeat a run, and adding or
 * reordering a draw changes everything after it. Status changes gather in one flag until
 * TakeStatusChange reads and clears it.
 */
#include "station_model.h"

#include <cmath>

namespace quorvel::feed {

namespace {

constexpr std::int32_t kNominal[kChannels] = {100, 1500, 98, 1450, 20};
// Standard deviation of the measuring noise for each channel, in the order and unit of kNominal.
constexpr double kNoise[kChannels] = {1.5, 12.0, 1.5, 10.0, 0.6};
constexpr double kTripsPerSecond = 1.0 / 900;  // a trip every quarter of an hour per beamline

// What the operators write on the panel: a label line and a note line per machine, then a
// general line. German and English, in Windows-1252 as the control system sends them.
const char* const kInjector1[] = {"Injektor 1 : Strahl auf Target M", "Injektor 1 : beam on",
                                  "Injektor 1 : Strahl aus, Quelle wird gewechselt",
                                  "Injektor 1 : Tuning"};
// A hex escape takes in every hex digit that follows it, so the letter after one must not be 0 to
// 9 or a to f, or the literal has to be split there.
const char* const kInjector2[] = {"Injektor 2 : Strahl an", "Injektor 2 : tuning",
                                  "Injektor 2 : St\xF6rung HF, Operateur informiert",
                                  "Injektor 2 : beam off for maintenance"};
const char* const kRing[] = {"Ring : Strahl gespeichert", "Ring : stored beam 1.8 mA",
                             "Ring : Strahlabbruch, Wiederanlauf l\xE4uft",
                             "Ring : ramping to 590 MeV"};
// Three of the seven entries are empty, so a drawn note is blank with a chance of 3 in 7.
const char* const kNotes[] = {"",
                              "",
                              "",
                              "Vakuum Sektor 3 erh\xF6ht",
                              "shift change at 15:00",
                              "Messung Strahlprofil",
                              "beam dump test"};
const char* const kGeneral[] = {"", "Schichtleiter: B. Meier", "Operator call: ext. 2741",
                                "Physics shift: high intensity run", "Bitte Strahlzeit eintragen"};

template <std::size_t N>
const char* Pick(std::mt19937& random, const char* const (&texts)[N]) {
    // The distribution includes both ends, hence N - 1; N comes from the array, so texts can be
    // added freely.
    return texts[std::uniform_int_distribution<std::size_t>(0, N - 1)(random)];
}

bool IsLeapYear(int year) {
    // 1996 and 2000 are leap years, 1900 is not.
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month) {
    constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

}  // namespace

StationModel::StationModel(std::uint32_t seed, int startSecond, StationDate startDate)
    : random(seed), secondOfDay(startSecond), date(startDate) {
    for (int channel = 0; channel < kChannels; ++channel) {
        current[channel] = kNominal[channel];
    }
    const char* const initial[kStatusLines] = {kInjector1[0], kNotes[0], kInjector2[0], kNotes[0],
                                               kRing[0],      kNotes[0], kGeneral[1]};
    for (int line = 0; line < kStatusLines; ++line) {
        status[line] = initial[line];
    }
}

// Each second is played out because trips and status changes are drawn per second; zero or less
// does nothing.
void StationModel::Advance(int seconds) {
    for (int i = 0; i < seconds; ++i) {
        AdvanceOneSecond();
    }
}

bool StationModel::TakeStatusChange() {
    const bool changed = statusChanged;
    statusChanged = false;
    return changed;
}

// The beams must step before the power, which is computed from their new currents. The temperature
// swings between -7 at 02:00 and +1 at 14:00.
void StationModel::AdvanceOneSecond() {
    if (++secondOfDay == 86400) {
        secondOfDay = 0;
        NextDay();
    }
    for (int channel = 0; channel < kChannels; ++channel) {
        StepBeam(channel);
    }
    // The weather follows the time of day; the power follows the beams.
    temperature = -3.0 + 4.0 * std::sin((secondOfDay - 28800) * 2 * M_PI / 86400);
    // With both currents at nominal, 8.0 + 0.0026 * (1500 + 1450) = 15.67, plus a little noise.
    power = 8.0 + 0.0026 * (current[1] + current[3]) + std::normal_distribution(0.0, 0.05)(random);
    StepStatus();
}

void StationModel::StepBeam(int channel) {
    if (tripSeconds[channel] > 0) {
        // A drawn length of 3 gives three seconds at zero, the second of the trip included, then
        // one at half the nominal current; for channel 1 that is 750, and the pull below continues
        // from there.
        current[channel] = --tripSeconds[channel] > 0 ? 0 : kNominal[channel] / 2;
        return;
    }
    if (std::bernoulli_distribution(kTripsPerSecond)(random)) {
        tripSeconds[channel] = std::uniform_int_distribution(3, 40)(random);
        current[channel] = 0;
        return;
    }
    // Back towards the nominal current after a trip, with the noise of the measurement.
    const double pulled = current[channel] + 0.3 * (kNominal[channel] - current[channel]);
    const double noisy = pulled + std::normal_distribution(0.0, kNoise[channel])(random);
    // Never below 1, so a current of 0 appears only during a trip.
    current[channel] = static_cast<std::int32_t>(std::lround(std::fmax(noisy, 1.0)));
}

void StationModel::StepStatus() {
    // On average one draw every two minutes.
    if (!std::bernoulli_distribution(1.0 / 120)(random)) {
        return;
    }
    const int line = std::uniform_int_distribution(1, kStatusLines)(random);
    const char* text = line == 1   ? Pick(random, kInjector1)
                       : line == 3 ? Pick(random, kInjector2)
                       : line == 5 ? Pick(random, kRing)
                       : line == 7 ? Pick(random, kGeneral)
                                   : Pick(random, kNotes);
    // Compares the text itself, so drawing the line already shown does not count as a change.
    if (status[line - 1] != text) {
        status[line - 1] = text;
        statusChanged = true;
    }
}

// Carries the day into the month and the month into the year: 31.12.1995 becomes 1.1.1996.
void StationModel::NextDay() {
    if (++date.day > DaysInMonth(date.year, date.month)) {
        date.day = 1;
        if (++date.month > 12) {
            date.month = 1;
            ++date.year;
        }
    }
}

}  // namespace quorvel::feed
