/*
 * Records in memory what the window calls would put on a screen. They update the window's
 * ShownWindow entry; showing, resizing and painting add to its damage, in window coordinates, and
 * Present turns the damage of visible windows into presented rectangles.
 */
#include "display/headless_display.h"

#include "display/display_host.h"
#include "gdi/screen.h"
#include "gdi/window_canvas.h"

namespace win::display {

void HeadlessDisplay::Bell(UINT beepType) {
    bells.push_back(beepType);
}

namespace {

RECT WholeOf(const RECT& windowRect) {
    return RECT{0, 0, windowRect.right - windowRect.left, windowRect.bottom - windowRect.top};
}

}  // namespace

void HeadlessDisplay::WindowCreated(HWND window, const RECT& windowRect, HWND) {
    ShownWindow& shown = windows[window];
    // A handle used again starts afresh, without the caption, damage or counts of its earlier
    // window.
    shown = ShownWindow{};
    shown.windowRect = windowRect;
}

void HeadlessDisplay::WindowDestroyed(HWND window) {
    windows.erase(window);
}

void HeadlessDisplay::WindowShown(HWND window, bool visible) {
    ShownWindow& shown = windows[window];
    if (visible && !shown.visible) {
        shown.damage.Add(WholeOf(shown.windowRect), WholeOf(shown.windowRect));
    }
    shown.visible = visible;
}

void HeadlessDisplay::WindowPlaced(HWND window, const RECT& windowRect) {
    ShownWindow& shown = windows[window];
    const RECT before = WholeOf(shown.windowRect);
    const RECT after = WholeOf(windowRect);
    shown.windowRect = windowRect;
    // Only a change of size dirties the window here; a move from (0, 0) to (50, 50) adds no
    // damage.
    if (before.right != after.right || before.bottom != after.bottom) {
        shown.damage.Add(after, after);
    }
}

void HeadlessDisplay::WindowCaptionChanged(HWND window, const std::string& caption) {
    windows[window].caption = caption;
}

void HeadlessDisplay::WindowWantsAttention(HWND window, bool wanted) {
    windows[window].wantsAttention = wanted;
}

void HeadlessDisplay::WindowPainted(HWND window, const RECT& area) {
    // Uses find rather than operator[], so that a late paint does not bring a destroyed window's
    // entry back.
    const auto known = windows.find(window);
    if (known != windows.end()) {
        ++known->second.paints;
        known->second.damage.Add(area, WholeOf(known->second.windowRect));
    }
}

void HeadlessDisplay::Present() {
    for (auto& [handle, shown] : windows) {
        // Cleared before the test, so a window skipped this time shows an empty list rather than
        // the previous one.
        shown.presented.clear();
        if (!shown.visible || shown.damage.Empty()) {
            continue;
        }
        gdi::WindowCanvas* canvas = Host().CanvasOf(handle);
        if (canvas != nullptr) {
            // Called for the rasterising alone; the result is not used.
            canvas->Pixels();
        }
        shown.presented = shown.damage.Take();
    }
}

void HeadlessDisplay::SetScreenSize(SIZE size) {
    screen = size;
    gdi::SetScreenSize(size.cx, size.cy);
}

HeadlessDisplay& Headless() {
    static HeadlessDisplay display;
    return display;
}

}  // namespace win::display
