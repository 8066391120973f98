/*
 * Works out where a dialog's items lie in its window, in pixels. The constructor takes the client
 * area and caption boxes from the platform's own non-client layout, then divides the client size
 * by the template's size to get the pixels of one dialog unit, which Item() uses to scale. The
 * named layouts differ only in the styles and template sizes they pass in.
 */
#include "monitor/dialog_layout.h"

#include <cmath>

#include "window/non_client_layout.h"

namespace e2e {

namespace {

PixelRect FromRect(const win::RECT& rect) {
    return PixelRect{rect.left, rect.top, rect.right, rect.bottom};
}

int Round(double value) {
    return static_cast<int>(std::lround(value));
}

}  // namespace

DialogLayout::DialogLayout(unsigned long style, unsigned long exStyle, int windowWidth,
                           int windowHeight, int unitsWide, int unitsHigh) {
    const win::window::NonClientParts parts = win::window::LayOutNonClient(
        static_cast<win::DWORD>(style), static_cast<win::DWORD>(exStyle), false, windowWidth,
        windowHeight);
    client = FromRect(parts.client);
    closeBox = FromRect(parts.closeBox);
    minimizeBox = FromRect(parts.minimizeBox);
    systemMenuBox = FromRect(parts.systemMenuBox);
    // Kept as a fraction, since the font's scale need not be whole: a client area 365 pixels wide
    // over 243 units gives about 1.5 pixels a unit.
    unitWidth = static_cast<double>(client.right - client.left) / unitsWide;
    unitHeight = static_cast<double>(client.bottom - client.top) / unitsHigh;
}

PixelRect DialogLayout::Item(DialogUnits item) const {
    // Each edge is rounded from its own position, not the width by itself, so neighbouring items
    // meet without gap or overlap. At 1.5 pixels a unit, an item at 1 of width 1 spans 2 to 3, and
    // one at 2 starts at 3.
    return PixelRect{client.left + Round(item.x * unitWidth),
                     client.top + Round(item.y * unitHeight),
                     client.left + Round((item.x + item.width) * unitWidth),
                     client.top + Round((item.y + item.height) * unitHeight)};
}

PixelRect OverlappedClient(int windowWidth, int windowHeight) {
    return FromRect(win::window::LayOutNonClient(win::WS_OVERLAPPEDWINDOW, 0, false, windowWidth,
                                                 windowHeight)
                        .client);
}

DialogLayout DialogLayout::StatusPanel(int windowWidth, int windowHeight) {
    // The styles have to match the real window's, as they decide how much of it the frame and
    // caption take; this is the one dialog here with a sizing frame.
    return DialogLayout(win::WS_POPUP | win::WS_VISIBLE | win::WS_CAPTION | win::WS_SYSMENU |
                            win::WS_THICKFRAME | win::WS_MINIMIZEBOX | win::DS_MODALFRAME,
                        win::WS_EX_DLGMODALFRAME, windowWidth, windowHeight, 243, 175);
}

DialogLayout DialogLayout::QuitConfirmation(int windowWidth, int windowHeight) {
    return DialogLayout(
        win::WS_POPUP | win::WS_CAPTION | win::WS_SYSMENU | win::DS_MODALFRAME | win::DS_ABSALIGN,
        win::WS_EX_DLGMODALFRAME, windowWidth, windowHeight, 134, 63);
}

DialogLayout DialogLayout::AvailabilityStatistics(int windowWidth, int windowHeight) {
    return DialogLayout(win::WS_POPUP | win::WS_VISIBLE | win::WS_CAPTION | win::WS_SYSMENU |
                            win::WS_MINIMIZEBOX | win::DS_MODALFRAME,
                        win::WS_EX_DLGMODALFRAME, windowWidth, windowHeight, 191, 122);
}

DialogLayout DialogLayout::AnalogSelection(int windowWidth, int windowHeight) {
    return DialogLayout(
        win::WS_POPUP | win::WS_VISIBLE | win::WS_CAPTION | win::WS_SYSMENU | win::DS_MODALFRAME,
        win::WS_EX_DLGMODALFRAME, windowWidth, windowHeight, 187, 141);
}

DialogLayout DialogLayout::AnalogMeter(int windowWidth, int windowHeight) {
    return DialogLayout(win::WS_POPUP | win::WS_VISIBLE | win::WS_CAPTION | win::WS_SYSMENU |
                            win::WS_MINIMIZEBOX | win::DS_MODALFRAME,
                        win::WS_EX_DLGMODALFRAME, windowWidth, windowHeight, 82, 65);
}

}  // namespace e2e
