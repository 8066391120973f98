// Kernel services: resources of the program and of its libraries.
#pragma once

#include "win/base.h"

namespace win {

// Standard resource types.
inline LPSTR const RT_CURSOR = MAKEINTRESOURCEA(1);
inline LPSTR const RT_BITMAP = MAKEINTRESOURCEA(2);
inline LPSTR const RT_ICON = MAKEINTRESOURCEA(3);
inline LPSTR const RT_MENU = MAKEINTRESOURCEA(4);
inline LPSTR const RT_DIALOG = MAKEINTRESOURCEA(5);
inline LPSTR const RT_STRING = MAKEINTRESOURCEA(6);
inline LPSTR const RT_FONTDIR = MAKEINTRESOURCEA(7);
inline LPSTR const RT_FONT = MAKEINTRESOURCEA(8);
inline LPSTR const RT_ACCELERATOR = MAKEINTRESOURCEA(9);
inline LPSTR const RT_RCDATA = MAKEINTRESOURCEA(10);
inline LPSTR const RT_MESSAGETABLE = MAKEINTRESOURCEA(11);
inline LPSTR const RT_GROUP_CURSOR = MAKEINTRESOURCEA(12);
inline LPSTR const RT_GROUP_ICON = MAKEINTRESOURCEA(14);
inline LPSTR const RT_VERSION = MAKEINTRESOURCEA(16);

// Finds the resource of the given name and type in a module (null: the program), or returns null.
// A text name or type is matched without regard to case; "#123" stands for the number 123.
HRSRC FindResourceA(HMODULE module, LPCSTR name, LPCSTR type);

// The resource's data as a handle for LockResource, or null when the resource is not the module's.
HGLOBAL LoadResource(HMODULE module, HRSRC resource);

// The first byte of a loaded resource, or null. The data are read-only and stay valid as long as
// the module stays loaded.
LPVOID LockResource(HGLOBAL loaded);

// The size of the resource's data in bytes, or 0 when the resource is not the module's.
DWORD SizeofResource(HMODULE module, HRSRC resource);

// Resource data live as long as their module: nothing to free. FALSE for a loaded resource, TRUE
// (failure) for a handle that names none.
BOOL FreeResource(HGLOBAL loaded);

}  // namespace win
