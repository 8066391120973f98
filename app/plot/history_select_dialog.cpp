#include "plot/history_select_dialog.h"

#include "toolkit/controls/dialog_item.h"
#include "toolkit/drawing/center_window.h"
#include "toolkit/window/window.h"
#include "win/user.h"

namespace quorvel {

namespace {

// What the dialog opens with: Targets M+E over the last hour.
constexpr int kInitialBeamline = 3;
constexpr int kInitialSpan = 1;

}  // namespace

HistorySelectDialog::HistorySelectDialog(int templateNumber, toolkit::Window& parent)
    : ModalDialog(templateNumber, &parent), parentWindow(parent.GetWindowHandle()) {
    ready = 0;
    Show();
}

win::INT_PTR HistorySelectDialog::OnInitDialog() {
    toolkit::CenterWindow(parentWindow, GetWindowHandle());
    for (int index = 0; index < kBeamlineCount; ++index) {
        beamlineButtons[index] =
            std::make_unique<toolkit::RadioButton>(kFirstBeamlineItem + index, *this);
    }
    for (int index = 0; index < kSpanCount; ++index) {
        spanButtons[index] = std::make_unique<toolkit::RadioButton>(kFirstSpanItem + index, *this);
    }
    for (int index = 0; index < kBeamlineCount; ++index) {
        beamlineButtons[index]->SetCheck(index == kInitialBeamline ? win::BST_CHECKED
                                                                   : win::BST_UNCHECKED);
    }
    for (int index = 0; index < kSpanCount; ++index) {
        spanButtons[index]->SetCheck(index == kInitialSpan ? win::BST_CHECKED
                                                           : win::BST_UNCHECKED);
    }
    toolkit::DialogItem(win::IDOK, *this).SetFocus();
    ready = 1;
    // The focus stays on OK.
    return 0;
}

int HistorySelectDialog::Choice() const {
    int choice = 0;
    for (int index = 0; index < kBeamlineCount; ++index) {
        if (beamlineButtons[index]->GetCheck() == win::BST_CHECKED) {
            choice += 10 * (index + 1);
        }
    }
    for (int index = 0; index < kSpanCount; ++index) {
        if (spanButtons[index]->GetCheck() == win::BST_CHECKED) {
            choice += index + 1;
        }
    }
    return choice;
}

void HistorySelectDialog::CheckOnly(std::unique_ptr<toolkit::RadioButton>* group, int count,
                                    int chosen) {
    for (int index = 0; index < count; ++index) {
        group[index]->SetCheck(index == chosen ? win::BST_CHECKED : win::BST_UNCHECKED);
    }
}

win::INT_PTR HistorySelectDialog::OnCommand(int id, int) {
    if (id == win::IDOK) {
        result = Choice();
        Close();
    } else if (id == win::IDCANCEL) {
        result = 0;
        Close();
    } else if (ready != 0 && id >= kFirstBeamlineItem && id < kFirstBeamlineItem + kBeamlineCount) {
        CheckOnly(beamlineButtons, kBeamlineCount, id - kFirstBeamlineItem);
    } else if (ready != 0 && id >= kFirstSpanItem && id < kFirstSpanItem + kSpanCount) {
        CheckOnly(spanButtons, kSpanCount, id - kFirstSpanItem);
    }
    return 0;
}

win::INT_PTR HistorySelectDialog::OnSysCommand(int command) {
    if ((command & 0xFFF0) == win::SC_CLOSE) {
        result = 0;
        Close();
        return 1;
    }
    return 0;
}

}  // namespace quorvel
