// Device contexts: creation, state, attributes, object selection and clipping.
#include <cmath>
#include <utility>

#include "gdi/bitmap_target.h"
#include "gdi/device_context.h"
#include "gdi/gdi_object.h"
#include "gdi/rect_math.h"
#include "gdi/screen.h"

namespace win {

using gdi::DeviceContext;
using gdi::DeviceKind;
using gdi::FindDC;

namespace {

// Failure value of the text alignment calls. Zero cannot serve, because TA_LEFT | TA_TOP is itself
// zero and a valid alignment.
constexpr UINT kGdiError = 0xFFFFFFFF;

// For a region, SelectObject answers with the kind of the resulting clip, not with the object
// replaced. The kind travels inside the handle type, so ERROR, being zero, reads as a null handle.
HGDIOBJ RegionResult(int kind) {
    return reinterpret_cast<HGDIOBJ>(static_cast<UINT_PTR>(kind));
}

// The bitmap's pixels become what the memory context draws on.
void TargetBitmap(DeviceContext& dc, HGDIOBJ bitmap) {
    const gdi::BitmapObject* object = gdi::FindAs<gdi::BitmapObject>(bitmap);
    // A handle that names no bitmap leaves an empty surface here instead of stopping the call.
    gdi::SurfaceRef surface = object != nullptr ? object->surface : gdi::SurfaceRef{};
    // Measured before the surface is moved into the target below; afterwards it could no longer be
    // asked for its size.
    const RECT bounds{0, 0, surface.Width(), surface.Height()};
    // SetTarget also drops the worked-out clip, so the next drawing is limited by the new bitmap's
    // size. A clip region already selected stays in force.
    dc.SetTarget(std::make_unique<gdi::BitmapTarget>(std::move(surface)), bounds);
    dc.State().bitmap = bitmap;
}

// Counts saved states as well as current selections, since RestoreDC can bring a saved bitmap
// back. The context itself is left out, so that selecting a bitmap it already holds succeeds.
bool HeldByAnotherContext(HGDIOBJ object, const DeviceContext& self) {
    bool held = false;
    gdi::DeviceContexts().ForEach([&](handles::HandleValue, DeviceContext& dc) {
        held = held || (&dc != &self && dc.Holds(object));
    });
    return held;
}

HGDIOBJ SelectBitmap(DeviceContext& dc, HGDIOBJ bitmap, const gdi::GdiObject& object) {
    if (dc.Kind() != DeviceKind::Memory) {
        return nullptr;
    }
    // A bitmap is drawn on through one memory context at a time.
    if (!object.stock && HeldByAnotherContext(bitmap, dc)) {
        return nullptr;
    }
    // Read first, because TargetBitmap overwrites the state's bitmap.
    HGDIOBJ previous = dc.State().bitmap;
    TargetBitmap(dc, bitmap);
    return previous;
}

// A recording context is told of every change to its state.
void Record(const DeviceContext& dc, gdi::Attribute attribute, DWORD value) {
    if (gdi::CallRecorder* recorder = dc.Recorder()) {
        recorder->SetAttribute(attribute, value);
    }
}

void RecordSelection(const DeviceContext& dc, HGDIOBJ object) {
    if (gdi::CallRecorder* recorder = dc.Recorder()) {
        recorder->SelectObject(object);
    }
}

// Judges the clip after it is cut to the limit and the device: a region lying wholly outside the
// bitmap gives NULLREGION. The clip is one box, so COMPLEXREGION does not arise.
int ClipKind(const DeviceContext& dc) {
    return gdi::IsEmpty(dc.DeviceClip()) ? NULLREGION : SIMPLEREGION;
}

std::unique_ptr<DeviceContext> NewMemoryContext() {
    auto dc = std::make_unique<DeviceContext>(
        DeviceKind::Memory, std::make_unique<gdi::ScreenTarget>(), POINT{0, 0}, RECT{});
    // The screen target and empty limit above only satisfy the constructor. This call replaces
    // both, so the context starts with the default bitmap as its surface.
    TargetBitmap(*dc, reinterpret_cast<HGDIOBJ>(gdi::DefaultBitmap()));
    return dc;
}

}  // namespace

HDC gdi::AddScreenContext() {
    // The empty limit makes the clip empty, so DeviceContext::Draw drops what is drawn here, while
    // the target still answers questions about the device.
    return gdi::AddDC(std::make_unique<DeviceContext>(
        DeviceKind::Display, std::make_unique<gdi::ScreenTarget>(), POINT{0, 0}, RECT{}));
}

HDC CreateCompatibleDC(HDC dc) {
    // Null is accepted, but any other handle must name a live context. It is only checked: the new
    // context takes nothing from it.
    if (dc != nullptr && FindDC(dc) == nullptr) {
        return nullptr;
    }
    return gdi::AddDC(NewMemoryContext());
}

BOOL DeleteDC(HDC dc) {
    DeviceContext* context = FindDC(dc);
    // A window's context goes back to its window (ReleaseDC, EndPaint), not here; a printer's
    // stays while its abort procedure runs, inside one of its calls.
    if (context == nullptr || context->Kind() == DeviceKind::Canvas) {
        return FALSE;
    }
    if (context->Target().Busy()) {
        return FALSE;
    }
    gdi::DeviceContexts().Remove(handles::FromHandle(dc));
    return TRUE;
}

int SaveDC(HDC dc) {
    DeviceContext* context = FindDC(dc);
    if (context == nullptr) {
        return 0;
    }
    context->SavedStates().push_back(context->State());
    if (gdi::CallRecorder* recorder = context->Recorder()) {
        recorder->SaveDC();
    }
    // The count after the push is the level that RestoreDC takes: the first save returns 1, the
    // second 2.
    return static_cast<int>(context->SavedStates().size());
}

BOOL RestoreDC(HDC dc, int savedLevel) {
    DeviceContext* context = FindDC(dc);
    if (context == nullptr) {
        return FALSE;
    }
    auto& saved = context->SavedStates();
    const long long count = static_cast<long long>(saved.size());
    // A negative level counts back from the newest save. With three saved, -1 gives 3 + 1 - 1 = 3
    // and -3 gives 1, while -4 gives 0 and is refused, as is a plain 0. The wider type keeps even
    // the lowest int from overflowing.
    const long long level = savedLevel < 0 ? count + 1 + savedLevel : savedLevel;
    if (level < 1 || level > count) {
        return FALSE;
    }
    if (gdi::CallRecorder* recorder = context->Recorder()) {
        // Told only once the level is known to be valid, and given the number as the caller wrote
        // it, relative or absolute.
        recorder->RestoreDC(savedLevel);
    }
    // A copy, because the resize below destroys this entry together with the later ones. Restoring
    // level 2 of 3 leaves one saved state.
    const gdi::DcState restored = saved[static_cast<std::size_t>(level - 1)];
    saved.resize(static_cast<std::size_t>(level - 1));
    const HGDIOBJ bitmapBefore = context->State().bitmap;
    context->State() = restored;
    // The state was assigned whole, bypassing SetClip, so the worked-out clip must be dropped by
    // hand. The pen's details and device position need no such step: they are part of the state.
    context->ClipChanged();
    // The target is not part of the saved state. It is rebuilt only when the bitmap differs, and
    // then the surface follows the restored handle.
    if (context->Kind() == DeviceKind::Memory && restored.bitmap != bitmapBefore) {
        TargetBitmap(*context, restored.bitmap);
    }
    return TRUE;
}

int GetDeviceCaps(HDC dc, int index) {
    DeviceContext* context = FindDC(dc);
    if (context == nullptr) {
        return 0;
    }
    const gdi::DeviceCaps caps = context->Target().Caps();
    const auto millimetres = [&](int units) {
        // Size in pixels over dots per inch, in millimetres: 1920 pixels at 96 dots per inch are
        // 20 inches, which gives 508.
        return static_cast<int>(std::lround(units * 25.4 / caps.dotsPerInch));
    };
    switch (index) {
        case DRIVERVERSION:
            return 0x0400;
        case TECHNOLOGY:
            return caps.technology;
        case HORZSIZE:
            return millimetres(caps.width);
        case VERTSIZE:
            return millimetres(caps.height);
        case HORZRES:
            return caps.width;
        case VERTRES:
            return caps.height;
        case BITSPIXEL:
            return caps.bitsPerPixel;
        case PLANES:
            return 1;
        case NUMCOLORS:
            // The Win32 answer for devices with more than 8 bits per pixel, which have no
            // countable colour table.
            return -1;
        case RASTERCAPS:
            return RC_BITBLT | RC_BITMAP64 | RC_STRETCHBLT;
        case ASPECTX:
        case ASPECTY:
            return 36;
        case ASPECTXY:
            // The diagonal of the 36 by 36 pixel aspect above: 36 times the square root of 2 is
            // about 50.9.
            return 51;
        case LOGPIXELSX:
        case LOGPIXELSY:
            return caps.dotsPerInch;
        case SIZEPALETTE:
            return 0;
        case COLORRES:
            return 24;
        // The whole sheet is the printable area: a document has no margins of its own.
        case PHYSICALWIDTH:
            return caps.technology == DT_RASPRINTER ? caps.width : 0;
        case PHYSICALHEIGHT:
            return caps.technology == DT_RASPRINTER ? caps.height : 0;
        case PHYSICALOFFSETX:
        case PHYSICALOFFSETY:
            return 0;
        default:
            return 0;
    }
}

HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) {
    DeviceContext* context = FindDC(dc);
    const gdi::GdiObject* found = gdi::FindObject(object);
    if (context == nullptr || found == nullptr) {
        return nullptr;
    }
    gdi::DcState& state = context->State();
    switch (found->Type()) {
        case OBJ_PEN: {
            // Taken before SelectPen, which replaces the handle and the pen details kept beside
            // it; assigning state.pen alone would leave lines drawn with the old pen.
            HGDIOBJ previous = state.pen;
            context->SelectPen(object);
            RecordSelection(*context, object);
            return previous;
        }
        case OBJ_BRUSH:
            RecordSelection(*context, object);
            return std::exchange(state.brush, object);
        case OBJ_FONT:
            RecordSelection(*context, object);
            return std::exchange(state.font, object);
        case OBJ_BITMAP:
            // Bitmaps are not reported to a recorder: SelectBitmap refuses every context that is
            // not a memory context.
            return SelectBitmap(*context, object, *found);
        default:
            // SelectClipRgn does its own recording. An object of some other type is not found as a
            // region there, so the caller gets ERROR, that is null.
            return RegionResult(SelectClipRgn(dc, reinterpret_cast<HRGN>(object)));
    }
}

