/*
 * Keeps the state of a device context and turns it into what drawing needs: pen, paint and font
 * details, and operations carrying the clip and background. A caller obtains an operation from
 * NewOp, fills it in and passes it to Draw, which forwards it to the target. The clip is worked
 * out on demand and cached, so changes to the region, limit or target must end in ClipChanged. The
 * functions at the end search the shared table of contexts for users of an object.
 */
#include "gdi/device_context.h"

#include <algorithm>

#include "gdi/gdi_object.h"
#include "gdi/rect_math.h"
#include "gdi/resolved_font.h"

namespace win::gdi {

DeviceContext::DeviceContext(DeviceKind deviceKind, std::unique_ptr<DrawTarget> drawTarget,
                             POINT deviceOrigin, RECT deviceLimit)
    : kind(deviceKind), target(std::move(drawTarget)), origin(deviceOrigin), limit(deviceLimit) {
    // Goes through SetPosition so that the device position starts at the origin and not at pixel
    // (0, 0).
    SetPosition({0, 0});
    SelectPen(StockObject(BLACK_PEN));
    state.brush = StockObject(WHITE_BRUSH);
    state.font = StockObject(SYSTEM_FONT);
    if (kind == DeviceKind::Memory) {
        // Only the handle is set here; the target remains the one passed in.
        state.bitmap = reinterpret_cast<HGDIOBJ>(DefaultBitmap());
    }
}

DeviceContext::DeviceContext(std::unique_ptr<DrawTarget> drawTarget,
                             std::unique_ptr<CallRecorder> callRecorder)
    : DeviceContext(DeviceKind::Metafile, std::move(drawTarget), POINT{0, 0}, RECT{}) {
    recorder = std::move(callRecorder);
}

void DeviceContext::SetTarget(std::unique_ptr<DrawTarget> newTarget, RECT newLimit) {
    target = std::move(newTarget);
    limit = newLimit;
    ClipChanged();
}

// Limit and extent are in device pixels, the region in logical units, hence its conversion. It is
// const because only the mutable cache changes.
RECT DeviceContext::WorkOutClip() const {
    const SIZE extent = target->Extent();
    RECT clip = Intersect(limit, {0, 0, extent.cx, extent.cy});
    if (state.clipped) {
        clip = Intersect(clip, ToDevice(state.clip));
    }
    deviceClip = clip;
    clipKnown = true;
    return clip;
}

void DeviceContext::SelectPen(HGDIOBJ penHandle) {
    state.pen = penHandle;
    const PenObject* pen = FindAs<PenObject>(penHandle);
    // A handle that names no pen becomes a null pen.
    state.penSpec = pen == nullptr
                        ? PenSpec{PS_NULL, 0, 0}
                        : PenSpec{static_cast<int>(pen->pen.lopnStyle),
                                  static_cast<int>(pen->pen.lopnWidth.x), pen->pen.lopnColor};
}

PaintSpec DeviceContext::Paint(HGDIOBJ brushHandle) const {
    const BrushObject* brush = FindAs<BrushObject>(brushHandle);
    if (brush == nullptr || brush->style == BS_NULL) {
        return {};
    }
    if (brush->style == BS_PATTERN && brush->pattern) {
        return {PaintSpec::Kind::Pattern, 0, brush->pattern, origin};
    }
    // Also reached by a pattern brush that has no pattern, which then paints with its plain
    // colour.
    return {PaintSpec::Kind::Solid, brush->color, {}, {}};
}

std::shared_ptr<const ResolvedFont> DeviceContext::Font() const {
    const FontObject* font = FindAs<FontObject>(state.font);
    return font != nullptr ? font->Resolved() : nullptr;
}

DrawOp DeviceContext::NewOp(OpKind opKind) const {
    DrawOp op;
    op.kind = opKind;
    op.clip = DeviceClip();
    op.backColor = state.backColor;
    op.backOpaque = state.backMode == OPAQUE;
    return op;
}

void DeviceContext::Draw(DrawOp&& op) {
    // Tests the clip the operation carries, taken when NewOp made it, not the context's present
    // one.
    if (!IsEmpty(op.clip)) {
        target->Draw(std::move(op));
    }
}

bool DeviceContext::Holds(HGDIOBJ object) const {
    auto holds = [object](const DcState& candidate) {
        return candidate.pen == object || candidate.brush == object || candidate.font == object ||
               candidate.bitmap == object;
    };
    if (holds(state)) {
        return true;
    }
    // A saved state counts as use, since RestoreDC would select the object again.
    for (const DcState& candidate : saved) {
        if (holds(candidate)) {
            return true;
        }
    }
    return false;
}

HDC AddDC(std::unique_ptr<DeviceContext> dc) {
    return handles::ToHandle<HDC>(DeviceContexts().Add(std::move(dc)));
}

bool IsSelectedAnywhere(HGDIOBJ object) {
    bool found = false;
    DeviceContexts().ForEach(
        [&](handles::HandleValue, DeviceContext& dc) { found = found || dc.Holds(object); });
    return found;
}

void ForgetInRecordings(HGDIOBJ object) {
    // Contexts without a recorder are passed over; their states keep the handle.
    DeviceContexts().ForEach([object](handles::HandleValue, DeviceContext& dc) {
        if (CallRecorder* recorder = dc.Recorder()) {
            recorder->ObjectDeleted(object);
        }
    });
}

}  // namespace win::gdi
