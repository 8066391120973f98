#include "display/headless_display.h"

#include "gdi/screen.h"

namespace win::display {

void HeadlessDisplay::Bell(UINT beepType) {
    bells.push_back(beepType);
}

void HeadlessDisplay::WindowCreated(HWND window) {
    windows[window] = ShownWindow{};
}

void HeadlessDisplay::WindowDestroyed(HWND window) {
    windows.erase(window);
}

void HeadlessDisplay::WindowShown(HWND window, bool visible) {
    windows[window].visible = visible;
}

void HeadlessDisplay::WindowPlaced(HWND window, const RECT& windowRect) {
    windows[window].windowRect = windowRect;
}

void HeadlessDisplay::WindowCaptionChanged(HWND window, const std::string& caption) {
    windows[window].caption = caption;
}

void HeadlessDisplay::WindowWantsAttention(HWND window, bool wanted) {
    windows[window].wantsAttention = wanted;
}

void HeadlessDisplay::WindowPainted(HWND window) {
    const auto known = windows.find(window);
    if (known != windows.end()) {
        ++known->second.paints;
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
