/*
 * Meter windows live in two parallel arrays, a pointer and a beamline per slot, which are filled
 * and cleared together. Open passes the slot number to the new window, and Close takes that number
 * to delete it. Update walks the same slots to hand out the currents.
 */
#include "status/meter_table.h"

#include "meter/analog_meter_dialog.h"

namespace quorvel {

MeterTable::~MeterTable() {
    CloseAll();
}

void MeterTable::Open(int choice, toolkit::Window& owner, const toolkit::Dialog& status) {
    if (choice <= 0) {
        return;
    }
    // A choice of 32 means beamline 3 with range 2; choices 1 to 9 give beamline 0 and open
    // nothing.
    const int beamline = choice / 10;
    const int range = choice % 10;
    if (beamline == 0) {
        return;  // a slot with beamline 0 reads as free
    }
    for (int slot = 0; slot < kSlotCount; ++slot) {
        const auto index = static_cast<std::size_t>(slot);
        if (meterBeamline[index] == 0) {
            meterWindows[index] = new AnalogMeterDialog(AnalogMeterDialog::kTemplate, owner, status,
                                                        beamline, range, slot);
            meterBeamline[index] = beamline;
            return;
        }
    }
}

void MeterTable::Close(int slot) {
    if (slot < 0 || slot >= kSlotCount) {
        return;
    }
    const auto index = static_cast<std::size_t>(slot);
    // Cleared before the window goes, so that nothing the deletion sends finds it again.
    AnalogMeterDialog* meter = meterWindows[index];
    meterWindows[index] = nullptr;
    meterBeamline[index] = 0;
    delete meter;
}

void MeterTable::CloseAll() {
    for (int slot = 0; slot < kSlotCount; ++slot) {
        Close(slot);
    }
}

void MeterTable::Update(const BeamCurrents& currents) {
    for (std::size_t index = 0; index < meterWindows.size(); ++index) {
        // Beamlines count from 1 and channels from 0, so a free slot gives -1 and is skipped.
        const int channel = meterBeamline[index] - 1;
        if (meterWindows[index] != nullptr && channel >= 0 && channel < kBeamChannelCount) {
            meterWindows[index]->ShowValue(currents[channel]);
        }
    }
}

}  // namespace quorvel
