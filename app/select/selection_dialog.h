// The small modal dialogs that ask for a beamline and one more choice (a meter's range, a plot's
// time span): two groups of plain radio buttons that the dialog checks and unchecks itself, so
// that each group always has exactly one button checked. OK packs the choice into one number,
// 10 × beamline + the other choice (both counted from 1); Cancel, Esc and the close box give 0.
// The dialog is centred over its parent and runs to its end within its construction.
#pragma once

#include <array>
#include <memory>

#include "toolkit/controls/radio_button.h"
#include "toolkit/dialog/modal_dialog.h"

namespace quorvel {

// One group: its buttons are consecutive items from firstItem; the button at index i adds
// (i + 1) × weight to the result. checkedAtStart is the index checked when the dialog opens.
struct ChoiceGroup {
    static constexpr int kMaxButtons = 5;

    int firstItem;
    int count;
    int weight;
    int checkedAtStart;
};

class SelectionDialog : public toolkit::ModalDialog {
  public:
    ~SelectionDialog() override;

    // The packed choice once the dialog has ended; 0 when it was cancelled.
    int GetResult() const { return result; }

    // Cancels every selection still running, the innermost first: the program is quitting, and
    // the modal runs must unwind for the status dialog's own to end.
    static void CancelRunning();

  protected:
    // Runs the dialog: the derived classes only name their template and second group. The
    // beamline group is the same in both: items 2050 to 2054, Targets M+E checked at start.
    SelectionDialog(int templateNumber, toolkit::Window& parent, const ChoiceGroup& choices);

    win::INT_PTR OnInitDialog() override;
    win::INT_PTR OnCommand(int id, int code) override;
    win::INT_PTR OnSysCommand(int command) override;

  private:
    struct Group {
        ChoiceGroup layout;
        std::array<std::unique_ptr<toolkit::RadioButton>, ChoiceGroup::kMaxButtons> buttons;

        bool Holds(int item) const;
        void CreateButtons(const toolkit::Dialog& dialog);
        void CheckOnly(int index);
        // The weight of the button whose check reads exactly 1, summed over the group.
        int CheckedValue();
    };

    void Cancel();

    // The selection running now; each knows the one it was opened over (a second selection asked
    // for while the first is open).
    static SelectionDialog* innermost;

    int result = 0;
    bool ready = false;
    win::HWND parentWindow;
    Group beamlineGroup;
    Group choiceGroup;
    SelectionDialog* outer;
};

}  // namespace quorvel
