/*
 * Drives the button through text calls and messages numbered from WM_USER, sent to the dialog
 * item. Colour and brushes each have one sending form that the reset reuses with zero or null
 * values, followed by a repaint.
 */
#include "toolkit/controls/color_button.h"

#include "toolkit/drawing/brush.h"

namespace toolkit {

namespace {

constexpr win::UINT kFirstBrush = win::WM_USER + 1;
constexpr win::UINT kSecondBrush = win::WM_USER + 2;
constexpr win::UINT kColor = win::WM_USER + 3;
constexpr win::UINT kThirdBrush = win::WM_USER + 6;

win::LPARAM Component(int value, int shift) {
    // The mask comes before the shift so that a component cannot spill into its neighbour's byte:
    // 256 becomes 0 and -1 becomes 255.
    return static_cast<win::LPARAM>(static_cast<unsigned>(value) & 0xFFu) << shift;
}

win::WPARAM BrushParam(win::HBRUSH brush) {
    return reinterpret_cast<win::WPARAM>(brush);
}

}  // namespace

ColorButton::ColorButton(int itemId, const Dialog& dialog)
    : ToolkitObject(KindColorButton), item(itemId, dialog) {}

win::BOOL ColorButton::Enable() {
    return item.Enable(true);
}

win::BOOL ColorButton::Disable() {
    return item.Enable(false);
}

win::HWND ColorButton::SetFocus() {
    return item.SetFocus();
}

void ColorButton::SetText(const char* text) {
    item.SetText(text);
    item.Repaint();
}

int ColorButton::GetText(char* buffer, int size) {
    return item.GetText(buffer, size);
}

void ColorButton::SetColor(int red, int green, int blue) {
    // wParam 1 accompanies a colour and 0 the reset. Red takes the lowest byte, so 255, 128, 0 is
    // sent as 0x0080FF.
    item.Send(kColor, 1, Component(red, 0) | Component(green, 8) | Component(blue, 16));
}

void ColorButton::ResetColor() {
    item.Send(kColor, 0, 0);
    item.Repaint();
}

void ColorButton::SetBrushes(const Brush& first, const Brush& second, const Brush& third) {
    // Only the handles are sent, not the Brush objects.
    SendBrushes(first.GetHandle(), second.GetHandle(), third.GetHandle());
}

void ColorButton::ResetBrushes() {
    SendBrushes(nullptr, nullptr, nullptr);
    item.Repaint();
}

void ColorButton::SendBrushes(win::HBRUSH first, win::HBRUSH second, win::HBRUSH third) {
    item.Send(kFirstBrush, BrushParam(first), 0);
    item.Send(kSecondBrush, BrushParam(second), 0);
    item.Send(kThirdBrush, BrushParam(third), 0);
}

}  // namespace toolkit
