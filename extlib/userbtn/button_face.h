// The drawing of one owner-drawn push button in the Windows 95 look: raised when up, sunken
// when pressed, a dark frame and a dotted focus rectangle when it has the keyboard focus,
// greyed and embossed when disabled. The common ids carry a small picture beside the text: a
// check mark for OK and Yes, a cross for Cancel and No.
#pragma once

#include "win/gdi.h"

namespace userbtn {

struct ButtonState {
    bool pressed = false;
    bool focused = false;
    bool disabled = false;
};

struct ButtonFace {
    win::HDC dc = nullptr;
    win::RECT rect{};       // the whole button, in the context's coordinates
    int id = 0;             // the control id, which chooses the picture
    const char* text = "";  // may hold '&' before the mnemonic letter
    ButtonState state;
};

enum class Picture { None, CheckMark, Cross };

Picture PictureFor(int id);

// Draws over every pixel of the button's rectangle. Leaves the context's objects and colours as
// found.
void DrawButtonFace(const ButtonFace& face);

}  // namespace userbtn
