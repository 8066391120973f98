// What every standard control keeps and does alike: its window, the font WM_SETFONT gave it, the
// window that hears its notifications and answers its colour questions, and the messages all of
// them answer the same way. Controls have no non-client area: each draws its own edges (and
// holds its own scroll bars) inside its client area, so what it draws is all it is.
#pragma once

#include <string>

#include "win/gdi.h"
#include "win/user.h"

namespace win::controls {

class ControlBase {
  public:
    explicit ControlBase(HWND window) : self(window) {}
    virtual ~ControlBase();

    ControlBase(const ControlBase&) = delete;
    ControlBase& operator=(const ControlBase&) = delete;

    // The control's own messages; what it leaves goes to HandleCommon.
    virtual LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam) = 0;

    // Notifications and colour questions go to listener instead of the parent (a combo box's
    // list, which is a pop-up of its own, reports to the combo box).
    void SetListener(HWND window) { listener = window; }

    // Calls in progress on the control, and whether its window has gone (WM_NCDESTROY): the
    // object outlives a handler that destroyed its own window until that handler returns.
    int depth = 0;
    bool windowGone = false;

  protected:
    LRESULT HandleCommon(UINT message, WPARAM wParam, LPARAM lParam);

    HWND Self() const { return self; }
    HWND Listener() const;
    int Id() const;
    DWORD Style() const;
    bool Enabled() const;
    bool Focused() const;
    RECT Client() const;
    HFONT Font() const;
    std::string Text() const;
    void Invalidate(bool erase = false) const;

    // WM_PAINT: what Draw puts on the paint's device context.
    void Paint();
    virtual void Draw(HDC dc) = 0;

    // WM_COMMAND with the control's id and the code.
    void Notify(WORD code) const;
    // Asks the listener for the colours of message (WM_CTLCOLOR...) and sets them into dc; the
    // brush to fill with. A listener that gives no brush gets the platform's defaults.
    HBRUSH Colors(HDC dc, UINT message) const;
    // Selects the control's font into dc; returns what was selected before.
    HGDIOBJ UseFont(HDC dc) const;
    // A context off screen with the control's font, for measuring text; kept by the control.
    HDC MeasuringContext();
    int LineHeight();
    int TextWidth(const char* text, int count);

  private:
    HWND self;
    HWND listener = nullptr;
    HFONT font = nullptr;
    HDC measuring = nullptr;
    HGDIOBJ measuringFont = nullptr;
};

// The control object of a window of one of the standard classes; null for any other window.
ControlBase* ControlOf(HWND window);

}  // namespace win::controls
