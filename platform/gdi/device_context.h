// What every device context has, whatever its device: the selected objects, the attributes, the
// current position, the clip, and the target its drawing goes to. The GDI calls turn into
// DrawOps here, in one way for all devices.
#pragma once

#include <algorithm>
#include <memory>
#include <vector>

#include "gdi/call_recorder.h"
#include "gdi/draw_op.h"
#include "gdi/draw_target.h"
#include "handles/handle_table.h"
#include "win/gdi.h"

namespace win::gdi {

// A Metafile context records calls (it has a CallRecorder) and draws nothing; a Printer
// context's target is a print::PrinterTarget.
enum class DeviceKind { Display, Memory, Canvas, Metafile, Printer };

struct DcState {
    HGDIOBJ pen = nullptr;
    PenSpec penSpec;  // the selected pen's, kept at selection: pens never change
    HGDIOBJ brush = nullptr;
    HGDIOBJ font = nullptr;
    HGDIOBJ bitmap = nullptr;  // memory contexts only
    COLORREF textColor = RGB(0, 0, 0);
    COLORREF backColor = RGB(255, 255, 255);
    int backMode = OPAQUE;
    UINT textAlign = TA_LEFT | TA_TOP;
    int polyFillMode = ALTERNATE;
    SIZE windowExtent{1, 1};
    POINT position{};        // logical; set through DeviceContext::SetPosition
    POINT devicePosition{};  // the same in device pixels, for the lines that start there
    bool clipped = false;
    RECT clip{};  // logical coordinates, when clipped
};

class DeviceContext {
  public:
    // origin: the device pixel of logical (0, 0); limit: the device pixels it may draw on.
    DeviceContext(DeviceKind kind, std::unique_ptr<DrawTarget> target, POINT origin, RECT limit);
    // A context that records: its drawing calls go to the recorder.
    DeviceContext(std::unique_ptr<DrawTarget> target, std::unique_ptr<CallRecorder> recorder);

    DeviceKind Kind() const { return kind; }
    DcState& State() { return state; }
    const DcState& State() const { return state; }
    std::vector<DcState>& SavedStates() { return saved; }
    DrawTarget& Target() { return *target; }
    void SetTarget(std::unique_ptr<DrawTarget> newTarget, RECT newLimit);
    // Null for every context that draws.
    CallRecorder* Recorder() const { return recorder.get(); }

    // Kept within 2^30 either way, so that no later arithmetic overflows.
    POINT ToDevice(LONG x, LONG y) const { return {Shifted(x, origin.x), Shifted(y, origin.y)}; }
    RECT ToDevice(const RECT& rect) const {
        return {Shifted(rect.left, origin.x), Shifted(rect.top, origin.y),
                Shifted(rect.right, origin.x), Shifted(rect.bottom, origin.y)};
    }
    POINT Origin() const { return origin; }
    // The current position, given in logical units.
    void SetPosition(POINT logical) {
        state.position = logical;
        state.devicePosition = ToDevice(logical.x, logical.y);
    }
    // The device pixels drawing may touch now: the limit, the clip region and the device.
    RECT DeviceClip() const { return clipKnown ? deviceClip : WorkOutClip(); }
    // The clip is kept worked out; whoever changes the clip region, the target or its size says so.
    void ClipChanged() { clipKnown = false; }
    // Sets or (clipped false) removes the clip region, in logical coordinates.
    void SetClip(bool clipped, const RECT& clip) {
        state.clipped = clipped;
        state.clip = clip;
        ClipChanged();
    }

    PenSpec Pen() const { return state.penSpec; }
    void SelectPen(HGDIOBJ pen);
    PaintSpec Paint(HGDIOBJ brush) const;
    std::shared_ptr<const ResolvedFont> Font() const;

    // An operation carrying the clip and background of the current state.
    DrawOp NewOp(OpKind opKind) const;
    // Hands the operation to the target unless its clip leaves nothing to draw.
    void Draw(DrawOp&& op);

    // Whether the object is selected now or in a saved state.
    bool Holds(HGDIOBJ object) const;

  private:
    static LONG Shifted(LONG value, LONG by) {
        constexpr long long kLimit = 1LL << 30;
        return static_cast<LONG>(std::clamp(static_cast<long long>(value) + by, -kLimit, kLimit));
    }

    DeviceKind kind;
    std::unique_ptr<DrawTarget> target;
    std::unique_ptr<CallRecorder> recorder;
    POINT origin;
    RECT limit;
    DcState state;
    std::vector<DcState> saved;
    RECT WorkOutClip() const;

    mutable RECT deviceClip{};
    mutable bool clipKnown = false;
};

// Made before any other object and gone after all of them. Every drawing call starts with a
// look-up, which then needs no check that the table is made.
inline constinit handles::HandleTable<DeviceContext> deviceContexts{
    handles::HandleKind::DeviceContext};

inline handles::HandleTable<DeviceContext>& DeviceContexts() {
    return deviceContexts;
}

inline DeviceContext* FindDC(HDC dc) {
    return DeviceContexts().Find(handles::FromHandle(dc));
}
HDC AddDC(std::unique_ptr<DeviceContext> dc);
// A new context of the screen (CreateDCA("DISPLAY"), GetDC(nullptr)): it measures and draws
// nowhere.
HDC AddScreenContext();
// Whether any device context holds the object.
bool IsSelectedAnywhere(HGDIOBJ object);
// Tells every recording context that the object is gone.
void ForgetInRecordings(HGDIOBJ object);

}  // namespace win::gdi
