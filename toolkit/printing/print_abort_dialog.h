// The small modeless dialog shown while a job is spooled: "Sending", the document's name, "to
// print spooler", and Cancel, which (as Esc does) cancels the job.
#pragma once

#include "toolkit/dialog/modeless_dialog.h"

namespace toolkit {

class StaticText;
class Window;

class PrintAbortDialog : public ModelessDialog {
  public:
    static constexpr int kTemplate = 5006;
    static constexpr int kDocumentItem = 204;

    // Shown at once. The document name is not copied: the caller keeps it alive until the job
    // has ended.
    PrintAbortDialog(Window* parent, const char* documentName);
    ~PrintAbortDialog() override;

  protected:
    win::INT_PTR OnInitDialog() override;
    // Every command cancels the job: Cancel is the only command item.
    win::INT_PTR OnCommand(int id, int code) override;

  private:
    StaticText* documentText = nullptr;
    const char* documentName;
};

}  // namespace toolkit
