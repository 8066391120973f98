/*
 * Asks for a file name in a modal dialog. AskForPrintFile owns the FileRequest, whose address
 * travels through WM_INITDIALOG into the DWLP_USER slot; FileDialogProcedure fills it on OK, and
 * the name is trimmed after the dialog has closed.
 */
#include "print/print_file_dialog.h"

#include "print/print_dialog_items.h"
#include "print/print_module.h"
#include "win/user.h"

namespace win::print {

namespace {

constexpr int kMaxName = 260;

struct FileRequest {
    std::string name;
};

INT_PTR FileDialogProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        SetWindowLongPtrA(dialog, DWLP_USER, lParam);
        // One less than the buffer, which leaves room for the terminating null when the text is
        // fetched.
        SendDlgItemMessageA(dialog, PRINT_FILE_NAME, EM_LIMITTEXT, kMaxName - 1, 0);
        return TRUE;
    }
    if (message != WM_COMMAND) {
        return FALSE;
    }
    auto* request = reinterpret_cast<FileRequest*>(GetWindowLongPtrA(dialog, DWLP_USER));
    switch (LOWORD(wParam)) {
        case PRINT_DIALOG_OK: {
            char typed[kMaxName] = {};
            GetDlgItemTextA(dialog, PRINT_FILE_NAME, typed, kMaxName);
            request->name = typed;
            EndDialog(dialog, 1);
            return TRUE;
        }
        case PRINT_DIALOG_CANCEL:
            EndDialog(dialog, 0);
            return TRUE;
        default:
            return FALSE;
    }
}

}  // namespace

std::optional<std::string> AskForPrintFile() {
    FileRequest request;
    const INT_PTR result =
        DialogBoxParamA(PrintModule(), kPrintFileTemplate, GetActiveWindow(),
                        &FileDialogProcedure, reinterpret_cast<LPARAM>(&request));
    const std::size_t first = request.name.find_first_not_of(' ');
    // A cancelled dialog, one that could not open and a name of blanks alone all end here, before
    // substr is given a missing position.
    if (result != 1 || first == std::string::npos) {
        return std::nullopt;
    }
    // For two blanks, out.pdf and one blank, first is 2 and the last is 8, so 7 characters are
    // kept.
    return request.name.substr(first, request.name.find_last_not_of(' ') - first + 1);
}

}  // namespace win::print
