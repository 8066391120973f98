// The status dialog's ten analog meter slots: which meter window is open in each, on which
// beamline (0 marks a free slot). Meters take the lowest free slot; an eleventh is not opened.
// The table creates and deletes the meter windows, and hands each its channel's current.
#pragma once

#include <array>
#include <cstdint>

#include "station/beam_channel.h"

namespace toolkit {
class Dialog;
class Window;
}  // namespace toolkit

namespace quorvel {

class AnalogMeterDialog;

class MeterTable {
  public:
    static constexpr int kSlotCount = 10;

    MeterTable() = default;
    ~MeterTable();

    MeterTable(const MeterTable&) = delete;
    MeterTable& operator=(const MeterTable&) = delete;

    // Opens a meter for the packed choice of the selection dialog (10 × beamline + range) in
    // the lowest free slot; nothing when the choice is 0 or every slot is taken.
    void Open(int choice, toolkit::Window& owner, const toolkit::Dialog& status);
    // Deletes the meter of that slot, if any, and frees the slot; any other number is ignored.
    void Close(int slot);
    // Deletes every open meter.
    void CloseAll();
    // Every open meter shows its channel's current, changed or not.
    void Update(const BeamCurrents& currents);

  private:
    std::array<AnalogMeterDialog*, kSlotCount> meterWindows{};
    std::array<std::int32_t, kSlotCount> meterBeamline{};
};

}  // namespace quorvel
