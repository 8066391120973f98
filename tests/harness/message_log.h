// A window class for tests that writes down every message its windows receive, in order, and
// lets a test answer chosen messages itself; everything else goes to DefWindowProcA.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "win/user.h"

namespace harness {

struct LoggedMessage {
    win::HWND window;
    win::UINT message;
    win::WPARAM wParam;
    win::LPARAM lParam;
};

// Registers the class once per process (CS_DBLCLKS, 16 window extra bytes, the arrow cursor, the
// white stock brush) and returns its name.
const char* LogClass();

// The messages received since the last Clear, oldest first.
std::vector<LoggedMessage>& Log();
// The codes of the logged messages, of one window (any window for null), in order.
std::vector<win::UINT> Codes(win::HWND window = nullptr);
// The logged codes of one window restricted to those listed.
std::vector<win::UINT> CodesAmong(win::HWND window, const std::vector<win::UINT>& interesting);

// Answers message for window (any window for null) with handler's result instead of the default.
using Handler = std::function<win::LRESULT(win::HWND, win::WPARAM, win::LPARAM)>;
void Answer(win::HWND window, win::UINT message, Handler handler);
// Forgets the log and every answer.
void ClearLog();

// A window of the class; WS_CHILD windows take id as their id.
win::HWND MakeLogWindow(const char* caption, win::DWORD style, win::RECT rect,
                        win::HWND parent = nullptr, int id = 0, win::DWORD exStyle = 0);

}  // namespace harness