COLORREF SetTextColor(HDC dc, COLORREF color) {
    DeviceContext* context = FindDC(dc);
    if (context == nullptr) {
        return CLR_INVALID;
    }
    // Only the red, green and blue bytes are kept, so a stored colour cannot equal CLR_INVALID and
    // the getter's failure value stays unambiguous.
    Record(*context, gdi::Attribute::TextColor, color & 0xFFFFFF);
    return std::exchange(context->State().textColor, color & 0xFFFFFF);
}

COLORREF GetTextColor(HDC dc) {
    DeviceContext* context = FindDC(dc);
    return context != nullptr ? context->State().textColor : CLR_INVALID;
}

COLORREF SetBkColor(HDC dc, COLORREF color) {
    DeviceContext* context = FindDC(dc);
    if (context == nullptr) {
        return CLR_INVALID;
    }
    Record(*context, gdi::Attribute::BackColor, color & 0xFFFFFF);
    return std::exchange(context->State().backColor, color & 0xFFFFFF);
}

COLORREF GetBkColor(HDC dc) {
    DeviceContext* context = FindDC(dc);
    return context != nullptr ? context->State().backColor : CLR_INVALID;
}

int SetBkMode(HDC dc, int mode) {
    DeviceContext* context = FindDC(dc);
    // An unknown mode is refused before the recorder hears of it. Both valid modes are nonzero, so
    // a return of 0 means failure.
    if (context == nullptr || (mode != OPAQUE && mode != TRANSPARENT)) {
        return 0;
    }
    Record(*context, gdi::Attribute::BackMode, static_cast<DWORD>(mode));
    return std::exchange(context->State().backMode, mode);
}

