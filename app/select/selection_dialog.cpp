/*
 * Runs a two-group radio button dialog inside the constructor and packs the checked buttons into
 * one number. Show drives the handlers: OnInitDialog creates the buttons, OnCommand moves the
 * checks, and OK or a cancel sets the result before closing. Running dialogs form a linked list
 * through innermost and outer, which CancelRunning walks.
 */
#include "select/selection_dialog.h"

#include <algorithm>

#include "toolkit/drawing/center_window.h"
#include "toolkit/window/window.h"

namespace quorvel {

namespace {

constexpr ChoiceGroup kBeamlines{2050, 5, 10, 3};

}  // namespace

SelectionDialog* SelectionDialog::innermost = nullptr;

SelectionDialog::SelectionDialog(int templateNumber, toolkit::Window& parent,
                                 const ChoiceGroup& choices)
    : ModalDialog(templateNumber, &parent),
      parentWindow(parent.GetWindowHandle()),
      beamlineGroup{kBeamlines, {}},
      choiceGroup{choices, {}},
      outer(innermost) {
    // Linked before Show, so that CancelRunning can find the dialog while its modal run lasts;
    // unlinked only after Show returns.
    innermost = this;
    Show();
    innermost = outer;
}

void SelectionDialog::CancelRunning() {
    for (SelectionDialog* running = innermost; running != nullptr; running = running->outer) {
        running->Cancel();
    }
}

SelectionDialog::~SelectionDialog() = default;

win::INT_PTR SelectionDialog::OnInitDialog() {
    toolkit::CenterWindow(parentWindow, GetWindowHandle());
    beamlineGroup.CreateButtons(*this);
    choiceGroup.CreateButtons(*this);
    beamlineGroup.CheckOnly(beamlineGroup.layout.checkedAtStart);
    choiceGroup.CheckOnly(choiceGroup.layout.checkedAtStart);
    win::SetFocus(win::GetDlgItem(GetWindowHandle(), win::IDOK));
    // Until this is set, OnCommand ignores radio button commands, so none can disturb the initial
    // checks.
    ready = true;
    // 0: the focus stays on OK.
    return 0;
}

win::INT_PTR SelectionDialog::OnCommand(int id, int) {
    if (id == win::IDOK) {
        // With the fourth beamline (index 3) and the second choice (index 1) checked, this gives 4
        // × 10 + 2 × 1 = 42.
        result = beamlineGroup.CheckedValue() + choiceGroup.CheckedValue();
        Close();
    } else if (id == win::IDCANCEL) {
        Cancel();
    } else if (ready) {
        for (Group* group : {&beamlineGroup, &choiceGroup}) {
            if (group->Holds(id)) {
                // Item 2052 in the group starting at 2050 gives index 2.
                group->CheckOnly(id - group->layout.firstItem);
            }
        }
    }
    return 0;
}

win::INT_PTR SelectionDialog::OnSysCommand(int command) {
    if ((command & 0xFFF0) == win::SC_CLOSE) {
        Cancel();
        return 1;
    }
    return 0;
}

void SelectionDialog::Cancel() {
    result = 0;
    Close();
}

bool SelectionDialog::Group::Holds(int item) const {
    return item >= layout.firstItem && item < layout.firstItem + layout.count;
}

void SelectionDialog::Group::CreateButtons(const toolkit::Dialog& dialog) {
    // The clamp keeps the index within the fixed array, whatever count a layout names.
    const int count = std::clamp(layout.count, 0, ChoiceGroup::kMaxButtons);
    for (int index = 0; index < count; ++index) {
        buttons[static_cast<std::size_t>(index)] =
            std::make_unique<toolkit::RadioButton>(layout.firstItem + index, dialog);
    }
}

void SelectionDialog::Group::CheckOnly(int index) {
    // Walks every slot and skips the empty ones, so a group may have fewer than five buttons.
    for (int at = 0; at < ChoiceGroup::kMaxButtons; ++at) {
        if (auto& button = buttons[static_cast<std::size_t>(at)]) {
            button->SetCheck(static_cast<int>(at == index ? win::BST_CHECKED : win::BST_UNCHECKED));
        }
    }
}

int SelectionDialog::Group::CheckedValue() {
    int value = 0;
    for (int at = 0; at < ChoiceGroup::kMaxButtons; ++at) {
        auto& button = buttons[static_cast<std::size_t>(at)];
        if (button && button->GetCheck() == win::BST_CHECKED) {
            value += (at + 1) * layout.weight;
        }
    }
    return value;
}

}  // namespace quorvel
