// The "ScrollBar" class: a range, a position and a page, two arrow boxes, a track and a thumb.
// The bar moves nothing itself: it tells its parent with WM_VSCROLL (SBS_VERT) or WM_HSCROLL
// what the user asks for, and the parent sets the position. Arrows and the track repeat while
// held, on a timer; the thumb is dragged with SB_THUMBTRACK and dropped with SB_THUMBPOSITION;
// every action ends with SB_ENDSCROLL.
#include <algorithm>

#include "controls/control_base.h"
#include "controls/control_classes.h"
#include "controls/control_drawing.h"
#include "controls/control_procedure.h"
#include "controls/scroll_bar_geometry.h"

namespace win::controls {

namespace {

constexpr UINT_PTR kRepeatTimer = 1;
// Both times are in milliseconds. A held arrow steps at once, again after 400 ms, and then about
// 20 times a second.
constexpr UINT kFirstRepeatDelay = 400;
constexpr UINT kRepeatPeriod = 50;
constexpr int kArrowGlyph = 7;

// The track's 50 % pattern of highlight and face, used when the parent keeps the default colour.
HBRUSH TrackPattern() {
    // One brush is built on first use and shared by the scroll bars, so callers must not delete
    // it. GetObjectType gives 0 for the initial null handle, which starts the build, and a handle
    // that is no longer a brush is replaced the same way.
    static HBRUSH brush = nullptr;
    if (GetObjectType(brush) != OBJ_BRUSH) {
        const auto light = static_cast<std::uint32_t>(GetSysColor(COLOR_3DHILIGHT));
        const auto face = static_cast<std::uint32_t>(GetSysColor(COLOR_3DFACE));
        auto pixel = [](std::uint32_t bgr) {
            // Swaps the red and blue bytes: a COLORREF is 0x00BBGGRR, while a 32-bit bitmap pixel
            // is 0x00RRGGBB. For example 0x112233 becomes 0x332211.
            return ((bgr & 0xFF) << 16) | (bgr & 0xFF00) | ((bgr >> 16) & 0xFF);
        };
        std::uint32_t bits[64];
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) {
                bits[y * 8 + x] = pixel((x + y) % 2 == 0 ? light : face);
            }
        }
        const HBITMAP bitmap = CreateBitmap(8, 8, 1, 32, bits);
        brush = CreatePatternBrush(bitmap);
        // The pattern brush holds its own copy of the pixels, so the bitmap can go at once.
        DeleteObject(bitmap);
    }
    return brush;
}

