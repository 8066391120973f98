/*
 * Opens and closes the contexts that draw on a top-level window's canvas, and tells the display
 * what was drawn. BeginPaint, GetDC and GetWindowDC work out an origin and a clip in canvas
 * pixels, suspend the caret, open the context and record it in one shared list. EndPaint and
 * ReleaseDC find it there by its handle, close it and report the drawn areas. The caret comes back
 * when the last recorded context of that top-level window closes, so every open needs its close.
 */
#include "window/window_painting.h"

#include <algorithm>
#include <vector>

#include "display/display_backend.h"
#include "gdi/device_context.h"
#include "win/gdi.h"
#include "window/caret.h"
#include "window/non_client_painter.h"
#include "window/window_class.h"
#include "window/window_icon.h"
#include "window/window_tree.h"

namespace win::window {

namespace {

// The contexts handed out by BeginPaint, GetDC and GetWindowDC, with the top-level window whose
// canvas they draw on (null: a screen context of GetDC(null), deleted when released).
struct OpenContext {
    HDC dc;
    HWND topLevel;
};

std::vector<OpenContext>& OpenContexts() {
    static std::vector<OpenContext> contexts;
    return contexts;
}

// The window's client area in canvas pixels, cut to its ancestors' client areas.
RECT VisibleClientInCanvas(const WindowObject& window, const RECT& topLevelOnScreen) {
    // The work is done in screen coordinates and moved to canvas pixels at the end. A client area
    // {110,130,160,170} under a parent's {104,124,150,224} leaves {110,130,150,170}; with the
    // top-level window at (100,100) the result is {10,30,50,70}.
    const POINT origin = Tree().ClientOriginOnScreen(window);
    RECT visible{origin.x, origin.y, origin.x + window.ClientWidth(),
                 origin.y + window.ClientHeight()};
    const WindowObject* ancestor = &window;
    // The walk ends at the first window without WS_CHILD, after that window's own client area has
    // been cut in too.
    while (ancestor->IsChildWindow()) {
        ancestor = Tree().Find(ancestor->parent);
        if (ancestor == nullptr) {
            return RECT{};
        }
        const POINT ancestorOrigin = Tree().ClientOriginOnScreen(*ancestor);
        const RECT client{ancestorOrigin.x, ancestorOrigin.y,
                          ancestorOrigin.x + ancestor->ClientWidth(),
                          ancestorOrigin.y + ancestor->ClientHeight()};
        IntersectRect(&visible, &visible, &client);
    }
    OffsetRect(&visible, -topLevelOnScreen.left, -topLevelOnScreen.top);
    return visible;
}

// A context that drew nothing leaves the screen as it is.
void TellDisplayWhatWasDrawn(HWND topLevel, gdi::WindowCanvas& canvas) {
    for (const RECT& drawn : canvas.TakeDrawnAreas()) {
        display::CurrentDisplay().WindowPainted(topLevel, drawn);
    }
}

// Opens a context on the window's client area; within limit (client coordinates) when given.
HDC OpenClientContext(HWND handle, const RECT* limit) {
    const WindowObject* window = Tree().Find(handle);
    const WindowObject* topLevel = Tree().TopLevelOf(handle);
    if (window == nullptr || topLevel == nullptr || topLevel->canvas == nullptr) {
        return nullptr;
    }
    const RECT topOnScreen = Tree().WindowRectOnScreen(*topLevel);
    const POINT origin = ClientOriginInCanvas(handle);
    RECT clip = VisibleClientInCanvas(*window, topOnScreen);
    // Null means the whole visible client area, while an empty rectangle means an empty clip:
    // BeginPaint relies on this when nothing needs painting.
    if (limit != nullptr) {
        RECT area = *limit;
        OffsetRect(&area, origin.x, origin.y);
        IntersectRect(&clip, &clip, &area);
    }
    const HWND topHandle = topLevel->handle;
    // The caret is drawn by inverting canvas pixels, so it has to be off before anyone else draws
    // there.
    SuspendCaretOn(topHandle);
    const HDC dc = topLevel->canvas->OpenDC(origin, clip);
    if (dc != nullptr) {
        OpenContexts().push_back(OpenContext{dc, topHandle});
    } else {
        // A context that failed to open is not in the list and will never be closed, so the caret
        // is resumed here instead.
        ResumeCaretOn(topHandle);
    }
    return dc;
}

// Returns false for a handle that is not in the list, which covers null, a context already closed
// and one dropped by ForgetContextsOf.
bool CloseContext(HDC dc) {
    auto& contexts = OpenContexts();
    const auto found = std::find_if(contexts.begin(), contexts.end(),
                                    [dc](const OpenContext& open) { return open.dc == dc; });
    if (found == contexts.end()) {
        return false;
    }
    const HWND topLevel = found->topLevel;
    // The entry must go before HasOpenContexts is asked below; otherwise the closing context would
    // count itself and the caret would stay suspended. The erase also invalidates found, hence the
    // copy of topLevel.
    contexts.erase(found);
    if (topLevel == nullptr) {
        return DeleteDC(dc) != FALSE;
    }
    gdi::WindowCanvas* canvas = CanvasOf(topLevel);
    if (canvas != nullptr) {
        canvas->CloseDC(dc);
        if (!HasOpenContexts(topLevel)) {
            ResumeCaretOn(topLevel);
        }
        // Areas are reported at each close, even while other contexts are still open on the same
        // canvas.
        TellDisplayWhatWasDrawn(topLevel, *canvas);
    }
    return true;
}

}  // namespace

// Also null while a top-level window has not had its canvas made by FitCanvas. The window object
// owns the canvas, so the pointer must not outlive it.
gdi::WindowCanvas* CanvasOf(HWND handle) {
    const WindowObject* topLevel = Tree().TopLevelOf(handle);
    return topLevel != nullptr ? topLevel->canvas.get() : nullptr;
}

// A top-level window at (100,100) whose client area starts at (104,123) on the screen gives
// (4,23). A dead window gives (0,0), which is also a possible real answer, so callers check the
// handle themselves.
POINT ClientOriginInCanvas(HWND handle) {
    const WindowObject* window = Tree().Find(handle);
    const WindowObject* topLevel = Tree().TopLevelOf(handle);
    if (window == nullptr || topLevel == nullptr) {
        return POINT{0, 0};
    }
    const POINT origin = Tree().ClientOriginOnScreen(*window);
    const RECT topOnScreen = Tree().WindowRectOnScreen(*topLevel);
    return POINT{origin.x - topOnScreen.left, origin.y - topOnScreen.top};
}

// Reads windowRect, so it has to run after a new rectangle is stored, as PlaceWindow does. A move
// without a change of size leaves the canvas as it is.
void FitCanvas(HWND handle) {
    WindowObject* window = Tree().Find(handle);
    if (window == nullptr || window->IsChildWindow() || window->desktop) {
        return;
    }
    const int width = window->windowRect.right - window->windowRect.left;
    const int height = window->windowRect.bottom - window->windowRect.top;
    if (window->canvas == nullptr) {
        window->canvas = std::make_unique<gdi::WindowCanvas>(width, height);
    } else if (window->canvas->Width() != width || window->canvas->Height() != height) {
        window->canvas->Resize(width, height);
    }
}

// Expects the top-level handle itself: a child's handle matches nothing, because entries carry
// their top-level window.
bool HasOpenContexts(HWND topLevel) {
    return std::any_of(OpenContexts().begin(), OpenContexts().end(),
                       [topLevel](const OpenContext& open) { return open.topLevel == topLevel; });
}

void InvertClientRect(HWND handle, const RECT& rect) {
    const WindowObject* window = Tree().Find(handle);
    const WindowObject* topLevel = Tree().TopLevelOf(handle);
    if (window == nullptr || topLevel == nullptr || topLevel->canvas == nullptr) {
        return;
    }
    const RECT topOnScreen = Tree().WindowRectOnScreen(*topLevel);
    const POINT origin = ClientOriginInCanvas(handle);
    RECT clip = VisibleClientInCanvas(*window, topOnScreen);
    RECT area = rect;
    OffsetRect(&area, origin.x, origin.y);
    IntersectRect(&clip, &clip, &area);
    // This context is neither recorded nor does it suspend the caret, since the caret's own blink
    // comes through here. It is closed again before the function returns.
    const HDC dc = topLevel->canvas->OpenDC(origin, clip);
    if (dc == nullptr) {
        return;
    }
    // The context's origin is the client origin, so rect is used in client coordinates. Inverting
    // the same pixels a second time brings them back.
    PatBlt(dc, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, DSTINVERT);
    topLevel->canvas->CloseDC(dc);
    TellDisplayWhatWasDrawn(topLevel->handle, *topLevel->canvas);
}

// Only the entries are removed. A later EndPaint or ReleaseDC on such a context then fails without
// reaching for the canvas.
void ForgetContextsOf(HWND topLevel) {
    std::erase_if(OpenContexts(),
                  [topLevel](const OpenContext& open) { return open.topLevel == topLevel; });
}

}  // namespace win::window

