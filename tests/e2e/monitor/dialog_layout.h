// Where the items of a dialog lie in its window, worked out as the platform lays dialogs out: the
// frame and caption around the client area, and dialog units scaled by the dialog font's base
// units, which follow from the client size of a template of known size. Kept apart from the X
// headers, whose macros clash with the platform's names.
#pragma once

namespace e2e {

struct PixelRect {
    int left;
    int top;
    int right;  // exclusive
    int bottom;

    int CenterX() const { return (left + right) / 2; }
    int CenterY() const { return (top + bottom) / 2; }
};

struct DialogUnits {
    int x;
    int y;
    int width;
    int height;
};

class DialogLayout {
  public:
    // A dialog window of the given size and window styles whose template is unitsWide by
    // unitsHigh dialog units.
    DialogLayout(unsigned long style, unsigned long exStyle, int windowWidth, int windowHeight,
                 int unitsWide, int unitsHigh);

    // In window coordinates.
    PixelRect Item(DialogUnits item) const;
    PixelRect CloseBox() const { return closeBox; }
    PixelRect MinimizeBox() const { return minimizeBox; }
    PixelRect SystemMenuBox() const { return systemMenuBox; }

    // The status panel (template 8009), the quit confirmation (template 5001) and the
    // statistics window (template 8005).
    static DialogLayout StatusPanel(int windowWidth, int windowHeight);
    static DialogLayout QuitConfirmation(int windowWidth, int windowHeight);
    static DialogLayout AvailabilityStatistics(int windowWidth, int windowHeight);
    // The analog meter's selection (template 8003) and a meter window (template 8008).
    static DialogLayout AnalogSelection(int windowWidth, int windowHeight);
    static DialogLayout AnalogMeter(int windowWidth, int windowHeight);

  private:
    PixelRect client{};
    PixelRect closeBox{};
    PixelRect minimizeBox{};
    PixelRect systemMenuBox{};
    double unitWidth = 0;   // pixels per horizontal dialog unit
    double unitHeight = 0;  // pixels per vertical dialog unit
};

// The client area of a top-level window of the standard overlapped style (caption, system menu,
// sizing frame, minimise and maximise boxes) of that size, in window coordinates.
PixelRect OverlappedClient(int windowWidth, int windowHeight);

}  // namespace e2e
