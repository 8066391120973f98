// Reaching a dialog's items by id, and the dialog units of a dialog.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "dialog/dialog_font.h"
#include "dialog/dialog_state.h"
#include "window/window_object.h"
#include "window/window_tree.h"

namespace win {

// The children in their order, front first, as GW_CHILD and GW_HWNDNEXT walk them; walked here
// straight, since a window that refreshes its items looks each of them up every time.
HWND GetDlgItem(HWND dialog, int id) {
    const window::WindowTree& tree = window::Tree();
    const window::WindowObject* parent = tree.Find(dialog);
    // The desktop's children are top-level windows, not dialog items.
    if (parent == nullptr || parent->desktop) {
        return nullptr;
    }
    for (const HWND child : parent->children) {
        const window::WindowObject* item = tree.Find(child);
        // When ids repeat, the first child in order wins.
        if (item != nullptr && static_cast<int>(item->id) == id) {
            return child;
        }
    }
    return nullptr;
}

int GetDlgCtrlID(HWND control) {
    // Only a child window has an id; for other windows the same slot holds the menu handle, so
    // they report 0.
    if (IsWindow(control) == FALSE ||
        (static_cast<DWORD>(GetWindowLongA(control, GWL_STYLE)) & WS_CHILD) == 0) {
        return 0;
    }
    return static_cast<int>(GetWindowLongPtrA(control, GWLP_ID));
}

BOOL SetDlgItemTextA(HWND dialog, int id, LPCSTR text) {
    return SetWindowTextA(GetDlgItem(dialog, id), text);
}

UINT GetDlgItemTextA(HWND dialog, int id, LPSTR text, int maxCount) {
    const HWND item = GetDlgItem(dialog, id);
    if (item == nullptr) {
        // The caller's buffer becomes an empty string if it has room for the terminator, instead
        // of keeping its old content.
        if (text != nullptr && maxCount > 0) {
            text[0] = '\0';
        }
        return 0;
    }
    return static_cast<UINT>(GetWindowTextA(item, text, maxCount));
}

BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned) {
    // The longest text, -2147483648, takes 12 bytes with its terminator.
    char text[16];
    if (isSigned != FALSE) {
        std::snprintf(text, sizeof text, "%d", static_cast<int>(value));
    } else {
        std::snprintf(text, sizeof text, "%u", value);
    }
    return SetDlgItemTextA(dialog, id, text);
}

UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned) {
    char text[32] = {};
    GetDlgItemTextA(dialog, id, text, sizeof text);
    const char* start = text;
    while (*start == ' ') {
        ++start;
    }
    char* end = nullptr;
    // Parsing in 64 bits covers both the signed and unsigned 32-bit ranges. Longer numbers
    // saturate far outside both and fail the range check below.
    const long long value = std::strtoll(start, &end, 10);
    while (end != nullptr && *end == ' ') {
        ++end;
    }
    // -1 is refused when unsigned, 4294967295 when signed.
    const bool fits = isSigned != FALSE ? value >= INT32_MIN && value <= INT32_MAX
                                        : value >= 0 && value <= UINT32_MAX;
    // Text without digits leaves end at start and fails. Trailing blanks are allowed, so "12 " is
    // accepted while "12a" is not.
    const bool ok = end != start && end != nullptr && *end == '\0' && fits;
    if (translated != nullptr) {
        *translated = ok ? TRUE : FALSE;
    }
    // Zero stands for failure as well as for a real 0; only translated tells them apart.
    return ok ? static_cast<UINT>(value) : 0;
}

LRESULT SendDlgItemMessageA(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam) {
    const HWND item = GetDlgItem(dialog, id);
    return item != nullptr ? SendMessageA(item, message, wParam, lParam) : 0;
}

BOOL CheckDlgButton(HWND dialog, int id, UINT check) {
    const HWND item = GetDlgItem(dialog, id);
    if (item == nullptr) {
        return FALSE;
    }
    SendMessageA(item, BM_SETCHECK, check, 0);
    // Success means that the item exists, whatever it made of the message.
    return TRUE;
}

BOOL CheckRadioButton(HWND dialog, int firstId, int lastId, int checkId) {
    bool any = false;
    for (HWND child = GetWindow(dialog, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        const auto id = static_cast<int>(GetWindowLongPtrA(child, GWLP_ID));
        if (id >= firstId && id <= lastId) {
            // Every child with an id in the inclusive range is set, so checking one button clears
            // the others in the same pass.
            SendMessageA(child, BM_SETCHECK, id == checkId ? BST_CHECKED : BST_UNCHECKED, 0);
            any = true;
        }
    }
    return any ? TRUE : FALSE;
}

UINT IsDlgButtonChecked(HWND dialog, int id) {
    // A missing item yields 0, the same as BST_UNCHECKED.
    return static_cast<UINT>(SendDlgItemMessageA(dialog, id, BM_GETCHECK, 0, 0));
}

BOOL MapDialogRect(HWND dialogWindow, LPRECT rect) {
    const dialog::DialogState* state = dialog::FindDialog(dialogWindow);
    // Base units exist only for windows with a registered DialogState; for others the rectangle
    // stays untouched.
    if (state == nullptr || rect == nullptr) {
        return FALSE;
    }
    *rect = dialog::DialogUnitsToPixels(*rect, state->baseUnits);
    return TRUE;
}

LONG GetDialogBaseUnits() {
    // Measured once, on the first call, and kept. The width goes in the low word and the height in
    // the high word: 8 by 16 packs to 0x00100008.
    static const SIZE units =
        dialog::BaseUnitsOf(reinterpret_cast<HFONT>(GetStockObject(SYSTEM_FONT)));
    return static_cast<LONG>(MAKELONG(static_cast<WORD>(units.cx), static_cast<WORD>(units.cy)));
}

}  // namespace win
