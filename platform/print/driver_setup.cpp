/*
 * Runs a modal set-up dialog over one SetupRequest that lives on the stack of RunDriverSetup. The
 * request is filled by StartingSetup, put into the controls by ShowSetup when the dialog opens,
 * and replaced from ChosenSetup on OK, which also writes it to the profile. SetupProcedure reaches
 * the request through the dialog's DWLP_USER slot, so the slot must be set before a command is
 * handled.
 */
#include "print/driver_setup.h"

#include <algorithm>
#include <string>

#include "print/print_dialog_items.h"
#include "print/print_module.h"
#include "print/printer_target.h"
#include "win/user.h"

namespace win::print {

namespace {

struct SetupRequest {
    DocumentFormat format;
    std::string device;
    std::string port;
    PageSetup setup;
    // Set only from the result of WritePageSetup, so Cancel, a failed write and a dialog that
    // never opened all make RunDriverSetup return false.
    bool kept = false;
};

void ShowSetup(HWND dialog, const SetupRequest& request) {
    const std::string what = request.device + " on " + request.port +
                             (request.format == DocumentFormat::Pdf ? " (PDF)" : " (PostScript)");
    SetDlgItemTextA(dialog, SETUP_DEVICE, what.c_str());
    int selected = 0;
    int index = 0;
    for (const Paper& paper : Papers()) {
        SendDlgItemMessageA(dialog, SETUP_PAPER, CB_ADDSTRING, 0,
                            reinterpret_cast<LPARAM>(paper.name));
        // An unlisted paper has an empty name and matches no entry, so selected stays 0 and A4 is
        // shown.
        selected = paper.name == request.setup.paper ? index : selected;
        ++index;
    }
    SendDlgItemMessageA(dialog, SETUP_PAPER, CB_SETCURSEL, static_cast<WPARAM>(selected), 0);
    CheckRadioButton(dialog, SETUP_PORTRAIT, SETUP_LANDSCAPE,
                     request.setup.landscape ? SETUP_LANDSCAPE : SETUP_PORTRAIT);
    SetDlgItemInt(dialog, SETUP_COPIES, static_cast<UINT>(request.setup.copies), FALSE);
}

// The choice as the dialog shows it; copies outside 1 to 99 are brought inside.
PageSetup ChosenSetup(HWND dialog) {
    const auto papers = Papers();
    const LRESULT selected = SendDlgItemMessageA(dialog, SETUP_PAPER, CB_GETCURSEL, 0, 0);
    // CB_GETCURSEL gives -1 when nothing is selected, which falls back to the first paper. The
    // index is used on Papers(), so the list must keep the order in which ShowSetup added it.
    const Paper& paper =
        selected >= 0 && static_cast<std::size_t>(selected) < papers.size()
            ? papers[static_cast<std::size_t>(selected)]
            : papers.front();
    BOOL readable = FALSE;
    const UINT copies = GetDlgItemInt(dialog, SETUP_COPIES, &readable, FALSE);
    // The upper bound is applied while the value is still unsigned: 4000000000 becomes 99 rather
    // than a negative int. A typed 0 passes here and Of raises it to 1; unreadable text counts as
    // 1.
    return PageSetup::Of(paper, IsDlgButtonChecked(dialog, SETUP_LANDSCAPE) != 0,
                         readable != FALSE ? static_cast<int>(std::min<UINT>(copies, kMaxCopies))
                                           : 1);
}

INT_PTR SetupProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        SetWindowLongPtrA(dialog, DWLP_USER, lParam);
        ShowSetup(dialog, *reinterpret_cast<SetupRequest*>(lParam));
        return TRUE;
    }
    if (message != WM_COMMAND) {
        return FALSE;
    }
    auto* request = reinterpret_cast<SetupRequest*>(GetWindowLongPtrA(dialog, DWLP_USER));
    switch (LOWORD(wParam)) {
        case PRINT_DIALOG_OK:
            request->setup = ChosenSetup(dialog);
            request->kept = WritePageSetup(request->device, request->port, request->setup);
            EndDialog(dialog, 1);
            return TRUE;
        case PRINT_DIALOG_CANCEL:
            EndDialog(dialog, 0);
            return TRUE;
        default:
            return FALSE;
    }
}

}  // namespace

bool RunDriverSetup(HWND owner, DocumentFormat format, const char* device, const char* port) {
    SetupRequest request{format, device != nullptr ? device : "", port != nullptr ? port : "",
                         {}, false};
    request.setup = StartingSetup(request.device, request.port);
    DialogBoxParamA(PrintModule(), kDriverSetupTemplate, owner, &SetupProcedure,
                    reinterpret_cast<LPARAM>(&request));
    return request.kept;
}

}  // namespace win::print
