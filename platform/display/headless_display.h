// The display with no server behind it: what would reach the screen is kept for tests to read.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "display/display_backend.h"

namespace win::display {

class HeadlessDisplay final : public DisplayBackend {
  public:
    // What the screen would show of one top-level window.
    struct ShownWindow {
        bool visible = false;
        RECT windowRect{};
        std::string caption;
        // How many paints reached its canvas.
        int paints = 0;
        bool wantsAttention = false;
    };

    void Bell(UINT beepType) override;
    SIZE ScreenSize() const override { return screen; }
    void WindowCreated(HWND window) override;
    void WindowDestroyed(HWND window) override;
    void WindowShown(HWND window, bool visible) override;
    void WindowPlaced(HWND window, const RECT& windowRect) override;
    void WindowCaptionChanged(HWND window, const std::string& caption) override;
    // No desktop here: the platform draws the icons and their captions.
    bool ShowsMinimizedWindows() const override { return false; }
    void WindowIconChanged(HWND) override {}
    void WindowWantsAttention(HWND window, bool wanted) override;
    void WindowPainted(HWND window) override;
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
