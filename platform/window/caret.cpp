// The caret: one per thread, drawn by the platform. While shown it blinks on a timer of its
// owner's, each blink inverting the block at its place; every other drawing on the owner's canvas
// takes it off first and puts it back after, so the inversions always pair up.
#include "window/caret.h"

#include "core/timer_table.h"
#include "window/window_painting.h"
#include "window/window_tree.h"

namespace win::window {

namespace {

// Chosen far from the small ids programs give their timers.
constexpr UINT_PTR kBlinkTimerId = 0xCA7E7;
constexpr UINT kDefaultBlinkTime = 530;

struct Caret {
    HWND owner = nullptr;
    SIZE size{};
    POINT position{};
    int hideLevel = 0;  // ShowCaret and HideCaret nest; shown at 0
    bool blinkOn = false;
    // The block inverted on the canvas now, and where (the owner's client coordinates).
    bool drawn = false;
    RECT drawnRect{};
    UINT blinkTime = kDefaultBlinkTime;
};

Caret& TheCaret() {
    static Caret caret;
    return caret;
}

bool OwnerAlive() {
    return Tree().Find(TheCaret().owner) != nullptr;
}

HWND TopLevelOfOwner() {
    const WindowObject* top = Tree().TopLevelOf(TheCaret().owner);
    return top != nullptr ? top->handle : nullptr;
}

void Invert(const RECT& rect) {
    InvertClientRect(TheCaret().owner, rect);
}

void TakeOff() {
    Caret& caret = TheCaret();
    if (caret.drawn) {
        caret.drawn = false;
        if (OwnerAlive()) {
            Invert(caret.drawnRect);
        }
    }
}

bool ShouldShow() {
    const Caret& caret = TheCaret();
    return OwnerAlive() && caret.hideLevel == 0 && caret.blinkOn &&
           !HasOpenContexts(TopLevelOfOwner()) && Tree().IsVisible(*Tree().Find(caret.owner));
}

void PutOn() {
    Caret& caret = TheCaret();
    if (caret.drawn || !ShouldShow()) {
        return;
    }
    caret.drawnRect = RECT{caret.position.x, caret.position.y, caret.position.x + caret.size.cx,
                           caret.position.y + caret.size.cy};
    caret.drawn = true;
    Invert(caret.drawnRect);
}

void Blink(HWND, UINT, UINT_PTR, DWORD) {
    Caret& caret = TheCaret();
    caret.blinkOn = !caret.blinkOn;
    if (caret.blinkOn) {
        PutOn();
    } else {
        TakeOff();
    }
}

// Shown anew: on at once, and a whole blink period before it goes off.
void RestartBlinking() {
    Caret& caret = TheCaret();
    caret.blinkOn = true;
    PutOn();
    core::Timers().Set(caret.owner, kBlinkTimerId, caret.blinkTime, Blink);
}

bool IsOwner(HWND window) {
    return OwnerAlive() && (window == nullptr || window == TheCaret().owner);
}

}  // namespace

void SuspendCaretOn(HWND topLevel) {
    if (OwnerAlive() && TopLevelOfOwner() == topLevel) {
        TakeOff();
    }
}

void ResumeCaretOn(HWND topLevel) {
    if (OwnerAlive() && TopLevelOfOwner() == topLevel) {
        PutOn();
    }
}

}  // namespace win::window

namespace win {

using window::TheCaret;

BOOL CreateCaret(HWND window, HBITMAP, int width, int height) {
    if (window::Tree().Find(window) == nullptr) {
        return FALSE;
    }
    DestroyCaret();
    window::Caret& caret = TheCaret();
    caret.owner = window;
    caret.size = SIZE{width > 0 ? width : GetSystemMetrics(SM_CXBORDER),
                      height > 0 ? height : GetSystemMetrics(SM_CYBORDER)};
    caret.position = POINT{0, 0};
    caret.hideLevel = 1;
    caret.blinkOn = false;
    caret.drawn = false;
    return TRUE;
}

BOOL DestroyCaret() {
    window::Caret& caret = TheCaret();
    if (caret.owner == nullptr) {
        return FALSE;
    }
    window::TakeOff();
    core::Timers().Kill(caret.owner, window::kBlinkTimerId);
    caret.owner = nullptr;
    return TRUE;
}

BOOL ShowCaret(HWND window) {
    window::Caret& caret = TheCaret();
    if (!window::IsOwner(window) || caret.hideLevel == 0) {
        return FALSE;
    }
    if (--caret.hideLevel == 0) {
        window::RestartBlinking();
    }
    return TRUE;
}

BOOL HideCaret(HWND window) {
    window::Caret& caret = TheCaret();
    if (!window::IsOwner(window)) {
        return FALSE;
    }
    if (caret.hideLevel++ == 0) {
        window::TakeOff();
        core::Timers().Kill(caret.owner, window::kBlinkTimerId);
    }
    return TRUE;
}

BOOL SetCaretPos(int x, int y) {
    window::Caret& caret = TheCaret();
    if (!window::IsOwner(nullptr)) {
        return FALSE;
    }
    if (caret.position.x == x && caret.position.y == y) {
        return TRUE;
    }
    window::TakeOff();
    caret.position = POINT{x, y};
    if (caret.hideLevel == 0) {
        window::RestartBlinking();
    }
    return TRUE;
}

BOOL GetCaretPos(LPPOINT point) {
    if (point == nullptr || !window::IsOwner(nullptr)) {
        return FALSE;
    }
    *point = TheCaret().position;
    return TRUE;
}

UINT GetCaretBlinkTime() {
    return TheCaret().blinkTime;
}

BOOL SetCaretBlinkTime(UINT milliseconds) {
    if (milliseconds == 0) {
        return FALSE;
    }
    TheCaret().blinkTime = milliseconds;
    return TRUE;
}

}  // namespace win
