// The History button's small modal dialog: one of the five beamlines and one of the four time
// spans, each a group of plain radio buttons that the dialog checks and unchecks itself. The
// choice comes back packed, 10 x beamline (1 to 5) + span (1 to 4), or 0 when cancelled.
// Constructing it runs it to its end.
#pragma once

#include <memory>

#include "toolkit/controls/radio_button.h"
#include "toolkit/dialog/modal_dialog.h"

namespace quorvel {

class HistorySelectDialog : public toolkit::ModalDialog {
  public:
    static constexpr int kTemplate = 8004;
    static constexpr int kBeamlineCount = 5;
    static constexpr int kSpanCount = 4;
    static constexpr int kFirstBeamlineItem = 2050;
    static constexpr int kFirstSpanItem = 2070;

    HistorySelectDialog(int templateNumber, toolkit::Window& parent);
    // The buttons go before the dialog.
    ~HistorySelectDialog() override = default;

    int GetResult() const { return result; }

  protected:
    win::INT_PTR OnInitDialog() override;
    win::INT_PTR OnCommand(int id, int code) override;
    win::INT_PTR OnSysCommand(int command) override;

  private:
    // Checks the clicked button of a group and unchecks the others.
    static void CheckOnly(std::unique_ptr<toolkit::RadioButton>* group, int count, int chosen);
    int Choice() const;

    int result = 0;
    int ready = 0;
    win::HWND parentWindow;
    std::unique_ptr<toolkit::RadioButton> beamlineButtons[kBeamlineCount];
    std::unique_ptr<toolkit::RadioButton> spanButtons[kSpanCount];
};

}  // namespace quorvel
