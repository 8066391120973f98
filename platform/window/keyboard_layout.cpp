// The platform's own keyboard layout (US), for key messages whose source did not say which
// character the key types.
#include "window/input_router.h"

namespace win::window {

namespace {

struct Punctuation {
    int virtualKey;
    char plain;
    char shifted;
};

// These keys ignore Caps Lock. The keypad operators and space type the same character with or
// without Shift.
constexpr Punctuation kPunctuation[] = {
    {VK_OEM_1, ';', ':'},     {VK_OEM_PLUS, '=', '+'},   {VK_OEM_COMMA, ',', '<'},
    {VK_OEM_MINUS, '-', '_'}, {VK_OEM_PERIOD, '.', '>'}, {VK_OEM_2, '/', '?'},
    {VK_OEM_3, '`', '~'},     {VK_OEM_4, '[', '{'},      {VK_OEM_5, '\\', '|'},
    {VK_OEM_6, ']', '}'},     {VK_OEM_7, '\'', '"'},     {VK_SPACE, ' ', ' '},
    {VK_MULTIPLY, '*', '*'},  {VK_ADD, '+', '+'},        {VK_SUBTRACT, '-', '-'},
    {VK_DECIMAL, '.', '.'},   {VK_DIVIDE, '/', '/'},
};

}  // namespace

// Returns '\0' when the key types nothing. The order matters: letters and the keys in the switch
// handle Control themselves, before the general test rejects it for the rest.
char CharacterForKey(int virtualKey, bool shift, bool capsLock, bool control) {
    if (virtualKey >= 'A' && virtualKey <= 'Z') {
        if (control) {
            // Ctrl+A to Ctrl+Z give the control characters 1 to 26, so Ctrl+C is 3.
            return static_cast<char>(virtualKey - 'A' + 1);
        }
        // Shift and Caps Lock cancel each other out: with both on, the letter is lower case.
        return static_cast<char>(shift != capsLock ? virtualKey : virtualKey - 'A' + 'a');
    }
    switch (virtualKey) {
        case VK_RETURN:
            return control ? '\n' : '\r';
        case VK_BACK:
            return '\b';
        case VK_TAB:
            return control ? '\0' : '\t';
        case VK_ESCAPE:
            return '\x1B';
        default:
            break;
    }
    if (control) {
        return '\0';
    }
    if (virtualKey >= '0' && virtualKey <= '9') {
        // Indexed by digit, starting at 0: Shift+2 takes index 2, which is '@'.
        static constexpr char kShiftedDigits[] = ")!@#$%^&*(";
        return shift ? kShiftedDigits[virtualKey - '0'] : static_cast<char>(virtualKey);
    }
    if (virtualKey >= VK_NUMPAD0 && virtualKey <= VK_NUMPAD9) {
        // Shift is ignored here: keypad digits stay digits.
        return static_cast<char>('0' + virtualKey - VK_NUMPAD0);
    }
    for (const Punctuation& key : kPunctuation) {
        if (key.virtualKey == virtualKey) {
            return shift ? key.shifted : key.plain;
        }
    }
    return '\0';
}

}  // namespace win::window
