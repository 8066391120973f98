// The platform's headers come before Xlib's, whose macros (None, Bool, Status) they would trip on.
#include "text/windows1252.h"
#include "win/user.h"

#include "display/x11/x11_keyboard.h"

#include <X11/XKBlib.h>
#include <X11/keysym.h>
#include <xkbcommon/xkbcommon.h>

#include <array>

namespace win::display::x11 {

namespace {

// Turns an X key event into a virtual-key code and a Windows-1252 character. ReadKey takes two
// symbols from one keycode, that of the first level and that under the modifiers held;
// VirtualKeyOf picks which of them to look up, and CodeOf resolves it by ranges first and then by
// the table. CharacterOf works from the modified symbol alone, and VirtualKeyOf asks it too, to
// decide whether a key without a code still counts. Nothing is remembered from one event to the
// next.
struct KeyCode {
    KeySym symbol;
    int virtualKey;
};

// Several symbols may share a virtual key, as left and right modifiers or the keypad's twins do,
// but a symbol should stand here once, since the search stops at the first match. The array's size
// is written out and has to grow with the rows.
constexpr std::array<KeyCode, 61> kKeys{{
    {XK_BackSpace, VK_BACK},
    {XK_Tab, VK_TAB},
    {XK_ISO_Left_Tab, VK_TAB},
    {XK_Clear, VK_CLEAR},
    {XK_Return, VK_RETURN},
    {XK_Pause, VK_PAUSE},
    {XK_Scroll_Lock, VK_SCROLL},
    {XK_Escape, VK_ESCAPE},
    {XK_Delete, VK_DELETE},
    {XK_Home, VK_HOME},
    {XK_Left, VK_LEFT},
    {XK_Up, VK_UP},
    {XK_Right, VK_RIGHT},
    {XK_Down, VK_DOWN},
    {XK_Prior, VK_PRIOR},
    {XK_Next, VK_NEXT},
    {XK_End, VK_END},
    {XK_Insert, VK_INSERT},
    {XK_Help, VK_HELP},
    {XK_Break, VK_CANCEL},
    {XK_Num_Lock, VK_NUMLOCK},
    {XK_Caps_Lock, VK_CAPITAL},
    {XK_Shift_L, VK_SHIFT},
    {XK_Shift_R, VK_SHIFT},
    {XK_Control_L, VK_CONTROL},
    {XK_Control_R, VK_CONTROL},
    {XK_Alt_L, VK_MENU},
    {XK_Alt_R, VK_MENU},
    {XK_Meta_L, VK_MENU},
    {XK_Meta_R, VK_MENU},
    {XK_space, VK_SPACE},
    {XK_KP_Enter, VK_RETURN},
    {XK_KP_Home, VK_HOME},
    {XK_KP_Left, VK_LEFT},
    {XK_KP_Up, VK_UP},
    {XK_KP_Right, VK_RIGHT},
    {XK_KP_Down, VK_DOWN},
    {XK_KP_Prior, VK_PRIOR},
    {XK_KP_Next, VK_NEXT},
    {XK_KP_End, VK_END},
    {XK_KP_Begin, VK_CLEAR},
    {XK_KP_Insert, VK_INSERT},
    {XK_KP_Delete, VK_DELETE},
    {XK_KP_Multiply, VK_MULTIPLY},
    {XK_KP_Add, VK_ADD},
    {XK_KP_Subtract, VK_SUBTRACT},
    {XK_KP_Decimal, VK_DECIMAL},
    {XK_KP_Separator, VK_DECIMAL},
    {XK_KP_Divide, VK_DIVIDE},
    {XK_semicolon, VK_OEM_1},
    {XK_equal, VK_OEM_PLUS},
    {XK_comma, VK_OEM_COMMA},
    {XK_minus, VK_OEM_MINUS},
    {XK_period, VK_OEM_PERIOD},
    {XK_slash, VK_OEM_2},
    {XK_grave, VK_OEM_3},
    {XK_bracketleft, VK_OEM_4},
    {XK_backslash, VK_OEM_5},
    {XK_bracketright, VK_OEM_6},
    {XK_apostrophe, VK_OEM_7},
    {XK_KP_Equal, VK_OEM_PLUS},
}};

// X has symbols for function keys beyond F24, the virtual keys do not; without this bound the sum
// in CodeOf would run into unrelated codes.
constexpr KeySym kLastFunctionKey = XK_F24;

int CodeOf(KeySym symbol) {
    // Both cases give the capital's ASCII code, which is the virtual key: XK_c and XK_C both
    // become 'C'.
    if (symbol >= XK_a && symbol <= XK_z) {
        return static_cast<int>(symbol - XK_a) + 'A';
    }
    if (symbol >= XK_A && symbol <= XK_Z) {
        return static_cast<int>(symbol - XK_A) + 'A';
    }
    if (symbol >= XK_0 && symbol <= XK_9) {
        return static_cast<int>(symbol - XK_0) + '0';
    }
    if (symbol >= XK_F1 && symbol <= kLastFunctionKey) {
        return static_cast<int>(symbol - XK_F1) + VK_F1;
    }
    if (symbol >= XK_KP_0 && symbol <= XK_KP_9) {
        return static_cast<int>(symbol - XK_KP_0) + VK_NUMPAD0;
    }
    for (const KeyCode& key : kKeys) {
        if (key.symbol == symbol) {
            return key.virtualKey;
        }
    }
    return 0;
}

// XK_KP_Equal lies above this range, so it is looked up through the base symbol.
bool IsKeypad(KeySym symbol) {
    return symbol >= XK_KP_Space && symbol <= XK_KP_9;
}

}  // namespace

int VirtualKeyOf(KeySym base, KeySym typed) {
    // With Num Lock the keypad's 7 types XK_KP_7 and gives VK_NUMPAD7, without it XK_KP_Home and
    // VK_HOME. Elsewhere the base decides.
    const int code = CodeOf(IsKeypad(typed) ? typed : base);
    if (code != 0) {
        return code;
    }
    // A key of another layout (ä, é) still reaches the program with its character.
    return CharacterOf(typed, false) != '\0' ? kVirtualKeyOem8 : 0;
}

char CharacterOf(KeySym typed, bool control) {
    const char32_t code = xkb_keysym_to_utf32(static_cast<xkb_keysym_t>(typed));
    // Delete comes out as 0x7F and is treated as typing nothing.
    if (code == 0 || code == 0x7F) {
        return '\0';
    }
    if (control) {
        const bool letter = (code >= 'a' && code <= 'z') || (code >= 'A' && code <= 'Z');
        // The low five bits are the control character in either case: 'c' (0x63) and 'C' (0x43)
        // both give 0x03.
        return letter ? static_cast<char>(code & 0x1F) : '\0';
    }
    const std::optional<unsigned char> byte = text::Byte1252Of(code);
    return byte ? static_cast<char>(*byte) : '\0';
}

KeyRead ReadKey(::Display* display, const XKeyEvent& event) {
    // The global qualifier picks Xlib's KeyCode; the struct above hides that name here.
    const auto keycode = static_cast<::KeyCode>(event.keycode);
    // The active layout group is part of the event's state, so the base symbol follows a switch of
    // layout.
    const int group = XkbGroupForCoreState(event.state);
    const KeySym base = XkbKeycodeToKeysym(display, keycode, group, 0);
    unsigned int consumed = 0;
    KeySym typed = NoSymbol;
    if (XkbLookupKeySym(display, keycode, event.state, &consumed, &typed) == False) {
        // Without a symbol for these modifiers the key counts as typed plain.
        typed = base;
    }
    return KeyRead{VirtualKeyOf(base, typed), CharacterOf(typed, (event.state & ControlMask) != 0)};
}

}  // namespace win::display::x11