int GetBkMode(HDC dc) {
    DeviceContext* context = FindDC(dc);
    return context != nullptr ? context->State().backMode : 0;
}

UINT SetTextAlign(HDC dc, UINT align) {
    DeviceContext* context = FindDC(dc);
    if (context == nullptr) {
        return kGdiError;
    }
    Record(*context, gdi::Attribute::TextAlign, align);
    return std::exchange(context->State().textAlign, align);
}

UINT GetTextAlign(HDC dc) {
    DeviceContext* context = FindDC(dc);
    return context != nullptr ? context->State().textAlign : kGdiError;
}

int SetPolyFillMode(HDC dc, int mode) {
    DeviceContext* context = FindDC(dc);
    if (context == nullptr || (mode != ALTERNATE && mode != WINDING)) {
        return 0;
    }
    Record(*context, gdi::Attribute::PolyFillMode, static_cast<DWORD>(mode));
    return std::exchange(context->State().polyFillMode, mode);
}

BOOL SetWindowExtEx(HDC dc, int x, int y, SIZE* previous) {
    DeviceContext* context = FindDC(dc);
    if (context == nullptr) {
        return FALSE;
    }
    if (gdi::CallRecorder* recorder = context->Recorder()) {
        recorder->WindowExtent(SIZE{x, y});
    }
    // The extent is stored and recorded but does not scale coordinates here: ToDevice only adds
    // the origin.
    const SIZE replaced = std::exchange(context->State().windowExtent, SIZE{x, y});
    if (previous != nullptr) {
        *previous = replaced;
    }
    return TRUE;
}

