// The toolkit's window built from a dialog template of the program's resources. Its messages
// arrive, through the one dialog procedure of all toolkit dialogs, at virtual handlers with
// defaults; a handler's result is what the procedure answers. Every toolkit dialog shares one
// look: the dotted "MyBack" background, the empty static items 1000, 1001, ... painted as sunken
// panels (or etched lines when at most 3 pixels high), controls on the button-face colour,
// owner-drawn buttons drawn by USERBTN's DrawBitmap, three-dimensional controls, and an icon
// when minimised.
//
// Dialog itself is never made: ModalDialog and ModelessDialog run it. Objects that bind to the
// dialog's window (controls, a SystemMenu) are made in OnInitDialog or later, once the window is
// linked.
#pragma once

#include <cstdint>

#include "toolkit/core/toolkit_object.h"
#include "win/gdi.h"
#include "win/user.h"

namespace toolkit {

class Dialog : public ToolkitObject {
  public:
    static constexpr int kFirstPanelId = 1000;

    ~Dialog() override;

    // ModalDialog runs the dialog and returns its result (-1 when it cannot be made);
    // ModelessDialog creates it and returns its window handle as the result (0 on failure).
    virtual win::INT_PTR Show();
    // Ends the modal run, or destroys the modeless window, once.
    virtual void Close();

    // 0 until WM_INITDIALOG has linked the window; after a modal run, the ended dialog's.
    win::HWND GetWindowHandle() const { return handle; }
    // The icon drawn while the dialog is minimised, and the dialog's own icon on the desktop
    // (WM_SETICON: the dialog class has none); the dialog does not own it.
    void SetIcon(win::HICON iconHandle);
    // Asks for the user's attention as Window::Flash does.
    win::BOOL Flash();

    static win::INT_PTR DialogProcedure(win::HWND window, win::UINT message, win::WPARAM wParam,
                                        win::LPARAM lParam);

  protected:
    Dialog(int templateNumber, win::HWND owner);

    // Returns 0: the windowing system leaves the focus alone.
    virtual win::INT_PTR OnInitDialog();
    // Also called after every scroll-bar and knob message, with the control's id and the
    // position from the message.
    virtual win::INT_PTR OnCommand(int id, int code);
    // Edit fields, buttons and statics on the button-face colour.
    virtual win::HBRUSH OnControlColor(win::HDC controlContext);
    // The dialog's own background: the dotted pattern.
    virtual win::HBRUSH OnDialogColor(win::HDC dialogContext);
    // Owner-drawn buttons through DrawBitmap; 1 for every control type.
    virtual win::INT_PTR OnDrawItem(win::DRAWITEMSTRUCT* item);
    // The minimised icon, or the panels of the items 1000, 1001, ...; returns 0.
    virtual win::INT_PTR OnPaint(win::HWND window, win::PAINTSTRUCT* paint);
    // Returns 0: the windowing system carries the command out.
    virtual win::INT_PTR OnSysCommand(int command);
    virtual win::INT_PTR OnTimer(unsigned timerId);
    virtual win::INT_PTR OnActivate(win::WPARAM state, win::HWND window);
    // Moves a scroll-bar control by the code; line and page steps stop at the range's ends.
    virtual win::INT_PTR OnScroll(win::HWND scrollBar, int code, int position);
    // Turns a knob-like control by the code (its even codes raise the value).
    virtual win::INT_PTR OnKnobScroll(win::HWND control, int code, int position);
    // The line and page steps of the control with that id: 1 and 10.
    virtual void GetScrollSteps(int controlId, int& lineStep, int& pageStep);

    win::WORD TemplateId() const { return templateId; }
    win::HWND OwnerHandle() const { return ownerHandle; }
    // Sets closed; true when it was not set before, so that closing happens once.
    bool MarkClosed();
    win::HBRUSH FaceBrush() const { return faceBrush; }
    win::HBRUSH BackgroundBrush() const { return backgroundBrush; }

  private:
    static Dialog* ObjectOf(win::HWND window, win::UINT message, win::LPARAM lParam);
    win::INT_PTR Dispatch(win::HWND window, win::UINT message, win::WPARAM wParam,
                          win::LPARAM lParam);
    void Link(win::HWND window);
    win::INT_PTR DispatchPaint(win::HWND window);
    void PaintIconic(win::HDC dc, const win::PAINTSTRUCT& paint) const;

    win::HBRUSH faceBrush = nullptr;
    win::HBRUSH backgroundBrush = nullptr;
    win::HICON icon = nullptr;
    win::WORD templateId;
    win::HWND ownerHandle;
    std::int32_t closed = 0;
    win::HWND handle = nullptr;
};

}  // namespace toolkit
