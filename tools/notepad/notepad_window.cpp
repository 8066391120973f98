/*
 * Keeps one document in an edit field and moves it between the field and the file named by
 * fileName. Commands enter through OnCommand; reloading, opening and closing first pass
 * ChangesSettled, which may save. Load sets two flags that later saves depend on: unixLines picks
 * the line ends written, and loaded tells whether the field really holds the file's text. Save
 * writes through the field, then reads the file back to learn whether that worked. SaveAs switches
 * fileName and loaded, calls Save, and puts both back if it fails.
 */
#include "notepad_window.h"

#include <cstring>

#include "document_file.h"
#include "line_ends.h"
#include "notepad_ids.h"
#include "toolkit/standard/file_dialog.h"
#include "win/kernel.h"

namespace notepad {

namespace {

constexpr int kEditId = 1;
constexpr const char* kFilter = "Text files (*.txt)|*.txt|All files (*.*)|*.*|";

// Index of the first character after the last separator, of either kind: 8 for "/home/a/log.txt",
// which splits into "/home/a/" and "log.txt". It is 0 only when the path has no separator, since
// even "/log.txt" gives 1; FolderOf relies on that to answer ".".
std::size_t NameStart(const std::string& path) {
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? 0 : slash + 1;
}

std::string BaseName(const std::string& path) {
    return path.substr(NameStart(path));
}

// The folder the file dialogs start in: the document's own.
std::string FolderOf(const std::string& path) {
    const std::size_t start = NameStart(path);
    return start == 0 ? std::string(".") : path.substr(0, start);
}

// A block of the local heap holding text and its terminator, for the edit field to own.
win::HLOCAL BlockOf(const std::string& text) {
    const win::HLOCAL block = win::LocalAlloc(win::LMEM_MOVEABLE, text.size() + 1);
    auto* bytes = static_cast<char*>(win::LocalLock(block));
    // A failed allocation ends here too, as locking a null handle gives null. Callers get either a
    // filled block or nullptr.
    if (bytes == nullptr) {
        win::LocalFree(block);
        return nullptr;
    }
    std::memcpy(bytes, text.c_str(), text.size() + 1);
    win::LocalUnlock(block);
    return block;
}

}  // namespace

// The window starts hidden and is shown only after Load, so the text is in place when it appears.
// The edit field takes its size from the client area as it is once the menu has been attached.
NotepadWindow::NotepadWindow(std::string name)
    : Window(win::SW_HIDE, kProgramName, 60, 60, 640, 480, nullptr, nullptr,
             win::WS_OVERLAPPEDWINDOW),
      fileName(std::move(name)),
      menu(IDM_NOTEPAD, this),
      font("Courier New") {
    font.SetHeight(-13, *this);
    font.SetPitch(1);
    win::RECT client{};
    win::GetClientRect(GetWindowHandle(), &client);
    edit = std::make_unique<toolkit::StringEdit>(kEditId, *this, 0, 0, client.right,
                                                 client.bottom, "");
    edit->SetFont(font);
    // No limit: a log may be many megabytes long.
    win::SendMessageA(edit->GetWindowHandle(), win::EM_LIMITTEXT, 0, 0);
    ShowCaption();
    Load();
    SetShowState(win::SW_SHOW);
    edit->SetFocus();
}

win::LRESULT NotepadWindow::OnSize(int width, int height) {
    // Sizes can arrive while the constructor is still running, before there is a field.
    if (edit != nullptr) {
        edit->Resize(width, height);
    }
    return 0;
}

win::LRESULT NotepadWindow::OnSetFocus(win::HWND) {
    if (edit != nullptr) {
        edit->SetFocus();
    }
    return 0;
}

win::LRESULT NotepadWindow::OnClose() {
    // Quitting ends the message loop; the window itself is not destroyed here. A refusal also
    // returns 0, which keeps the default handling from closing the window.
    if (ChangesSettled()) {
        win::PostQuitMessage(0);
    }
    return 0;
}

win::LRESULT NotepadWindow::OnCommand(int id) {
    switch (id) {
        case IDM_OPEN:
            Open();
            return 0;
        case IDM_SAVE:
            Save();
            return 0;
        case IDM_SAVE_AS:
            SaveAs();
            return 0;
        case IDM_RELOAD:
            if (ChangesSettled()) {
                Load();
            }
            return 0;
        case IDM_EXIT:
            return OnClose();
        default:
            return Window::OnCommand(id);
    }
}

bool NotepadWindow::Load() {
    const FileProbe probe = ProbeFile(fileName);
    if (probe.state == FileState::Missing) {
        // A file that does not exist yet is an empty document, saved when asked.
        edit->ReplaceBuffer(BlockOf(""));
        // With no lines to judge by, a new file is saved with the field's own CR LF.
        unixLines = false;
        loaded = true;
        return true;
    }
    if (probe.state == FileState::Unreadable) {
        Complain("The file cannot be read.");
        loaded = false;
        return false;
    }
    edit->LoadFile(fileName.c_str());
    // Read before any conversion, so the line ends examined below are those the field took from
    // the file.
    const std::string text = Text();
    const bool tooBig = text == toolkit::StringEdit::kFileTooBigText;
    const bool unreadable = text == toolkit::StringEdit::kFileUnreadableText;
    // The field says so in place of the text, unless the file says just that.
    if ((tooBig || unreadable) && probe.length != static_cast<std::int64_t>(text.size())) {
        Complain(tooBig ? "The file is too big to be held." : "The file cannot be read.");
        loaded = false;
        return false;
    }
    // The two tests differ for a mixed file: "a\nb\r\n" is not a Unix file but has a bare LF, so
    // it is shown as "a\r\nb\r\n" and later saved with CR LF throughout. "a\nb\n" passes both and
    // goes back to bare LFs on saving.
    unixLines = HasUnixLines(text);
    if (HasBareLineFeed(text)) {
        const win::HLOCAL lines = BlockOf(ToEditLines(text));
        if (lines == nullptr) {
            Complain("The file is too big to be held.");
            loaded = false;
            return false;
        }
        edit->ReplaceBuffer(lines);
    }
    loaded = true;
    return true;
}

bool NotepadWindow::Save() {
    if (!loaded) {
        return SaveAs();
    }
    const std::string text = Text();
    const std::string bytes = unixLines ? ToUnixLines(text) : text;
    if (unixLines) {
        SaveConverted(text, bytes);
    } else {
        edit->SaveFile(fileName.c_str());
    }
    // The field says nothing of a file it could not write: what the file holds now tells.
    if (ReadWholeFile(fileName) != bytes) {
        Complain("The file cannot be written.");
        // Set outright, so that the question about changes still comes up whatever the calls on
        // the field did to its flag.
        SetModified(true);
        return false;
    }
    SetModified(false);
    return true;
}

void NotepadWindow::SaveConverted(const std::string& text, const std::string& bytes) {
    win::DWORD start = 0;
    win::DWORD end = 0;
    edit->GetSelection(start, end);
    const win::HWND field = edit->GetWindowHandle();
    const auto firstLine = win::SendMessageA(field, win::EM_GETFIRSTVISIBLELINE, 0, 0);
    const win::HLOCAL fileBytes = BlockOf(bytes);
    const win::HLOCAL shown = BlockOf(text);
    // Both blocks are made before the field is touched, so running out of memory leaves the text
    // on screen as it was. Freeing a null handle does nothing. The caller learns of the failure by
    // comparing the file with the bytes it wanted.
    if (fileBytes == nullptr || shown == nullptr) {
        win::LocalFree(fileBytes);
        win::LocalFree(shown);
        return;
    }
    edit->ReplaceBuffer(fileBytes);
    edit->SaveFile(fileName.c_str());
    edit->ReplaceBuffer(shown);
    // The offsets still fit because the same CR LF text is back; in the LF form each line before
    // them would have shifted them by one.
    edit->SetSelection(static_cast<int>(start), static_cast<int>(end));
    const auto nowFirst = win::SendMessageA(field, win::EM_GETFIRSTVISIBLELINE, 0, 0);
    win::SendMessageA(field, win::EM_LINESCROLL, 0, firstLine - nowFirst);
}

bool NotepadWindow::SaveAs() {
    const toolkit::FileSaveDialog dialog(GetWindowHandle(), FolderOf(fileName).c_str(), kFilter,
                                         BaseName(fileName).c_str(), "Save As");
    if (dialog.GetResult() == 0) {
        return false;
    }
    const std::string chosen = dialog.GetFileName();
    // Saving under the document's present name asks nothing.
    if (chosen != fileName && FileExists(chosen)) {
        const std::string question = chosen + " already exists.\n\nReplace it?";
        if (win::MessageBoxA(GetWindowHandle(), question.c_str(), kProgramName,
                             win::MB_YESNO | win::MB_ICONQUESTION) != win::IDYES) {
            return false;
        }
    }
    const std::string before = fileName;
    const bool loadedBefore = loaded;
    fileName = chosen;
    // Save would come straight back to SaveAs if this were still false.
    loaded = true;
    if (!Save()) {
        fileName = before;
        loaded = loadedBefore;
        return false;
    }
    ShowCaption();
    return true;
}

void NotepadWindow::Open() {
    if (!ChangesSettled()) {
        return;
    }
    const toolkit::FileOpenDialog dialog(GetWindowHandle(), FolderOf(fileName).c_str(), kFilter,
                                         "", "Open");
    if (dialog.GetResult() == 0) {
        return;
    }
    // The new name stays even if Load fails; loaded is then false, and Save asks for another name.
    fileName = dialog.GetFileName();
    ShowCaption();
    Load();
}

bool NotepadWindow::ChangesSettled() {
    if (!Modified()) {
        return true;
    }
    const std::string question =
        "The text in " + BaseName(fileName) + " has changed.\n\nSave the changes?";
    switch (win::MessageBoxA(GetWindowHandle(), question.c_str(), kProgramName,
                             win::MB_YESNOCANCEL | win::MB_ICONQUESTION)) {
        case win::IDYES:
            // A save that failed, or whose name dialog was cancelled, counts as not settled, so
            // the caller stops and the text stays.
            return Save();
        case win::IDNO:
            return true;
        default:
            return false;
    }
}

void NotepadWindow::ShowCaption() {
    const std::string caption = BaseName(fileName) + " - " + kProgramName;
    win::SetWindowTextA(GetWindowHandle(), caption.c_str());
}

void NotepadWindow::Complain(const char* what) {
    const std::string message = fileName + "\n" + what;
    win::MessageBoxA(GetWindowHandle(), message.c_str(), kProgramName,
                     win::MB_OK | win::MB_ICONEXCLAMATION);
}

bool NotepadWindow::Modified() {
    return win::SendMessageA(edit->GetWindowHandle(), win::EM_GETMODIFY, 0, 0) != 0;
}

void NotepadWindow::SetModified(bool modified) {
    win::SendMessageA(edit->GetWindowHandle(), win::EM_SETMODIFY, modified ? win::TRUE : win::FALSE,
                      0);
}

std::string NotepadWindow::Text() {
    std::string text(edit->GetBufferSize(), '\0');
    const int copied = edit->GetText(text.data(), static_cast<int>(text.size()));
    // Cut to what was really copied, since Save and Load compare lengths and contents exactly.
    text.resize(copied > 0 ? static_cast<std::size_t>(copied) : 0);
    return text;
}

}  // namespace notepad