int SelectClipRgn(HDC dc, HRGN region) {
    DeviceContext* context = FindDC(dc);
    if (context == nullptr) {
        return ERROR;
    }
    const gdi::RegionObject* object = gdi::FindAs<gdi::RegionObject>(region);
    // Null and an unknown handle both yield no object, yet mean different things: null removes the
    // clip, an unknown handle fails and leaves it unchanged.
    if (region != nullptr && object == nullptr) {
        return ERROR;
    }
    if (gdi::CallRecorder* recorder = context->Recorder()) {
        recorder->SelectClipRect(object != nullptr ? &object->box : nullptr);
    }
    if (object == nullptr) {
        context->SetClip(false, {});
        return ClipKind(*context);
    }
    // The box is copied into the state, so the clip does not depend on the region object
    // afterwards.
    context->SetClip(true, object->box);
    return ClipKind(*context);
}

int IntersectClipRect(HDC dc, int left, int top, int right, int bottom) {
    DeviceContext* context = FindDC(dc);
    if (context == nullptr) {
        return ERROR;
    }
    gdi::DcState& state = context->State();
    const RECT rect = gdi::Normalised(left, top, right, bottom);
    if (gdi::CallRecorder* recorder = context->Recorder()) {
        recorder->IntersectClipRect(rect);
    }
    // Without a region the rectangle becomes the region; otherwise the two are intersected in
    // logical units: 0 to 100 with 50 to 150 leaves 50 to 100. Disjoint boxes leave an empty clip
    // that still counts as set, so nothing is drawn.
    context->SetClip(true, state.clipped ? gdi::Intersect(state.clip, rect) : rect);
    return ClipKind(*context);
}

int GetClipBox(HDC dc, LPRECT box) {
    DeviceContext* context = FindDC(dc);
    if (context == nullptr || box == nullptr) {
        return ERROR;
    }
    const POINT origin = context->Origin();
    const RECT clip = context->DeviceClip();
    *box = gdi::IsEmpty(clip) ? RECT{} : gdi::Offset(clip, -origin.x, -origin.y);
    return ClipKind(*context);
}

}  // namespace win
