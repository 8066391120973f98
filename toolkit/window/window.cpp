/*
 * Turns window messages into calls of virtual handlers on the object that owns the window. The
 * constructor passes its own address to the creation call, WindowProcedure stores it in the
 * window, and later messages find the object there. Dispatch records the message, looks up its row
 * in a table and calls the handler with decoded arguments; messages without a row go to the
 * system's default. The recorded message is shared state that default handlers read and a nested
 * message overwrites. The class has to be registered before the first object is made.
 */
#include "toolkit/window/window.h"

#include <array>

#include "toolkit/application/application.h"
#include "win/gdi.h"

namespace toolkit {

namespace {

constexpr int kObjectWord = 0;

// The pointer a mouse message carries: x in the low word, y in the high word, each unsigned.
win::POINT MousePoint(win::LPARAM lParam) {
    const auto bits = static_cast<win::UINT_PTR>(lParam);
    return {win::LOWORD(bits), win::HIWORD(bits)};
}

// The class icon from the program's resources; none for id 0.
win::HICON ClassIcon(int iconId) {
    return iconId != 0 ? win::LoadIconA(Application::Instance(), win::MAKEINTRESOURCEA(iconId))
                       : nullptr;
}

}  // namespace

// One row of the slot table: the message and the call that turns it into its handler's
// arguments.
struct Window::SlotEntry {
    win::UINT message;
    win::LRESULT (*call)(Window& window, win::WPARAM wParam, win::LPARAM lParam);
};

Window::Window(int showCommand, const char* title, int x, int y, int width, int height,
               win::HMENU menu, win::HWND parent, win::DWORD style)
    : DrawingDevice(KindWindow) {
    // The window procedure links the object while this call runs, so handle is set by then.
    const win::HWND created =
        win::CreateWindowExA(0, kClassName, title != nullptr ? title : kClassName, style, x, y,
                             width, height, parent, menu, Application::Instance(), this);
    // When creation fails this is null and replaces what Attach may have stored, so the destructor
    // has nothing to destroy.
    handle = created;
    win::ShowWindow(handle, showCommand);
    win::UpdateWindow(handle);
}

Window::~Window() {
    if (handle != nullptr) {
        // Sends WM_DESTROY through WindowProcedure before it returns. The members that Dispatch
        // writes are still alive then, since they go only after this body.
        win::DestroyWindow(handle);
    }
}

int Window::RegisterWindowClass(int iconId, const char* menuName) {
    win::WNDCLASSA windowClass{};
    windowClass.style = win::CS_HREDRAW | win::CS_VREDRAW;
    windowClass.lpfnWndProc = &Window::WindowProcedure;
    windowClass.cbClsExtra = 0;
    // The system fills these bytes with zero, which is why FromHandle gives null until Attach has
    // run.
    windowClass.cbWndExtra = kExtraBytes;
    windowClass.hInstance = Application::Instance();
    windowClass.hIcon = ClassIcon(iconId);
    windowClass.hCursor = win::LoadCursorA(nullptr, win::IDC_ARROW);
    windowClass.hbrBackground =
        reinterpret_cast<win::HBRUSH>(win::GetStockObject(win::WHITE_BRUSH));
    windowClass.lpszMenuName = menuName;
    windowClass.lpszClassName = kClassName;
    // RegisterClassA gives 0 on failure, so the result is turned round; registering the same name
    // a second time fails too.
    return win::RegisterClassA(&windowClass) != 0 ? 0 : 1;
}

Window* Window::FromHandle(win::HWND window) {
    return reinterpret_cast<Window*>(win::GetWindowLongPtrA(window, kObjectWord));
}

win::LRESULT Window::WindowProcedure(win::HWND window, win::UINT message, win::WPARAM wParam,
                                     win::LPARAM lParam) {
    Window* object = FromHandle(window);
    if (object == nullptr) {
        // Messages before the link (WM_GETMINMAXINFO comes before WM_NCCREATE) get the default.
        if (message != win::WM_NCCREATE && message != win::WM_CREATE) {
            return win::DefWindowProcA(window, message, wParam, lParam);
        }
        // Both creation messages carry a CREATESTRUCTA, whose lpCreateParams is the this pointer
        // from the constructor. It went in as a Window*, so the cast back from void* has to name
        // Window and not a derived class.
        const auto* creation = reinterpret_cast<const win::CREATESTRUCTA*>(lParam);
        object = creation != nullptr ? static_cast<Window*>(creation->lpCreateParams) : nullptr;
        if (object == nullptr) {
            return win::DefWindowProcA(window, message, wParam, lParam);
        }
        object->Attach(window);
    }
    return object->Dispatch(message, wParam, lParam);
}

void Window::Attach(win::HWND window) {
    handle = window;
    win::SetWindowLongPtrA(window, kObjectWord, reinterpret_cast<win::LONG_PTR>(this));
}

const Window::SlotEntry* Window::FindSlot(win::UINT message) {
    using win::LPARAM;
    using win::WPARAM;
    // The size has to match the rows: a spare element would have message 0 and a null call, and
    // WM_NULL would find it. WM_SETCURSOR has no row because Dispatch takes it earlier.
    static constexpr std::array<SlotEntry, 21> kSlots{{
        {win::WM_DESTROY, [](Window& w, WPARAM, LPARAM) { return w.OnDestroy(); }},
        {win::WM_CLOSE, [](Window& w, WPARAM, LPARAM) { return w.OnClose(); }},
        {win::WM_COMMAND, [](Window& w, WPARAM wp, LPARAM) { return w.OnCommand(win::LOWORD(wp)); }},
        {win::WM_USER, [](Window& w, WPARAM wp, LPARAM lp) { return w.OnUserMessage(wp, lp); }},
        {win::WM_ERASEBKGND, [](Window& w, WPARAM, LPARAM) { return w.OnEraseBackground(); }},
        {win::WM_KEYDOWN, [](Window& w, WPARAM wp, LPARAM) { return w.OnKeyDown(win::LOWORD(wp)); }},
        {win::WM_KEYUP, [](Window& w, WPARAM wp, LPARAM) { return w.OnKeyUp(win::LOWORD(wp)); }},
        {win::WM_CHAR, [](Window& w, WPARAM wp, LPARAM) { return w.OnChar(win::LOWORD(wp)); }},
        {win::WM_RBUTTONDOWN,
         [](Window& w, WPARAM, LPARAM lp) {
             win::POINT point = MousePoint(lp);
             return w.OnRightButtonDown(&point);
         }},
        {win::WM_LBUTTONDOWN,
         [](Window& w, WPARAM, LPARAM lp) {
             win::POINT point = MousePoint(lp);
             return w.OnLeftButtonDown(&point);
         }},
        {win::WM_MOUSEMOVE,
         [](Window& w, WPARAM, LPARAM lp) {
             win::POINT point = MousePoint(lp);
             return w.OnMouseMove(&point);
         }},
        {win::WM_SYSCOMMAND,
         [](Window& w, WPARAM wp, LPARAM) { return w.OnSysCommand(win::LOWORD(wp)); }},
        {win::WM_SIZE,
         [](Window& w, WPARAM, LPARAM lp) {
             // For example, 0x014001E0 is a width of 480 and a height of 320.
             const auto bits = static_cast<win::UINT_PTR>(lp);
             return w.OnSize(win::LOWORD(bits), win::HIWORD(bits));
         }},
        {win::WM_TIMER,
         [](Window& w, WPARAM wp, LPARAM) { return w.OnTimer(static_cast<unsigned>(wp)); }},
        {win::WM_CTLCOLOREDIT,
         [](Window& w, WPARAM wp, LPARAM lp) { return w.OnControlColor(wp, lp); }},
        {win::WM_CTLCOLORLISTBOX,
         [](Window& w, WPARAM wp, LPARAM lp) { return w.OnControlColor(wp, lp); }},
        {win::WM_CTLCOLORSTATIC,
         [](Window& w, WPARAM wp, LPARAM lp) { return w.OnControlColor(wp, lp); }},
        {win::WM_VSCROLL,
         [](Window& w, WPARAM wp, LPARAM) { return w.OnVScroll(win::LOWORD(wp), win::HIWORD(wp)); }},
        {win::WM_HSCROLL,
         [](Window& w, WPARAM wp, LPARAM) { return w.OnHScroll(win::LOWORD(wp), win::HIWORD(wp)); }},
        {win::WM_SETFOCUS,
         [](Window& w, WPARAM wp, LPARAM) {
             return w.OnSetFocus(reinterpret_cast<win::HWND>(wp));
         }},
        {win::WM_PAINT, [](Window& w, WPARAM, LPARAM) { return w.DispatchPaint(); }},
    }};
    for (const SlotEntry& entry : kSlots) {
        if (entry.message == message) {
            return &entry;
        }
    }
    return nullptr;
}

win::LRESULT Window::Dispatch(win::UINT message, win::WPARAM wParam, win::LPARAM lParam) {
    // Kept for handlers, which mostly get decoded arguments. Nothing restores these after a nested
    // message: a handler that calls Update() may find WM_PAINT as the current message afterwards.
    currentWParam = wParam;
    currentLParam = lParam;
    currentMessage = message;
    if (message == win::WM_SETCURSOR) {
        return DispatchSetCursor(wParam, lParam);
    }
    const SlotEntry* slot = FindSlot(message);
    if (slot == nullptr) {
        return win::DefWindowProcA(handle, message, wParam, lParam);
    }
    return slot->call(*this, wParam, lParam);
}

win::LRESULT Window::DispatchPaint() {
    win::RECT client{};
    win::GetClientRect(handle, &client);
    SetExtent(client.left, client.top, client.right, client.bottom);
    win::PAINTSTRUCT paint{};
    // The context is valid only until EndPaint, so drawing through the base class belongs in
    // OnPaint. BeginPaint may send WM_ERASEBKGND, which runs through Dispatch and replaces the
    // current message; the default OnPaint names WM_PAINT itself and does not rely on the recorded
    // one.
    SetHandle(win::BeginPaint(handle, &paint));
    const win::LRESULT result = OnPaint(&paint);
    win::EndPaint(handle, &paint);
    return result;
}

// Asks the parent first, and a parent of this class asks its own in turn, so the outermost of them
// decides first; a nonzero answer ends the matter. wParam is the window under the cursor: when a
// child's message comes up here it is not this window, and OnSetCursor is passed over.
win::LRESULT Window::DispatchSetCursor(win::WPARAM wParam, win::LPARAM lParam) {
    const win::HWND parent = win::GetParent(handle);
    if (parent != nullptr && win::SendMessageA(parent, win::WM_SETCURSOR, wParam, lParam) != 0) {
        return 1;
    }
    const bool overThisWindow = reinterpret_cast<win::HWND>(wParam) == handle;
    const auto hitTest = static_cast<win::LRESULT>(win::LOWORD(static_cast<win::UINT_PTR>(lParam)));
    if (overThisWindow && hitTest == win::HTCLIENT) {
        return OnSetCursor();
    }
    // Frame and border cursors, or a child under the cursor setting its own.
    return win::DefWindowProcA(handle, win::WM_SETCURSOR, wParam, lParam);
}

win::LRESULT Window::DefaultFor(win::UINT message, win::WPARAM wParam, win::LPARAM lParam) const {
    return win::DefWindowProcA(handle, message, wParam, lParam);
}

win::LRESULT Window::DefaultProcessing() {
    return DefaultFor(currentMessage, currentWParam, currentLParam);
}

win::BOOL Window::Enable() {
    return win::EnableWindow(handle, win::TRUE);
}

win::BOOL Window::Disable() {
    return win::EnableWindow(handle, win::FALSE);
}

win::BOOL Window::Invalidate() {
    return win::InvalidateRect(handle, nullptr, win::TRUE);
}

win::BOOL Window::Update() {
    return win::UpdateWindow(handle);
}

win::BOOL Window::SetShowState(int showCommand) {
    return win::ShowWindow(handle, showCommand);
}

win::BOOL Window::Flash() {
    return Flash(handle);
}

win::BOOL Window::Flash(win::HWND window) {
    // The count of 0 sets no limit, as FLASHW_TIMERNOFG flashes until the window comes to the
    // foreground; the last 0 asks for the default blink rate.
    win::FLASHWINFO request{sizeof(win::FLASHWINFO), window,
                            win::FLASHW_ALL | win::FLASHW_TIMERNOFG, 0, 0};
    return win::FlashWindowEx(&request);
}

int Window::ScreenWidth() {
    return win::GetSystemMetrics(win::SM_CXSCREEN);
}

int Window::ScreenHeight() {
    return win::GetSystemMetrics(win::SM_CYSCREEN);
}

// ---- Defaults ----

win::LRESULT Window::OnPaint(win::PAINTSTRUCT*) {
    return DefaultFor(win::WM_PAINT, currentWParam, currentLParam);
}

win::LRESULT Window::OnDestroy() {
    return 0;
}

// The window stays open: the program closes a window by deleting its object.
win::LRESULT Window::OnClose() {
    return 0;
}

win::LRESULT Window::OnSetCursor() {
    win::SetCursor(win::LoadCursorA(nullptr, win::IDC_ARROW));
    return 0;
}

// The id is the low word of wParam; a notification code in the high word has to be read from
// CurrentWParam().
win::LRESULT Window::OnCommand(int) {
    return DefaultFor(win::WM_COMMAND, currentWParam, currentLParam);
}

// Reached by WM_USER alone: WM_USER + 1 has no row and goes to the default procedure.
win::LRESULT Window::OnUserMessage(win::WPARAM wParam, win::LPARAM lParam) {
    return DefaultFor(win::WM_USER, wParam, lParam);
}

// The default fills with the class's white brush. An override that returns nonzero without filling
// keeps the old pixels.
win::LRESULT Window::OnEraseBackground() {
    return DefaultFor(win::WM_ERASEBKGND, currentWParam, currentLParam);
}

win::LRESULT Window::OnKeyDown(int) {
    return DefaultFor(win::WM_KEYDOWN, currentWParam, currentLParam);
}

win::LRESULT Window::OnKeyUp(int) {
    return DefaultFor(win::WM_KEYUP, currentWParam, currentLParam);
}

win::LRESULT Window::OnChar(int) {
    return DefaultFor(win::WM_CHAR, currentWParam, currentLParam);
}

win::LRESULT Window::OnRightButtonDown(win::POINT*) {
    return DefaultFor(win::WM_RBUTTONDOWN, currentWParam, currentLParam);
}

win::LRESULT Window::OnLeftButtonDown(win::POINT*) {
    return DefaultFor(win::WM_LBUTTONDOWN, currentWParam, currentLParam);
}

win::LRESULT Window::OnMouseMove(win::POINT*) {
    return DefaultFor(win::WM_MOUSEMOVE, currentWParam, currentLParam);
}

// An override should pass on the commands it does not know, since moving, sizing and minimising
// happen in the default; SC_CLOSE comes back from there as WM_CLOSE.
win::LRESULT Window::OnSysCommand(int) {
    return DefaultProcessing();
}

win::LRESULT Window::OnSize(int, int) {
    return DefaultFor(win::WM_SIZE, currentWParam, currentLParam);
}

win::LRESULT Window::OnTimer(unsigned) {
    return DefaultFor(win::WM_TIMER, currentWParam, currentLParam);
}

// Serves three messages, so it cannot name one and relies on the recorded message; nothing may
// dispatch before this call. The result is the brush for the control's background.
win::LRESULT Window::OnControlColor(win::WPARAM, win::LPARAM) {
    return DefaultProcessing();
}

// No default processing: a toolkit window's own scroll bars do nothing unless a class says so.
win::LRESULT Window::OnVScroll(int, int) {
    return 0;
}

win::LRESULT Window::OnHScroll(int, int) {
    return 0;
}

// The argument is null when no window had the focus before.
win::LRESULT Window::OnSetFocus(win::HWND) {
    return DefaultFor(win::WM_SETFOCUS, currentWParam, currentLParam);
}

}  // namespace toolkit
