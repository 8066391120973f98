// What every device context has, whatever its device: the selected objects, the attributes, the
// current position, the clip, and the target its drawing goes to. The GDI calls turn into
// DrawOps here, in one way for all devices.
#pragma once

#include <memory>
#include <vector>

#include "gdi/draw_op.h"
#include "gdi/draw_target.h"
#include "handles/handle_table.h"
#include "win/gdi.h"

namespace win::gdi {

enum class DeviceKind { Display, Memory, Canvas };

struct DcState {
    HGDIOBJ pen = nullptr;
    HGDIOBJ brush = nullptr;
    HGDIOBJ font = nullptr;
    HGDIOBJ bitmap = nullptr;  // memory contexts only
    COLORREF textColor = RGB(0, 0, 0);
    COLORREF backColor = RGB(255, 255, 255);
    int backMode = OPAQUE;
    UINT textAlign = TA_LEFT | TA_TOP;
    int polyFillMode = ALTERNATE;
    POINT position{};
    bool clipped = false;
    RECT clip{};  // logical coordinates, when clipped
};

class DeviceContext {
  public:
    // origin: the device pixel of logical (0, 0); limit: the device pixels it may draw on.
    DeviceContext(DeviceKind kind, std::unique_ptr<DrawTarget> target, POINT origin, RECT limit);

    DeviceKind Kind() const { return kind; }
    DcState& State() { return state; }
    const DcState& State() const { return state; }
    std::vector<DcState>& SavedStates() { return saved; }
    DrawTarget& Target() { return *target; }
    void SetTarget(std::unique_ptr<DrawTarget> newTarget, RECT newLimit);

    POINT ToDevice(LONG x, LONG y) const { return {x + origin.x, y + origin.y}; }
    RECT ToDevice(const RECT& rect) const;
    POINT Origin() const { return origin; }
    // The device pixels drawing may touch now: the limit, the clip region and the device.
    RECT DeviceClip() const;

    PenSpec Pen() const;
    PaintSpec Paint(HGDIOBJ brush) const;
    std::shared_ptr<const ResolvedFont> Font() const;

    // An operation carrying the clip and background of the current state.
    DrawOp NewOp(OpKind opKind) const;
    // Hands the operation to the target unless its clip leaves nothing to draw.
    void Draw(DrawOp&& op);

    // Whether the object is selected now or in a saved state.
    bool Holds(HGDIOBJ object) const;

  private:
    DeviceKind kind;
    std::unique_ptr<DrawTarget> target;
    POINT origin;
    RECT limit;
    DcState state;
    std::vector<DcState> saved;
};

handles::HandleTable<DeviceContext>& DeviceContexts();
DeviceContext* FindDC(HDC dc);
HDC AddDC(std::unique_ptr<DeviceContext> dc);
// Whether any device context holds the object.
bool IsSelectedAnywhere(HGDIOBJ object);

}  // namespace win::gdi
