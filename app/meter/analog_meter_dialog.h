// One analog meter window: a small modeless dialog over the main window whose only item is the
// meter library's needle meter, captioned with its beamline and scaled to its range. The status
// dialog keeps it in one of its ten meter slots, hands it its channel's current every tick and
// deletes it when the user closes it (the close box, the system menu's Close, Alt+F4); Esc and
// Enter do nothing here. It can be moved and minimised (showing the program's icon), not
// maximised.
#pragma once

#include <cstdint>
#include <memory>

#include "toolkit/controls/amp_meter.h"
#include "toolkit/dialog/modeless_dialog.h"

namespace quorvel {

// The slot of the meter that asks the status dialog to delete it: written just before the meter
// sends its close command, read while the status dialog handles it.
extern std::int32_t closingMeterSlot;

class AnalogMeterDialog : public toolkit::ModelessDialog {
  public:
    static constexpr int kTemplate = 8008;
    static constexpr int kMeterItem = 3000;
    // The command the meter sends the status dialog when the user closes it.
    static constexpr int kClosingCommand = 3051;

    // beamline 1 to 5 (Inj 1, Inj 2, IP2, Targets M+E, NA), range 1 to 5 (2000, 100, 50, 20 and
    // 10 µA full scale); other numbers keep the template's caption and scale. The window is open
    // once the constructor returns.
    AnalogMeterDialog(int templateNumber, toolkit::Window& parent, const toolkit::Dialog& status,
                      int beamline, int range, int slot);
    ~AnalogMeterDialog() override;

    // The current to show, in the scale's unit; a value beyond the range is the meter's affair.
    void ShowValue(int value);

  protected:
    win::INT_PTR OnInitDialog() override;
    win::INT_PTR OnSysCommand(int command) override;

  private:
    void SetCaption();
    void SetScale();

    int beamline;
    int range;
    int slot;
    win::HWND parentWindow;
    win::HWND statusWindow;
    std::unique_ptr<toolkit::AmpMeter> meter;
};

}  // namespace quorvel
