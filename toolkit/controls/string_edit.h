// An edit field: attached to a dialog item, or created as a multi-line "edit" child of a window
// with both scroll bars, which the object owns and destroys. Where an operation has no meaning
// in one form it does nothing there (LimitText when created; Resize and SetFont when attached).
//
// A created field is also a small text viewer and editor: its text lives in a movable block of
// the local heap (lines ended by CR LF, then a zero byte), which it can load from a file, write
// back, read a line of and swap for another block. These work on the block itself, so a file is
// limited only by the heap; on an attached field they do nothing and return 0.
#pragma once

#include "toolkit/controls/control_window.h"
#include "toolkit/core/toolkit_object.h"
#include "win/kernel.h"

namespace toolkit {

class Font;

class StringEdit : public ToolkitObject {
  public:
    StringEdit(int itemId, const Dialog& dialog);
    StringEdit(int itemId, const Window& parent, int x, int y, int width, int height,
               const char* text);
    ~StringEdit() override;

    // Attached: replaces the whole text. Created: replaces the selection, so with nothing
    // selected it inserts at the caret.
    void SetText(const char* text);
    int GetText(char* buffer, int size);
    win::HWND SetFocus();
    void LimitText(int count);
    // Created: also scrolls the caret into view.
    void SetSelection(int start, int end);
    void GetSelection(win::DWORD& start, win::DWORD& end);
    void Resize(int width, int height);
    void SetFont(const Font& font);
    // 1 for an attached field, whatever it holds.
    int GetLineCount();
    win::HWND GetWindowHandle() const { return control.Handle(); }

    // What the text becomes when a file cannot be held or read; the text before is gone.
    static constexpr const char* kFileTooBigText =
        "not enough memory in local heap -- file too big\r\n";
    static constexpr const char* kFileUnreadableText = "the file cannot be read\r\n";

    // The size of the text's block in bytes.
    win::SIZE_T GetBufferSize();
    // Copies line (from 0) into buffer, cut to size - 1 characters and a terminator; the number
    // of characters the field reported, which may be more than it copied.
    int GetLine(int line, char* buffer, int size);
    // The whole file, byte for byte, becomes the text; nothing changes when it cannot be opened.
    void LoadFile(const char* fileName);
    // Writes exactly the bytes before the terminator, creating the file or emptying it first;
    // nothing is written when it cannot be created.
    void SaveFile(const char* fileName);
    // The field frees its block and owns this one from now on.
    void ReplaceBuffer(win::HLOCAL block);

  private:
    win::HLOCAL TextBlock() const;
    // Puts one of the failure texts into a fresh block of the room the file wanted.
    static win::HLOCAL FailureBlock(win::HLOCAL block, const char* text);

    ControlWindow control;
};

}  // namespace toolkit
