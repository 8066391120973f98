/*
 * Ties a control object to its window and carries out what the controls have in common. The
 * object's pointer lies in the window's extra bytes, where StoredControl reads it directly and
 * ControlOf only after checking the window's class. Messages a control leaves over end in
 * HandleCommon and, failing that, in DefWindowProcA. Notifications and colour questions both go to
 * Listener. Text is measured on an off-screen context that must always hold the same font the
 * control draws with.
 */
#include "controls/control_base.h"

#include <algorithm>

#include "controls/control_procedure.h"

namespace win::controls {

namespace {

// A listener may answer a colour question with 0 or with something that is no brush, so the reply
// is checked before use.
bool IsBrush(HBRUSH brush) {
    return brush != nullptr && GetObjectType(brush) == OBJ_BRUSH;
}

}  // namespace

void AttachControl(HWND window, ControlBase* control) {
    SetWindowLongPtrA(window, 0, reinterpret_cast<LONG_PTR>(control));
}

void DetachControl(HWND window) {
    SetWindowLongPtrA(window, 0, 0);
}

ControlBase* StoredControl(HWND window) {
    return reinterpret_cast<ControlBase*>(GetWindowLongPtrA(window, 0));
}

// Reading the extra bytes of a foreign window would give a pointer to anything, so the class must
// be global and have exactly the extra size these controls use.
ControlBase* ControlOf(HWND window) {
    WNDCLASSA description{};
    char name[16] = {};
    if (GetClassNameA(window, name, sizeof name) == 0 ||
        GetClassInfoA(nullptr, name, &description) == FALSE ||
        description.cbWndExtra != kControlExtraBytes || (description.style & CS_GLOBALCLASS) == 0) {
        return nullptr;
    }
    return StoredControl(window);
}

ControlBase::~ControlBase() {
    if (measuring != nullptr) {
        // The context's first font goes back in before the context is deleted, so the control's
        // font isn't left selected.
        SelectObject(measuring, measuringFont);
        DeleteDC(measuring);
    }
}

LRESULT ControlBase::HandleCommon(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_NCCALCSIZE:
            // The whole window is client area: the control draws its own edges.
            return 0;
        case WM_NCHITTEST:
            return HTCLIENT;
        case WM_SETFONT:
            // Only the handle is kept; it is never deleted here, so the font must live as long as
            // the control uses it.
            font = reinterpret_cast<HFONT>(wParam);
            if (measuring != nullptr) {
                // An existing measuring context has to follow, or line heights would still come
                // from the old font.
                SelectObject(measuring, Font());
            }
            if (LOWORD(static_cast<UINT_PTR>(lParam)) != 0) {
                Invalidate(true);
            }
            return 0;
        case WM_GETFONT:
            return reinterpret_cast<LRESULT>(font);
        case WM_ENABLE:
            Invalidate(true);
            return 0;
        case WM_ERASEBKGND:
            // Each control fills its own background in WM_PAINT, in the colours its parent gives.
            return 1;
        default:
            return DefWindowProcA(self, message, wParam, lParam);
    }
}

HWND ControlBase::Listener() const {
    return listener != nullptr ? listener : GetParent(self);
}

int ControlBase::Id() const {
    return static_cast<int>(GetWindowLongPtrA(self, GWLP_ID));
}

DWORD ControlBase::Style() const {
    return static_cast<DWORD>(GetWindowLongA(self, GWL_STYLE));
}

bool ControlBase::Enabled() const {
    return IsWindowEnabled(self) != FALSE;
}

bool ControlBase::Focused() const {
    return GetFocus() == self;
}

RECT ControlBase::Client() const {
    RECT client{};
    GetClientRect(self, &client);
    return client;
}

HFONT ControlBase::Font() const {
    return font != nullptr ? font : reinterpret_cast<HFONT>(GetStockObject(SYSTEM_FONT));
}

std::string ControlBase::Text() const {
    const int length = GetWindowTextLengthA(self);
    std::string text(static_cast<std::size_t>(std::max(length, 0)) + 1, '\0');
    const int copied = GetWindowTextA(self, text.data(), length + 1);
    text.resize(static_cast<std::size_t>(std::max(copied, 0)));
    return text;
}

void ControlBase::Invalidate(bool erase) const {
    InvalidateRect(self, nullptr, erase ? TRUE : FALSE);
}

void ControlBase::Notify(WORD code) const {
    const HWND target = Listener();
    if (target != nullptr) {
        // Sent, not posted: the parent has finished reacting when this returns, and may have
        // destroyed the control by then.
        SendMessageA(target, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(Id()), code),
                     reinterpret_cast<LPARAM>(self));
    }
}

HBRUSH ControlBase::Colors(HDC dc, UINT message) const {
    const HWND target = Listener();
    const auto brush = reinterpret_cast<HBRUSH>(SendMessageA(
        target, message, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(self)));
    if (IsBrush(brush)) {
        return brush;
    }
    // The default handling also sets the text and background colours into dc, not just the brush.
    return reinterpret_cast<HBRUSH>(DefWindowProcA(self, message, reinterpret_cast<WPARAM>(dc),
                                                   reinterpret_cast<LPARAM>(self)));
}

HGDIOBJ ControlBase::UseFont(HDC dc) const {
    return SelectObject(dc, Font());
}

HDC ControlBase::MeasuringContext() {
    if (measuring == nullptr) {
        measuring = CreateCompatibleDC(nullptr);
        if (measuring != nullptr) {
            measuringFont = UseFont(measuring);
        }
    }
    return measuring;
}

int ControlBase::LineHeight() {
    TEXTMETRICA metrics{};
    const HDC dc = MeasuringContext();
    if (dc == nullptr || GetTextMetricsA(dc, &metrics) == FALSE) {
        // A fallback height, so that layouts still get a usable line when measuring fails.
        return 16;
    }
    return static_cast<int>(metrics.tmHeight);
}

int ControlBase::TextWidth(const char* text, int count) {
    SIZE size{};
    const HDC dc = MeasuringContext();
    if (dc == nullptr || count <= 0 || GetTextExtentPoint32A(dc, text, count, &size) == FALSE) {
        return 0;
    }
    return static_cast<int>(size.cx);
}

void ControlBase::Paint() {
    PAINTSTRUCT paint{};
    const HDC dc = BeginPaint(Self(), &paint);
    if (dc != nullptr) {
        Draw(dc);
    }
    // Ends the paint even when no context was given, to match BeginPaint.
    EndPaint(Self(), &paint);
}

}  // namespace win::controls
