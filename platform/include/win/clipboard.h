// The clipboard.
#pragma once

#include "win/base.h"

namespace win {

// ---- The clipboard ----
// What the program puts here is offered to the other programs of the desktop; the clipboard owns
// each block (and a picture's metafile) handed to SetClipboardData until it is emptied.

// Text: a global memory block holding Windows-1252 text up to a terminating 0.
constexpr UINT CF_TEXT = 1;
// A picture: a global memory block holding a METAFILEPICT (win/gdi.h).
constexpr UINT CF_METAFILEPICT = 3;

// Opens the clipboard for the window (null: for the program); FALSE while it is open already.
BOOL OpenClipboard(HWND owner);
// Ends the opening; what was put on the clipboard meanwhile goes out to the desktop.
BOOL CloseClipboard();
// Frees everything on the clipboard and makes the opening window its owner. Needs it open.
BOOL EmptyClipboard();
// Puts the block on the clipboard in that format, replacing (and freeing) what it held in it.
// Needs the clipboard open; returns data, or null on failure (a null block is refused).
HANDLE SetClipboardData(UINT format, HANDLE data);
// The block held in that format, null for none. Needs the clipboard open.
HANDLE GetClipboardData(UINT format);
BOOL IsClipboardFormatAvailable(UINT format);

}  // namespace win
