/*
 * Implements the meter as a window class whose procedure keeps one heap-allocated state per
 * window, reached through a pointer in the window's extra bytes. WM_NCCREATE makes the state and
 * WM_NCDESTROY frees it; messages outside that span get default handling. Text, range and value
 * messages change the state and invalidate what they affect, and the drawing itself waits for
 * WM_PAINT.
 */
#include "extlib/anamtr/meter_control.h"

#include <new>

#include "extlib/anamtr/meter_face.h"
#include "extlib/anamtr/scale_description.h"
#include "win/gdi.h"

namespace anamtr {

namespace {

// Byte offset of the state pointer in the extra bytes; RegisterMeterClass reserves exactly one
// LONG_PTR there.
constexpr int kStateWord = 0;

struct MeterState {
    ScaleDescription scale;
    MeterReading reading;
};

// Null before WM_NCCREATE has stored the state and again after Destroy.
MeterState* StateOf(win::HWND window) {
    return reinterpret_cast<MeterState*>(win::GetWindowLongPtrA(window, kStateWord));
}

// A new scale brings the range it was written for, until the owner sends its own.
void TakeScale(MeterState& state, const char* text) {
    state.scale = ParseScaleDescription(text);
    ScaleLabelRange(state.scale, state.reading.minimum, state.reading.maximum);
}

// The window owns the state from here on. Returning 0 from WM_NCCREATE makes the window's creation
// fail.
win::LRESULT Create(win::HWND window, win::LPARAM lParam) {
    auto* state = new (std::nothrow) MeterState;
    if (state == nullptr) {
        return 0;  // no creation without room for the state
    }
    const auto* creation = reinterpret_cast<const win::CREATESTRUCTA*>(lParam);
    TakeScale(*state, creation != nullptr ? creation->lpszName : nullptr);
    win::SetWindowLongPtrA(window, kStateWord, reinterpret_cast<win::LONG_PTR>(state));
    return win::DefWindowProcA(window, win::WM_NCCREATE, 0, lParam);
}

void Destroy(win::HWND window) {
    delete StateOf(window);
    // Cleared so that a later message finds null and not a freed state.
    win::SetWindowLongPtrA(window, kStateWord, 0);
}

void Paint(win::HWND window, const MeterState& state) {
    win::PAINTSTRUCT paint{};
    const win::HDC dc = win::BeginPaint(window, &paint);
    win::RECT client{};
    win::GetClientRect(window, &client);
    DrawMeterFace(dc, client, state.scale, state.reading);
    win::EndPaint(window, &paint);
}

// The value comes once a tick whether it changed or not; only a move of the needle (or of the
// lamps) costs a paint, and only of the part of the dial it crosses.
void SetValue(win::HWND window, MeterState& state, int value) {
    win::RECT client{};
    win::GetClientRect(window, &client);
    // Taken before the new value is stored: the area to repaint must cover the needle's old place
    // as well as its new one.
    const NeedleDrawing before = NeedleDrawingFor(client, state.reading);
    state.reading.value = value;
    const NeedleDrawing after = NeedleDrawingFor(client, state.reading);
    if (!(after == before)) {
        const win::RECT area = NeedleChangeArea(client, before, after);
        win::InvalidateRect(window, &area, win::FALSE);
    }
}

void SetRange(win::HWND window, MeterState& state, win::LPARAM lParam) {
    const auto bits = static_cast<win::UINT_PTR>(lParam);
    // The 16-bit casts restore the sign: lParam 0x0064FFCE gives minimum -50 (0xFFCE) and maximum
    // 100; without them the minimum would read 65486.
    state.reading.minimum = static_cast<std::int16_t>(win::LOWORD(bits));
    state.reading.maximum = static_cast<std::int16_t>(win::HIWORD(bits));
    win::InvalidateRect(window, nullptr, win::FALSE);
}

win::LRESULT MeterProcedure(win::HWND window, win::UINT message, win::WPARAM wParam,
                            win::LPARAM lParam) {
    // Handled ahead of the lookup, since no state exists yet and the null check would pass the
    // message on.
    if (message == win::WM_NCCREATE) {
        return Create(window, lParam);
    }
    MeterState* state = StateOf(window);
    if (state == nullptr) {
        return win::DefWindowProcA(window, message, wParam, lParam);
    }
    switch (message) {
        case win::WM_NCDESTROY:
            Destroy(window);
            return 0;
        case win::WM_SETTEXT: {
            const win::LRESULT result = win::DefWindowProcA(window, message, wParam, lParam);
            TakeScale(*state, reinterpret_cast<const char*>(lParam));
            win::InvalidateRect(window, nullptr, win::FALSE);
            return result;
        }
        case kSetValueMessage:
            // Only the low 32 bits count, read as signed: 0xFFFFFFFF becomes -1.
            SetValue(window, *state, static_cast<int>(static_cast<std::int32_t>(wParam)));
            return 0;
        case kSetRangeMessage:
            SetRange(window, *state, lParam);
            return 0;
        case win::WM_ERASEBKGND:
            return 1;  // the paint covers the whole face
        case win::WM_PAINT:
            Paint(window, *state);
            return 0;
        default:
            return win::DefWindowProcA(window, message, wParam, lParam);
    }
}

}  // namespace

bool RegisterMeterClass() {
    win::WNDCLASSA meterClass{};
    // The redraw styles repaint the whole face when the window's width or height changes.
    meterClass.style = win::CS_GLOBALCLASS | win::CS_HREDRAW | win::CS_VREDRAW;
    meterClass.lpfnWndProc = &MeterProcedure;
    meterClass.cbWndExtra = static_cast<int>(sizeof(win::LONG_PTR));
    meterClass.hCursor = win::LoadCursorA(nullptr, win::IDC_ARROW);
    meterClass.lpszClassName = kMeterClassName;
    if (win::RegisterClassA(&meterClass) != 0) {
        return true;
    }
    // Registration also fails when the class already exists, so finding it counts as success and
    // repeated calls return true.
    win::WNDCLASSA existing{};
    return win::GetClassInfoA(nullptr, kMeterClassName, &existing) != 0;
}

void UnregisterMeterClass() {
    win::UnregisterClassA(kMeterClassName, nullptr);
}

}  // namespace anamtr
