// The toolkit's ordinary window, of its one window class "My Window". Object and window are
// linked both ways: the object holds the handle, the window's first extra word holds the object,
// so that the class's one window procedure finds the object for every message. Messages arrive
// at virtual handlers, each with a default; a handler's result is the message's result.
//
// While the constructor or the destructor of Window runs, the object is a plain Window: the
// messages of creation and destruction reach these defaults, never a derived class's handlers.
#pragma once

#include "toolkit/drawing/drawing_device.h"
#include "win/user.h"

namespace toolkit {

class Window : public DrawingDevice {
  public:
    static constexpr const char* kClassName = "My Window";
    // Two words: the object's address, and one reserved word that nothing reads.
    static constexpr int kExtraBytes = 2 * static_cast<int>(sizeof(win::LONG_PTR));

    // menu is a menu handle, or the id of a child window; parent is null for a top-level
    // window; a null title gives the caption "My Window".
    Window(int showCommand, const char* title, int x, int y, int width, int height, win::HMENU menu,
           win::HWND parent, win::DWORD style);
    ~Window() override;

    // Registers the class; 0 on success, 1 on failure. iconId 0 means no class icon.
    static int RegisterWindowClass(int iconId, const char* menuName);
    // The object linked to the window; null before the link is made or for another class.
    static Window* FromHandle(win::HWND window);
    static win::LRESULT WindowProcedure(win::HWND window, win::UINT message, win::WPARAM wParam,
                                        win::LPARAM lParam);
    static int ScreenWidth();
    static int ScreenHeight();

    win::HWND GetWindowHandle() const { return handle; }
    // The context of the paint in progress; meaningful only inside OnPaint.

    win::BOOL Enable();
    win::BOOL Disable();
    // The whole client area is repainted, its background erased first.
    win::BOOL Invalidate();
    win::BOOL Update();
    win::BOOL SetShowState(int showCommand);
    // Asks for the user's attention until the window is next activated: its caption flashes and
    // the desktop shows it as wanting attention (the taskbar entry, the urgency hint). Nothing is
    // asked of the active window while it is not minimised. The same for any window by handle.
    win::BOOL Flash();
    static win::BOOL Flash(win::HWND window);
    // The standard behaviour for the message being handled; call it before anything that can
    // dispatch again, which would replace the current message.
    win::LRESULT DefaultProcessing();

    win::LRESULT Dispatch(win::UINT message, win::WPARAM wParam, win::LPARAM lParam);

  protected:
    virtual win::LRESULT OnPaint(win::PAINTSTRUCT* paint);
    virtual win::LRESULT OnDestroy();
    virtual win::LRESULT OnClose();
    // Only for the window's own client area.
    virtual win::LRESULT OnSetCursor();
    virtual win::LRESULT OnCommand(int id);
    virtual win::LRESULT OnUserMessage(win::WPARAM wParam, win::LPARAM lParam);
    virtual win::LRESULT OnEraseBackground();
    virtual win::LRESULT OnKeyDown(int virtualKey);
    virtual win::LRESULT OnKeyUp(int virtualKey);
    virtual win::LRESULT OnChar(int character);
    // The point lives only for the call.
    virtual win::LRESULT OnRightButtonDown(win::POINT* point);
    virtual win::LRESULT OnLeftButtonDown(win::POINT* point);
    virtual win::LRESULT OnMouseMove(win::POINT* point);
    virtual win::LRESULT OnSysCommand(int command);
    virtual win::LRESULT OnSize(int width, int height);
    virtual win::LRESULT OnTimer(unsigned timerId);
    virtual win::LRESULT OnControlColor(win::WPARAM controlContext, win::LPARAM control);
    virtual win::LRESULT OnVScroll(int code, int position);
    virtual win::LRESULT OnHScroll(int code, int position);
    // The window got the keyboard focus; a window that holds a control hands it on.
    virtual win::LRESULT OnSetFocus(win::HWND previous);

    win::UINT CurrentMessage() const { return currentMessage; }
    win::WPARAM CurrentWParam() const { return currentWParam; }
    win::LPARAM CurrentLParam() const { return currentLParam; }

  private:
    struct SlotEntry;
    static const SlotEntry* FindSlot(win::UINT message);

    void Attach(win::HWND window);
    win::LRESULT DispatchPaint();
    win::LRESULT DispatchSetCursor(win::WPARAM wParam, win::LPARAM lParam);
    win::LRESULT DefaultFor(win::UINT message, win::WPARAM wParam, win::LPARAM lParam) const;

    win::WPARAM currentWParam = 0;
    win::LPARAM currentLParam = 0;
    win::UINT currentMessage = 0;
    win::HWND handle = nullptr;
};

}  // namespace toolkit
