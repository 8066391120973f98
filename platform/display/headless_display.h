// The display with no server behind it: what would reach the screen is kept for tests to read.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "display/display_backend.h"
#include "gdi/area_list.h"

namespace win::display {

class HeadlessDisplay final : public DisplayBackend {
  public:
    // What the screen would show of one top-level window.
    struct ShownWindow {
        bool visible = false;
        RECT windowRect{};
        std::string caption;
        bool wantsAttention = false;
        // How many paints that drew something reached its canvas.
        int paints = 0;
        // What was painted (or shown) since it was last presented.
        gdi::AreaList damage;
        // What the last Present showed of it; empty when it showed nothing.
        std::vector<RECT> presented;
    };

    void Bell(UINT beepType) override;
    SIZE ScreenSize() const override { return screen; }
    void WindowCreated(HWND window, const RECT& windowRect, HWND owner) override;
    void WindowDestroyed(HWND window) override;
    void WindowShown(HWND window, bool visible) override;
    void WindowPlaced(HWND window, const RECT& windowRect) override;
    void WindowCaptionChanged(HWND window, const std::string& caption) override;
    // No desktop here: the platform draws the icons and their captions.
    bool ShowsMinimizedWindows() const override { return false; }
    void WindowIconChanged(HWND) override {}
    void WindowWantsAttention(HWND window, bool wanted) override;
    void WindowPainted(HWND window, const RECT& area) override;
    void WindowActivated(HWND window) override { activeWindow = window; }
    void CaptureChanged(HWND window) override { captureWindow = window; }
    void CursorChanged(WORD stockCursorId) override { cursorId = stockCursorId; }
    // Nothing to show or read; counted.
    bool CatchUp() override {
        ++catchUps;
        return false;
    }

    // The type of every beep rung so far, oldest first.
    const std::vector<UINT>& Bells() const { return bells; }
    void ForgetBells() { bells.clear(); }

    // Brings what the screen would show up to date, as a display with a server does each time
    // the queue runs dry: the damaged parts of each visible window are rasterised and become
    // its presented rectangles; a hidden window keeps its damage until it is shown.
    void Present();

    // Takes effect for what is laid out and drawn from then on; 1024 x 768 until set.
    void SetScreenSize(SIZE size);

    // The top-level windows the screen knows, by handle.
    const std::map<HWND, ShownWindow>& Windows() const { return windows; }
    HWND ActiveWindow() const { return activeWindow; }
    HWND CaptureWindow() const { return captureWindow; }
    WORD CursorId() const { return cursorId; }
    int CatchUps() const { return catchUps; }

  private:
    std::vector<UINT> bells;
    SIZE screen{1024, 768};
    std::map<HWND, ShownWindow> windows;
    HWND activeWindow = nullptr;
    HWND captureWindow = nullptr;
    WORD cursorId = 0;
    int catchUps = 0;
};

// The process's headless display, the default backend.
HeadlessDisplay& Headless();

}  // namespace win::display