// A mouse action lives in held: Press sets it, Repeat and Drag act on it, and Release or a lost
// capture clears it. The range, page and position in state are written by the SBM_ handlers alone;
// mouse and key code read them and send requests.
class ScrollBarControl : public ControlBase {
  public:
    ScrollBarControl(HWND window, const CREATESTRUCTA&) : ControlBase(window) {}

    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam) override {
        switch (message) {
            case WM_GETDLGCODE:
                return DLGC_WANTARROWS;
            case SBM_SETPOS: {
                const int previous = state.position;
                // The cast through LONG brings back the sign of a position that travelled as an
                // unsigned WPARAM, so -5 arrives as -5.
                state.position = static_cast<int>(static_cast<LONG>(wParam));
                state.Clamp();
                // Compared after clamping, so a request that ends where the bar already stands
                // costs no repaint: with range 0 to 100, no page and position 100, asking for 150
                // gives 100 again.
                Changed(lParam != 0 && previous != state.position);
                return previous;
            }
            case SBM_GETPOS:
                return state.position;
            case SBM_SETRANGE:
            case SBM_SETRANGEREDRAW: {
                const int previous = state.position;
                state.minimum = static_cast<int>(static_cast<LONG>(wParam));
                state.maximum = static_cast<int>(static_cast<LONG>(lParam));
                // A narrower range can leave the old position outside it, so the position is
                // pulled in before the repaint. The page stays as it was.
                state.Clamp();
                Changed(message == SBM_SETRANGEREDRAW);
                return previous;
            }
            case SBM_GETRANGE:
                if (wParam != 0) {
                    *reinterpret_cast<int*>(wParam) = state.minimum;
                }
                if (lParam != 0) {
                    *reinterpret_cast<int*>(lParam) = state.maximum;
                }
                return 0;
            case SBM_SETSCROLLINFO:
                return SetInfo(reinterpret_cast<const SCROLLINFO*>(lParam), wParam != 0);
            case SBM_GETSCROLLINFO:
                return GetInfo(reinterpret_cast<SCROLLINFO*>(lParam));
            case SBM_ENABLE_ARROWS:
                return TRUE;
            case WM_LBUTTONDOWN:
            // The second click of a quick pair can come as a double-click, and it has to step the
            // bar like the first.
            case WM_LBUTTONDBLCLK:
                Press(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
                return 0;
            case WM_MOUSEMOVE:
                // Pointer moves matter to the thumb alone; for arrows and track, Repeat looks up
                // the pointer itself on each tick.
                if (held == ScrollPart::Thumb) {
                    Drag(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
                }
                return 0;
            case WM_LBUTTONUP:
                Release();
                return 0;
            case WM_TIMER:
                if (wParam == kRepeatTimer) {
                    Repeat();
                }
                return 0;
            case WM_CAPTURECHANGED:
                // lParam is the window that gains the capture. When it is not this one, the
                // button-up may go elsewhere, so the hold ends here and the timer with it.
                if (reinterpret_cast<HWND>(lParam) != Self()) {
                    StopHolding();
                }
                return 0;
            case WM_KEYDOWN:
                Key(static_cast<int>(wParam));
                return 0;
            case WM_SIZE:
                Invalidate();
                return 0;
            case WM_PAINT:
                Paint();
                return 0;
            default:
                return HandleCommon(message, wParam, lParam);
        }
    }

  private:
    bool Vertical() const { return (Style() & SBS_VERT) != 0; }

    // Worked out afresh on each call, so a change of size, range or position needs no cache to be
    // updated. During a drag the thumb is laid out at trackPosition and follows the pointer even
    // if the parent leaves the position alone.
    ScrollBarLayout Layout() const {
        const RECT client = Client();
        return LayOutScrollBar(client, Vertical(), state,
                               held == ScrollPart::Thumb ? trackPosition : state.position);
    }

    void Changed(bool redraw) {
        if (redraw) {
            Invalidate();
        }
    }

    // Returns the position after clamping, unlike SBM_SETPOS, which returns the previous one. A
    // null info changes nothing.
    LRESULT SetInfo(const SCROLLINFO* info, bool redraw) {
        if (info == nullptr) {
            return state.position;
        }
        if ((info->fMask & SIF_RANGE) != 0) {
            state.minimum = info->nMin;
            state.maximum = info->nMax;
        }
        if ((info->fMask & SIF_PAGE) != 0) {
            state.page = info->nPage;
        }
        if ((info->fMask & SIF_POS) != 0) {
            state.position = info->nPos;
        }
        // Clamped once, after all fields are in, so a new position is measured against the new
        // range and page. Range 0 to 100 with page 10 and position 95 ends at 91.
        state.Clamp();
        Changed(redraw);
        return state.position;
    }

    // Fills just the fields named in fMask and leaves the others as the caller had them.
    LRESULT GetInfo(SCROLLINFO* info) const {
        if (info == nullptr) {
            return FALSE;
        }
        if ((info->fMask & SIF_RANGE) != 0) {
            info->nMin = state.minimum;
            info->nMax = state.maximum;
        }
        if ((info->fMask & SIF_PAGE) != 0) {
            info->nPage = state.page;
        }
        if ((info->fMask & SIF_POS) != 0) {
            info->nPos = state.position;
        }
        if ((info->fMask & SIF_TRACKPOS) != 0) {
            info->nTrackPos = held == ScrollPart::Thumb ? trackPosition : state.position;
        }
        return TRUE;
    }

    // The call returns after the parent has handled the message, so the parent may already have
    // set a new position by then. The message carries 16 bits of the position: 70000 arrives as
    // 4464. During SB_THUMBTRACK the full value can be read with SIF_TRACKPOS.
    void Send(WORD code, int position = 0) {
        SendMessageA(Listener(), Vertical() ? WM_VSCROLL : WM_HSCROLL,
                     MAKEWPARAM(code, static_cast<WORD>(position)),
                     reinterpret_cast<LPARAM>(Self()));
    }

    // Meant for the two arrows and the two track parts. Press and Repeat turn away None and Thumb
    // beforehand, since the default would make them SB_PAGEDOWN.
    static WORD CodeOf(ScrollPart part) {
        switch (part) {
            case ScrollPart::LineUp:
                return SB_LINEUP;
            case ScrollPart::LineDown:
                return SB_LINEDOWN;
            case ScrollPart::PageUp:
                return SB_PAGEUP;
            default:
                return SB_PAGEDOWN;
        }
    }

    void Press(POINT point) {
        if (!Enabled()) {
            return;
        }
        // Taken before held becomes Thumb, because from then on Layout reads trackPosition, which
        // is set further down.
        const ScrollBarLayout layout = Layout();
        const ScrollPart part = layout.PartAt(point);
        if (part == ScrollPart::None) {
            return;
        }
        if ((Style() & WS_TABSTOP) != 0) {
            SetFocus(Self());
        }
        // With the capture, moves and the button-up still arrive when the pointer has left the
        // bar.
        SetCapture(Self());
        held = part;
        if (part == ScrollPart::Thumb) {
            trackPosition = state.position;
            // Distance from the thumb's start to the pointer, kept so the thumb does not jump when
            // grabbed. Pressed at 46 with the thumb starting at 40 it is 6, and a move to 56 then
            // puts the thumb at 50.
            grabOffset = (Vertical() ? point.y : point.x) - layout.ThumbStart();
            Invalidate();
            return;
        }
        Invalidate();
        Send(CodeOf(part));
        SetTimer(Self(), kRepeatTimer, kFirstRepeatDelay, nullptr);
    }

    void Repeat() {
        // The hold can end while Press is still inside Send, before it starts the timer; the first
        // tick then finds nothing held and stops the timer.
        if (held == ScrollPart::None || held == ScrollPart::Thumb) {
            KillTimer(Self(), kRepeatTimer);
            return;
        }
        // Setting a timer with the same id replaces it, so the first tick turns the long delay
        // into the short period.
        SetTimer(Self(), kRepeatTimer, kRepeatPeriod, nullptr);
        POINT cursor{};
        // WM_TIMER carries no pointer position, so it is fetched in screen coordinates and
        // converted to the client coordinates PartAt expects.
        GetCursorPos(&cursor);
        ScreenToClient(Self(), &cursor);
        // A page step repeats only while the thumb has not reached the pointer yet.
        if (Layout().PartAt(cursor) == held) {
            // Off the held part nothing is sent, but the timer runs on, so the steps resume when
            // the pointer comes back.
            Send(CodeOf(held));
        }
    }

    // Turns the pointer into a thumb start and that into a position. Moves too small to reach
    // another position send nothing, and state.position stays untouched.
    void Drag(POINT point) {
        const int wanted =
            Layout().PositionForThumbAt((Vertical() ? point.y : point.x) - grabOffset);
        if (wanted != trackPosition) {
            trackPosition = wanted;
            Invalidate();
            Send(SB_THUMBTRACK, trackPosition);
        }
    }

    void Release() {
        const ScrollPart part = held;
        if (part == ScrollPart::None) {
            return;
        }
        // held is cleared before the capture is released, because ReleaseCapture brings
        // WM_CAPTURECHANGED back into Handle, which then finds nothing left to stop. The part was
        // saved first for the messages below.
        StopHolding();
        ReleaseCapture();
        if (part == ScrollPart::Thumb) {
            // Layout is back to state.position by now, so the thumb returns to its old place
            // unless the parent sets the new position. Sent even if the thumb was not moved.
            Send(SB_THUMBPOSITION, trackPosition);
        }
        Send(SB_ENDSCROLL);
    }

    // Can be called repeatedly, as it does nothing once held is None. It leaves trackPosition
    // alone, which Release still has to send.
    void StopHolding() {
        if (held != ScrollPart::None) {
            held = ScrollPart::None;
            KillTimer(Self(), kRepeatTimer);
            Invalidate();
        }
    }

    // Each key press is a complete action with its own SB_ENDSCROLL. Up and left mean the same
    // whichever way the bar lies, and other keys send nothing.
    void Key(int key) {
        WORD code = 0;
        switch (key) {
            case VK_UP:
            case VK_LEFT:
                code = SB_LINEUP;
                break;
            case VK_DOWN:
            case VK_RIGHT:
                code = SB_LINEDOWN;
                break;
            case VK_PRIOR:
                code = SB_PAGEUP;
                break;
            case VK_NEXT:
                code = SB_PAGEDOWN;
                break;
            case VK_HOME:
                code = SB_TOP;
                break;
            case VK_END:
                code = SB_BOTTOM;
                break;
            default:
                return;
        }
        Send(code);
        Send(SB_ENDSCROLL);
    }

    void Draw(HDC dc) override {
        HBRUSH track = Colors(dc, WM_CTLCOLORSCROLLBAR);
        // GetSysColorBrush returns one cached brush per colour, so comparing handles is enough to
        // recognise the default.
        if (track == GetSysColorBrush(COLOR_SCROLLBAR)) {
            track = TrackPattern();
        }
        const ScrollBarLayout layout = Layout();
        // Without a thumb there is nothing to scroll, so the arrows are greyed as on a disabled
        // bar.
        const bool usable = Enabled() && layout.HasThumb();
        DrawArrowBox(dc, layout.lineUp, Vertical() ? ArrowDirection::Up : ArrowDirection::Left,
                     held == ScrollPart::LineUp, usable);
        DrawArrowBox(dc, layout.lineDown, Vertical() ? ArrowDirection::Down : ArrowDirection::Right,
                     held == ScrollPart::LineDown, usable);
        FillRect(dc, &layout.pageUp, track);
        FillRect(dc, &layout.pageDown, track);
        // The held stretch of track is painted over in dark for as long as the button is down.
        if (held == ScrollPart::PageUp) {
            FillSystem(dc, layout.pageUp, COLOR_3DDKSHADOW);
        } else if (held == ScrollPart::PageDown) {
            FillSystem(dc, layout.pageDown, COLOR_3DDKSHADOW);
        }
        if (usable) {
            DrawButtonFace(dc, layout.thumb, false, GetSysColorBrush(COLOR_3DFACE));
        }
    }

    void DrawArrowBox(HDC dc, const RECT& box, ArrowDirection direction, bool pressed,
                      bool usable) {
        DrawButtonFace(dc, box, pressed, GetSysColorBrush(COLOR_3DFACE));
        RECT glyph = box;
        if (pressed) {
            OffsetRect(&glyph, 1, 1);
        }
        if (usable) {
            DrawArrow(dc, glyph, direction, kArrowGlyph, GetSysColor(COLOR_BTNTEXT));
            return;
        }
        // The greyed arrow looks engraved: a light copy one pixel down and right, then the dark
        // one over it in the original place. The dark one has to come last.
        OffsetRect(&glyph, 1, 1);
        DrawArrow(dc, glyph, direction, kArrowGlyph, GetSysColor(COLOR_3DHILIGHT));
        OffsetRect(&glyph, -1, -1);
        DrawArrow(dc, glyph, direction, kArrowGlyph, GetSysColor(COLOR_3DSHADOW));
    }

    ScrollState state;
    ScrollPart held = ScrollPart::None;
    // Meaningful from the press on the thumb until Release has sent it; otherwise state.position
    // counts.
    int trackPosition = 0;
    int grabOffset = 0;
};

}  // namespace

