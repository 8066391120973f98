/*
 * Runs the system's open and save dialogs through one shared routine. Each constructor packs its
 * arguments into a request; RunFileDialog copies the texts into local buffers, fills the shared
 * hook state, runs the dialog and writes the answer into the object. While the dialog is up,
 * FileDialogHook reads the owner and the brush from that state, so it must be filled before the
 * call and the brush must outlive it.
 */
#include "toolkit/standard/file_dialog.h"

#include <cstring>

#include "toolkit/drawing/center_window.h"
#include "win/commdlg.h"
#include "win/ctl3d.h"
#include "win/gdi.h"

namespace toolkit {

namespace {

// Set just before a file dialog runs; the brush is deleted when it returns.
struct HookState {
    win::HWND hookOwner = nullptr;
    win::HBRUSH hookBrush = nullptr;
};

// The state is shared by the whole program because the hook is a plain function and is not handed
// the request; it serves one dialog at a time.
HookState& Hook() {
    static HookState state;
    return state;
}

// At most size - 1 characters and a terminator; an empty text for null.
void CopyCut(char* buffer, std::size_t size, const char* text) {
    // The scan stops at size - 1, so the terminator written below stays inside the buffer: for 256
    // bytes, at most 255 characters and the zero at index 255.
    const std::size_t length = text != nullptr ? strnlen(text, size - 1) : 0;
    if (length > 0) {
        std::memcpy(buffer, text, length);
    }
    buffer[length] = '\0';
}

struct FileDialogRequest {
    bool saving;
    win::HWND owner;
    const char* initialDirectory;
    const char* filter;
    const char* initialFile;
    const char* title;
};

std::int32_t RunFileDialog(const FileDialogRequest& request, char (&fileName)[kFileDialogText]) {
    char title[kFileDialogText];
    char directory[kFileDialogText];
    char file[kFileDialogText];
    char filter[kFileDialogText];
    char fileTitle[kFileDialogText] = " ";
    CopyCut(title, sizeof title, request.title);
    CopyCut(directory, sizeof directory, request.initialDirectory);
    CopyCut(file, sizeof file, request.initialFile);
    FileFilterList(request.filter, filter);

    win::OPENFILENAMEA dialog{};
    // The size of the structure as it was before later fields were added at its end; the system
    // tells the layouts apart by this number.
    dialog.lStructSize = win::OPENFILENAME_SIZE_VERSION_400A;
    dialog.hwndOwner = request.owner;
    dialog.lpstrFilter = filter;
    // Filters are counted from 1, so the first description and pattern pair is preselected.
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = file;
    dialog.nMaxFile = sizeof file - 1;
    dialog.lpstrFileTitle = fileTitle;
    dialog.nMaxFileTitle = sizeof fileTitle - 1;
    dialog.lpstrInitialDir = directory;
    dialog.lpstrTitle =
        request.title != nullptr ? title : (request.saving ? "Save file" : "Open file");
    // With a hook but without OFN_EXPLORER the system shows the old-style dialog, and the hook
    // receives that dialog's own window, which it can centre and colour directly.
    dialog.Flags = win::OFN_HIDEREADONLY | win::OFN_ENABLEHOOK;
    // Only opening demands an existing file; a name to save under may be new.
    if (!request.saving) {
        dialog.Flags |= win::OFN_PATHMUSTEXIST | win::OFN_FILEMUSTEXIST;
    }
    dialog.lpfnHook = &FileDialogHook;

    Hook().hookOwner = request.owner;
    Hook().hookBrush = win::CreateSolidBrush(win::GetSysColor(win::COLOR_BTNFACE));
    const win::BOOL chosen =
        request.saving ? win::GetSaveFileNameA(&dialog) : win::GetOpenFileNameA(&dialog);
    // The file buffer holds the chosen path, or still the initial name.
    CopyCut(fileName, sizeof fileName, chosen != win::FALSE ? file : request.initialFile);
    // The dialog is gone by now, so nothing paints with the brush any more; resetting the state
    // leaves no stale handle behind.
    win::DeleteObject(Hook().hookBrush);
    Hook() = HookState{};
    return chosen;
}

}  // namespace

void FileFilterList(const char* filter, char (&list)[kFileDialogText]) {
    // The zeros laid down here end the list: "Text|*.txt|" has its bars at 4 and 10 made zero, and
    // the zero at 11 closes it.
    std::memset(list, 0, sizeof list);
    // Two bytes are kept for the zeros that end the list, whatever the filter ends with.
    const std::size_t length = filter != nullptr ? strnlen(filter, sizeof list - 2) : 0;
    for (std::size_t index = 0; index < length; ++index) {
        list[index] = filter[index] == '|' ? '\0' : filter[index];
    }
}

// The result is initialised by the call that also fills fileName; fileName has no initialiser of
// its own, so the text written there stays.
FileOpenDialog::FileOpenDialog(win::HWND owner, const char* initialDirectory, const char* filter,
                               const char* initialFile, const char* title)
    : result(RunFileDialog({false, owner, initialDirectory, filter, initialFile, title},
                           fileName)) {}

FileSaveDialog::FileSaveDialog(win::HWND owner, const char* initialDirectory, const char* filter,
                               const char* initialFile, const char* title)
    : result(RunFileDialog({true, owner, initialDirectory, filter, initialFile, title},
                           fileName)) {}

win::UINT_PTR FileDialogHook(win::HWND dialog, win::UINT message, win::WPARAM wParam,
                             win::LPARAM) {
    switch (message) {
        case win::WM_INITDIALOG:
            win::Ctl3dSubclassDlg(dialog, win::CTL3D_ALL);
            CenterWindow(Hook().hookOwner, dialog);
            return 0;
        case win::WM_CTLCOLORMSGBOX:
        case win::WM_CTLCOLOREDIT:
        case win::WM_CTLCOLORBTN:
        case win::WM_CTLCOLORDLG:
        case win::WM_CTLCOLORSCROLLBAR:
        case win::WM_CTLCOLORSTATIC: {
            const auto context = reinterpret_cast<win::HDC>(wParam);
            win::SetBkColor(context, win::GetSysColor(win::COLOR_BTNFACE));
            win::SetTextColor(context, win::GetSysColor(win::COLOR_BTNTEXT));
            // A colour message is answered with the background brush; the brush stays owned by
            // RunFileDialog, so it must not be deleted here.
            return reinterpret_cast<win::UINT_PTR>(Hook().hookBrush);
        }
        default:
            return 0;
    }
}

}  // namespace toolkit
