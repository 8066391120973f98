// Windowing services: windows, messages, dialogs, controls, input, the bell.
#pragma once

#include "win/base.h"

namespace win {

// MessageBeep types.
constexpr UINT MB_OK = 0x0000;
constexpr UINT MB_ICONHAND = 0x0010;
constexpr UINT MB_ICONQUESTION = 0x0020;
constexpr UINT MB_ICONEXCLAMATION = 0x0030;
constexpr UINT MB_ICONASTERISK = 0x0040;
constexpr UINT MB_SIMPLEBEEP = 0xFFFFFFFF;

// Rings the display's bell; a headless platform records the beep instead.
BOOL MessageBeep(UINT type);

}  // namespace win
