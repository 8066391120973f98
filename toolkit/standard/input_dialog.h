// A ready-made modal dialog that asks for one line of text in the edit item 202. It runs to its
// end inside the constructor. OK (1) or Yes (6) take the entered text, at most maxLength
// characters; Cancel (2), No (7), Esc and closing the window keep the initial text.
#pragma once

#include <cstdint>

#include "toolkit/dialog/modal_dialog.h"

namespace toolkit {

class StringEdit;

class InputDialog : public ModalDialog {
  public:
    static constexpr int kTextSize = 80;
    static constexpr int kLongestText = kTextSize - 1;

    // The initial text is copied, cut to 79 characters; maxLength is taken as 1 to 79. The
    // dialog is centred over the parent.
    InputDialog(int templateNumber, Window& parent, const char* initialText, int maxLength);
    ~InputDialog() override;

    // 1 confirmed, 0 not.
    int GetResult() const { return result; }
    const char* GetText() const { return text; }

  protected:
    win::INT_PTR OnInitDialog() override;
    win::INT_PTR OnCommand(int id, int code) override;

  private:
    char text[kTextSize]{};
    std::int32_t result = 0;
    win::HWND parentWindow;
    StringEdit* edit = nullptr;
    std::int32_t maxLength;
};

}  // namespace toolkit
