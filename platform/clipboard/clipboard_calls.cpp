// The clipboard calls of the platform API.
#include "clipboard/clipboard.h"

namespace win {

using clipboard::TheClipboard;

BOOL OpenClipboard(HWND owner) {
    return TheClipboard().Open(owner) ? TRUE : FALSE;
}

BOOL CloseClipboard() {
    return TheClipboard().Close() ? TRUE : FALSE;
}

BOOL EmptyClipboard() {
    return TheClipboard().Empty() ? TRUE : FALSE;
}

// A null result means the handle was not taken and is still the caller's.
HANDLE SetClipboardData(UINT format, HANDLE data) {
    return TheClipboard().Set(format, data);
}

// The handle returned remains the clipboard's, so the caller must not free it.
HANDLE GetClipboardData(UINT format) {
    return TheClipboard().Get(format);
}

// This also answers while the clipboard is closed, when GetClipboardData returns null.
BOOL IsClipboardFormatAvailable(UINT format) {
    return TheClipboard().Available(format) ? TRUE : FALSE;
}

}  // namespace win
