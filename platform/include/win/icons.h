// Cursors, icons and bitmaps, stock and from a module's resources.
#pragma once

#include "win/base.h"

namespace win {

// ---- Cursors ----

inline const LPCSTR IDC_ARROW = MAKEINTRESOURCEA(32512);
inline const LPCSTR IDC_IBEAM = MAKEINTRESOURCEA(32513);
inline const LPCSTR IDC_WAIT = MAKEINTRESOURCEA(32514);
inline const LPCSTR IDC_CROSS = MAKEINTRESOURCEA(32515);
inline const LPCSTR IDC_UPARROW = MAKEINTRESOURCEA(32516);
inline const LPCSTR IDC_SIZE = MAKEINTRESOURCEA(32640);
inline const LPCSTR IDC_ICON = MAKEINTRESOURCEA(32641);
inline const LPCSTR IDC_SIZENWSE = MAKEINTRESOURCEA(32642);
inline const LPCSTR IDC_SIZENESW = MAKEINTRESOURCEA(32643);
inline const LPCSTR IDC_SIZEWE = MAKEINTRESOURCEA(32644);
inline const LPCSTR IDC_SIZENS = MAKEINTRESOURCEA(32645);
inline const LPCSTR IDC_SIZEALL = MAKEINTRESOURCEA(32646);
inline const LPCSTR IDC_NO = MAKEINTRESOURCEA(32648);
inline const LPCSTR IDC_APPSTARTING = MAKEINTRESOURCEA(32650);

// A stock cursor (no instance and an IDC_ name); null for anything else.
HCURSOR LoadCursorA(HINSTANCE instance, LPCSTR name);
// Returns the cursor shown before; null hides the cursor.
HCURSOR SetCursor(HCURSOR cursor);
HCURSOR GetCursor();

// ---- Icons and bitmaps from resources ----

// The stock icons, numbered like resources.
inline const LPCSTR IDI_APPLICATION = MAKEINTRESOURCEA(32512);
inline const LPCSTR IDI_HAND = MAKEINTRESOURCEA(32513);
inline const LPCSTR IDI_QUESTION = MAKEINTRESOURCEA(32514);
inline const LPCSTR IDI_EXCLAMATION = MAKEINTRESOURCEA(32515);
inline const LPCSTR IDI_ASTERISK = MAKEINTRESOURCEA(32516);
inline const LPCSTR IDI_WINLOGO = MAKEINTRESOURCEA(32517);
inline const LPCSTR IDI_ERROR = IDI_HAND;
inline const LPCSTR IDI_WARNING = IDI_EXCLAMATION;
inline const LPCSTR IDI_INFORMATION = IDI_ASTERISK;

// DrawIconEx flags.
constexpr UINT DI_MASK = 0x0001;
constexpr UINT DI_IMAGE = 0x0002;
constexpr UINT DI_NORMAL = 0x0003;
constexpr UINT DI_DEFAULTSIZE = 0x0008;

// The icon group name of the module's resources (a stock icon with no module and an IDI_ name);
// null when there is none. Loaded icons are shared: loading one again gives the same handle.
HICON LoadIconA(HINSTANCE instance, LPCSTR name);
// Draws the icon at its standard size (SM_CXICON) with its transparency.
BOOL DrawIcon(HDC dc, int x, int y, HICON icon);
// Draws the icon's picture nearest the size (0: the standard size), stretched to it; the step
// and the flicker-free brush are not used.
BOOL DrawIconEx(HDC dc, int x, int y, HICON icon, int width, int height, UINT step,
                HBRUSH flickerFreeBrush, UINT flags);
// Shared icons stay; TRUE for any icon.
BOOL DestroyIcon(HICON icon);

// The bitmap resource as a bitmap object, which the caller deletes; null when there is none.
HBITMAP LoadBitmapA(HINSTANCE instance, LPCSTR name);

}  // namespace win