LRESULT ScrollBarProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return ControlProcedure<ScrollBarControl>(window, message, wParam, lParam);
}

}  // namespace win::controls

namespace win {

namespace {

// The functions below serve scroll bar controls alone: SB_HORZ and SB_VERT, a window's own bars,
// get 0 or FALSE.
bool IsControlBar(HWND window, int bar) {
    return bar == SB_CTL && IsWindow(window) != FALSE;
}

}  // namespace

// Returns the previous position, or 0 on failure, which a caller cannot tell from a previous
// position of 0.
int SetScrollPos(HWND window, int bar, int position, BOOL redraw) {
    return IsControlBar(window, bar)
               ? static_cast<int>(
                     SendMessageA(window, SBM_SETPOS, static_cast<WPARAM>(position), redraw))
               : 0;
}

int GetScrollPos(HWND window, int bar) {
    return IsControlBar(window, bar) ? static_cast<int>(SendMessageA(window, SBM_GETPOS, 0, 0)) : 0;
}

BOOL SetScrollRange(HWND window, int bar, int minimum, int maximum, BOOL redraw) {
    if (!IsControlBar(window, bar)) {
        return FALSE;
    }
    // The two ends fill both message parameters, so the redraw flag is expressed by the choice of
    // message.
    SendMessageA(window, redraw != FALSE ? SBM_SETRANGEREDRAW : SBM_SETRANGE,
                 static_cast<WPARAM>(minimum), maximum);
    return TRUE;
}

BOOL GetScrollRange(HWND window, int bar, int* minimum, int* maximum) {
    // Both pointers are required; if one is null, neither value is written. Past this check a
    // failing call leaves both at 0.
    if (minimum == nullptr || maximum == nullptr) {
        return FALSE;
    }
    *minimum = 0;
    *maximum = 0;
    if (!IsControlBar(window, bar)) {
        return FALSE;
    }
    SendMessageA(window, SBM_GETRANGE, reinterpret_cast<WPARAM>(minimum),
                 reinterpret_cast<LPARAM>(maximum));
    return TRUE;
}

int SetScrollInfo(HWND window, int bar, LPCSCROLLINFO info, BOOL redraw) {
    return IsControlBar(window, bar) ? static_cast<int>(SendMessageA(
                                           window, SBM_SETSCROLLINFO, static_cast<WPARAM>(redraw),
                                           reinterpret_cast<LPARAM>(info)))
                                     : 0;
}

BOOL GetScrollInfo(HWND window, int bar, LPSCROLLINFO info) {
    return IsControlBar(window, bar) && info != nullptr
               ? static_cast<BOOL>(
                     SendMessageA(window, SBM_GETSCROLLINFO, 0, reinterpret_cast<LPARAM>(info)))
               : FALSE;
}

}  // namespace win
