// A ready-made modal dialog that shows one text in a dialog template and says whether the user
// confirmed it. It runs to its end inside the constructor; the object then only holds the answer.
// The template puts the text into item 201; items 1 (OK), 6 (Yes) and 999 confirm, items 2
// (Cancel) and 7 (No) refuse; Esc arrives as 2 and closing the window gives 0 as well.
#pragma once

#include <cstdint>

#include "toolkit/dialog/modal_dialog.h"

namespace toolkit {

class MessageDialog : public ModalDialog {
  public:
    // The text is the caller's and may be null (the template keeps its own then). The dialog is
    // centred over the parent.
    MessageDialog(int templateNumber, Window& parent, const char* message);
    MessageDialog(int templateNumber, Dialog& parent, const char* message);
    ~MessageDialog() override = default;

    // 1 confirmed, 0 not.
    int GetResult() const { return result; }

  protected:
    win::INT_PTR OnInitDialog() override;
    win::INT_PTR OnCommand(int id, int code) override;

  private:
    const char* text;
    std::int32_t result = 0;
    win::HWND parentWindow;
};

}  // namespace toolkit
