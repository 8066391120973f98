// Keys from the X server as virtual keys and Windows-1252 characters.
#include <gtest/gtest.h>

#include "win/user.h"

#include "display/x11/x11_keyboard.h"

#include <X11/keysym.h>

namespace win::display::x11 {
namespace {

// One key press: the keysym of the key without modifiers, the keysym it gives with the modifiers
// in force, and the virtual key expected. A virtualKey of 0 means that the key has none.
struct KeyCase {
    KeySym base;
    KeySym typed;
    int virtualKey;
};

class VirtualKeyTest : public ::testing::TestWithParam<KeyCase> {};

// Shift+1 has base XK_1 and typed XK_exclam and gives '1', so the base decides. On the keypad the
// base is XK_KP_Home in both cases, and only typed tells VK_NUMPAD0 + 7 from VK_HOME.
TEST_P(VirtualKeyTest, TheKeyCapDecidesExceptOnTheKeypad) {
    EXPECT_EQ(VirtualKeyOf(GetParam().base, GetParam().typed), GetParam().virtualKey);
}

INSTANTIATE_TEST_SUITE_P(Keys, VirtualKeyTest,
                         ::testing::Values(KeyCase{XK_a, XK_A, 'A'}, KeyCase{XK_1, XK_exclam, '1'},
                                           KeyCase{XK_F10, XK_F10, VK_F10},
                                           KeyCase{XK_Return, XK_Return, VK_RETURN},
                                           KeyCase{XK_Tab, XK_ISO_Left_Tab, VK_TAB},
                                           KeyCase{XK_Alt_L, XK_Alt_L, VK_MENU},
                                           KeyCase{XK_semicolon, XK_colon, VK_OEM_1},
                                           // Num Lock on: the digit; off: the cursor key.
                                           KeyCase{XK_KP_Home, XK_KP_7, VK_NUMPAD0 + 7},
                                           KeyCase{XK_KP_Home, XK_KP_Home, VK_HOME},
                                           // A key the US layout lacks still reaches the program.
                                           KeyCase{XK_adiaeresis, XK_adiaeresis, kVirtualKeyOem8},
                                           KeyCase{XK_ISO_Level3_Shift, XK_ISO_Level3_Shift, 0}));

// A character of '\0' means that the key types nothing.
struct CharacterCase {
    KeySym typed;
    bool control;
    char character;
};

class CharacterTest : public ::testing::TestWithParam<CharacterCase> {};

TEST_P(CharacterTest, KeysTypeWindows1252) {
    EXPECT_EQ(CharacterOf(GetParam().typed, GetParam().control), GetParam().character);
}

// The euro sign must go through the code page: its keysym is 0x20AC, but its byte is 0x80. With
// Control held, c and C both give 3, the letter's place in the alphabet, while the bracket gives
// nothing.
INSTANTIATE_TEST_SUITE_P(
    Characters, CharacterTest,
    ::testing::Values(
        CharacterCase{XK_a, false, 'a'}, CharacterCase{XK_A, false, 'A'},
        CharacterCase{XK_mu, false, '\xB5'}, CharacterCase{XK_EuroSign, false, '\x80'},
        CharacterCase{XK_Return, false, '\r'}, CharacterCase{XK_BackSpace, false, '\b'},
        CharacterCase{XK_Delete, false, '\0'}, CharacterCase{XK_F1, false, '\0'},
        // Not in the code page.
        CharacterCase{XK_Greek_alpha, false, '\0'}, CharacterCase{XK_c, true, '\x03'},
        CharacterCase{XK_C, true, '\x03'}, CharacterCase{XK_bracketleft, true, '\0'}));

}  // namespace
}  // namespace win::display::x11