namespace win {

using window::Tree;
using window::WindowObject;

HDC BeginPaint(HWND handle, PAINTSTRUCT* paint) {
    WindowObject* window = Tree().Find(handle);
    if (window == nullptr || paint == nullptr) {
        return nullptr;
    }
    if (window->frameDirty) {
        window->frameDirty = false;
        window::RedrawFrame(handle);
        // Redrawing the frame may end the window, so the old pointer is not used again.
        window = Tree().Find(handle);
        if (window == nullptr) {
            return nullptr;
        }
    }
    // The erase flag and the bounds are read before Clear drops them. Clearing comes before the
    // erase message, so whatever is invalidated during erasing or painting is kept for the next
    // paint.
    const bool erase = window->update.NeedsErase();
    const RECT area = window->update.Empty() ? RECT{} : window->update.Bounds();
    window->update.Clear();
    *paint = PAINTSTRUCT{};
    paint->rcPaint = area;
    paint->hdc = window::OpenClientContext(handle, &area);
    if (paint->hdc != nullptr && erase) {
        // fErase tells the paint that the background still needs erasing.
        // A minimised window with a class icon has the room behind the icon erased.
        const UINT erasing = window->IsMinimized() && window::ShownIcon(*window) != nullptr
                                 ? WM_ICONERASEBKGND
                                 : WM_ERASEBKGND;
        paint->fErase =
            SendMessageA(handle, erasing, reinterpret_cast<WPARAM>(paint->hdc), 0) == 0 ? TRUE
                                                                                      : FALSE;
    }
    return paint->hdc;
}

// The window argument is ignored; the context alone leads to its entry.
BOOL EndPaint(HWND, const PAINTSTRUCT* paint) {
    return paint != nullptr && window::CloseContext(paint->hdc) ? TRUE : FALSE;
}

HDC GetDC(HWND handle) {
    if (handle == nullptr) {
        const HDC dc = gdi::AddScreenContext();
        if (dc != nullptr) {
            // The null top-level window marks a screen context, which CloseContext deletes instead
            // of closing on a canvas.
            window::OpenContexts().push_back(window::OpenContext{dc, nullptr});
        }
        return dc;
    }
    return window::OpenClientContext(handle, nullptr);
}

HDC GetWindowDC(HWND handle) {
    const WindowObject* window = Tree().Find(handle);
    const WindowObject* topLevel = Tree().TopLevelOf(handle);
    if (window == nullptr || topLevel == nullptr || topLevel->canvas == nullptr) {
        return nullptr;
    }
    const RECT topOnScreen = Tree().WindowRectOnScreen(*topLevel);
    RECT area = Tree().WindowRectOnScreen(*window);
    OffsetRect(&area, -topOnScreen.left, -topOnScreen.top);
    const HWND topHandle = topLevel->handle;
    window::SuspendCaretOn(topHandle);
    // The origin is the window's own corner, so (0,0) is in the frame and not in the client area.
    // A child at (130,150) in a top-level window at (100,100) gets origin (30,50).
    const HDC dc = topLevel->canvas->OpenDC(POINT{area.left, area.top}, area);
    if (dc != nullptr) {
        window::OpenContexts().push_back(window::OpenContext{dc, topHandle});
    } else {
        window::ResumeCaretOn(topHandle);
    }
    return dc;
}

int ReleaseDC(HWND, HDC dc) {
    return window::CloseContext(dc) ? 1 : 0;
}

HBRUSH GetSysColorBrush(int index) {
    static HBRUSH brushes[COLOR_INFOBK + 1] = {};
    if (index < 0 || index > COLOR_INFOBK) {
        return nullptr;
    }
    // Each brush is made on first use and then shared by all callers. If the kept handle no longer
    // names a brush, for example after DeleteObject, a new one is made.
    if (GetObjectType(brushes[index]) != OBJ_BRUSH) {
        brushes[index] = CreateSolidBrush(GetSysColor(index));
    }
    return brushes[index];
}

}  // namespace win
