// The editor's window: one document in a created StringEdit filling the client area, under a
// File menu (Open..., Save, Save As..., Reload, Exit). The edit field loads and saves the file
// itself; the window keeps the file's line ends (a file of bare LFs is shown with CR LF and
// written back with LF), asks before changes are lost and says when a file cannot be read or
// written.
#pragma once

#include <memory>
#include <string>

#include "toolkit/controls/string_edit.h"
#include "toolkit/drawing/font.h"
#include "toolkit/menu/menu.h"
#include "toolkit/window/window.h"

namespace notepad {

class NotepadWindow final : public toolkit::Window {
  public:
    static constexpr const char* kProgramName = "Quorvel Notepad";

    // fileName is Windows-1252; a file that does not exist yet is an empty document.
    explicit NotepadWindow(std::string fileName);
    ~NotepadWindow() override = default;

    toolkit::StringEdit& Edit() { return *edit; }
    const std::string& FileName() const { return fileName; }

  protected:
    win::LRESULT OnCommand(int id) override;
    win::LRESULT OnClose() override;
    win::LRESULT OnSize(int width, int height) override;
    win::LRESULT OnSetFocus(win::HWND previous) override;

  private:
    // The document's file into the field; false, with a message, when it could not be read.
    bool Load();
    // The field into the document's file; false, with a message, when it could not be written.
    bool Save();
    bool SaveAs();
    void Open();
    // True when nothing is lost by going on: no changes, saved, or the user let them go.
    bool ChangesSettled();
    void ShowCaption();
    void Complain(const char* what);
    bool Modified();
    void SetModified(bool modified);
    std::string Text();
    // Writes bytes through the edit field while it shows text, then shows text again where it
    // was.
    void SaveConverted(const std::string& text, const std::string& bytes);

    std::string fileName;
    bool unixLines = false;
    // False after a file could not be read: saving then asks for a name first, so that the
    // file is never overwritten with what the field shows instead.
    bool loaded = false;
    // Made last, once the window has its menu: the messages that brings must not find it
    // half made.
    std::unique_ptr<toolkit::StringEdit> edit;
    toolkit::Menu menu;
    toolkit::Font font;
};

}  // namespace notepad
