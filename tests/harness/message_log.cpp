/*
 * Records the messages reaching windows of one test class and then replies with a handler chosen
 * by the test, or with the system default. LogProcedure is where it meets: it appends to the list
 * behind Log, then searches the handlers stored by Answer. Both lists are shared by the whole
 * process and outlive the windows, so tests call ClearLog to keep old entries and handlers from
 * reaching the next one.
 */
#include "harness/message_log.h"

#include <algorithm>

#include "win/gdi.h"

namespace harness {

using namespace win;

namespace {

struct Answered {
    HWND window;
    UINT message;
    Handler handler;
};

std::vector<Answered>& Answers() {
    static std::vector<Answered> answers;
    return answers;
}

// The message is logged before any handler runs, so messages a handler sends to these windows
// appear after the one that caused them.
LRESULT LogProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    Log().push_back(LoggedMessage{window, message, wParam, lParam});
    // A copy: the handler may add or clear answers.
    const std::vector<Answered> answers = Answers();
    // The first match in order of registration wins, so a later answer for the same window and
    // message has no effect until ClearLog.
    for (const Answered& answered : answers) {
        if (answered.message == message &&
            (answered.window == nullptr || answered.window == window)) {
            return answered.handler(window, wParam, lParam);
        }
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

const char* LogClass() {
    // The static runs the registration on the first call and remembers the result; later calls do
    // not register again.
    static const bool registered = [] {
        WNDCLASSA windowClass{};
        windowClass.style = CS_DBLCLKS;
        windowClass.lpfnWndProc = LogProcedure;
        windowClass.cbWndExtra = 16;
        windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
        windowClass.hbrBackground = reinterpret_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
        windowClass.lpszClassName = "LogWindow";
        return RegisterClassA(&windowClass) != 0;
    }();
    return registered ? "LogWindow" : nullptr;
}

std::vector<LoggedMessage>& Log() {
    static std::vector<LoggedMessage> log;
    return log;
}

std::vector<UINT> Codes(HWND window) {
    return CodesAmong(window, {});
}

std::vector<UINT> CodesAmong(HWND window, const std::vector<UINT>& interesting) {
    std::vector<UINT> codes;
    for (const LoggedMessage& logged : Log()) {
        // An empty list means no restriction, which is what Codes relies on.
        const bool listed = interesting.empty() || std::find(interesting.begin(), interesting.end(),
                                                             logged.message) != interesting.end();
        if ((window == nullptr || logged.window == window) && listed) {
            codes.push_back(logged.message);
        }
    }
    return codes;
}

// A null window also covers messages sent during creation, before the test has a handle to name.
void Answer(HWND window, UINT message, Handler handler) {
    Answers().push_back(Answered{window, message, std::move(handler)});
}

void ClearLog() {
    Log().clear();
    Answers().clear();
}

HWND MakeLogWindow(const char* caption, DWORD style, RECT rect, HWND parent, int id,
                   DWORD exStyle) {
    // The rectangle holds edges, not a size: left 10 and right 210 give a width of 200.
    return CreateWindowExA(exStyle, LogClass(), caption, style, rect.left, rect.top,
                           rect.right - rect.left, rect.bottom - rect.top, parent,
                           reinterpret_cast<HMENU>(static_cast<LONG_PTR>(id)), nullptr, nullptr);
}

}  // namespace harness
