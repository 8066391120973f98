// Keys from the X server as the platform knows them: the virtual-key code of a key, from the
// symbol on its cap (its first level, so Shift+1 is still the key '1'), and the Windows-1252
// character it types with the modifiers held.
#pragma once

#include <X11/Xlib.h>

namespace win::display::x11 {

// The virtual key of a key whose cap shows base and which, with the present modifiers, types
// typed (the keypad follows Num Lock through typed). 0 for a key the platform has no code for.
int VirtualKeyOf(KeySym base, KeySym typed);

// The character typed, 0 for none or one the code page lacks. With Control held a letter types
// its control character and anything else is left to the platform's layout (0).
char CharacterOf(KeySym typed, bool control);

// Reads a key event: its virtual key (0: none) and character.
struct KeyRead {
    int virtualKey;
    char character;
};
KeyRead ReadKey(::Display* display, const XKeyEvent& event);

// Virtual key for a key that types a character but has no code on the US layout.
inline constexpr int kVirtualKeyOem8 = 0xDF;

}  // namespace win::display::x11
