// The simulated accelerator: a station clock, five beam currents with noise, beam trips and
// recoveries, the weather, the power, and status lines that change now and then.
#pragma once

#include <cstdint>
#include <random>
#include <string>

namespace quorvel::feed {

constexpr int kChannels = 5;  // Inj1, Inj2, IP2, Targets M+E, NA
constexpr int kStatusLines = 7;

struct StationDate {
    int year = 1995;
    int month = 9;  // 1 to 12
    int day = 22;   // 1 to 31
};

class StationModel {
  public:
    // seed makes a run repeatable; secondOfDay and date are where the station clock starts.
    StationModel(std::uint32_t seed, int secondOfDay, StationDate date);

    // Moves the station on by the given seconds of station time, a day boundary included.
    void Advance(int seconds);

    int SecondOfDay() const { return secondOfDay; }
    const StationDate& Date() const { return date; }
    // Microamperes, as the control system sends them.
    std::int32_t Current(int channel) const { return current[channel]; }
    double OutsideTemperature() const { return temperature; }  // degrees Celsius
    double TotalPower() const { return power; }                // MVA
    // Line 1 to 7.
    const std::string& StatusLine(int line) const { return status[line - 1]; }
    // True when a status line changed since the last call.
    bool TakeStatusChange();

  private:
    void AdvanceOneSecond();
    void StepBeam(int channel);
    void StepStatus();
    void NextDay();

    std::mt19937 random;
    int secondOfDay;
    StationDate date;
    std::int32_t current[kChannels] = {};
    int tripSeconds[kChannels] = {};  // seconds the beam stays off; 0 when on
    double temperature = -3.0;
    double power = 11.9;
    std::string status[kStatusLines];
    bool statusChanged = true;
};

}  // namespace quorvel::feed
