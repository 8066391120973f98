// A device context that records the calls made on it instead of drawing them: a metafile's.
//
// The GDI calls keep such a context's state as for any other (SelectObject hands back the object
// it replaced, each setter the previous value, SaveDC and RestoreDC stack the state), so code that
// brackets its selections works unchanged; besides, they tell the recorder every change. Drawing
// calls go to the recorder instead of becoming DrawOps, with their coordinates as the caller gave
// them (logical units), so that a recording replays through the same calls on any device.
#pragma once

#include <span>
#include <string_view>

#include "gdi/draw_op.h"
#include "win/gdi.h"

namespace win::gdi {

enum class Attribute { TextColor, BackColor, BackMode, TextAlign, PolyFillMode };

class CallRecorder {
  public:
    virtual ~CallRecorder() = default;

    virtual void SaveDC() = 0;
    virtual void RestoreDC(int savedLevel) = 0;
    // A pen, a brush or a font has just been selected.
    virtual void SelectObject(HGDIOBJ object) = 0;
    // Any object deleted anywhere; the recorder forgets it if it knew it.
    virtual void ObjectDeleted(HGDIOBJ object) = 0;
    virtual void SetAttribute(Attribute attribute, DWORD value) = 0;
    virtual void WindowExtent(SIZE extent) = 0;
    // The clip region becomes the box; null removes the clip.
    virtual void SelectClipRect(const RECT* box) = 0;
    virtual void IntersectClipRect(const RECT& rect) = 0;
    virtual void MoveTo(POINT to) = 0;

    virtual void LineTo(POINT to) = 0;
    // OpKind::Polyline or OpKind::Polygon; false when the recording cannot hold that many points.
    virtual bool Figure(OpKind kind, std::span<const POINT> points) = 0;
    // OpKind::Rectangle or OpKind::Ellipse, the corners as given.
    virtual void Shape(OpKind kind, const RECT& corners) = 0;
    // A text at the point, laid out by the alignment in force.
    virtual void Text(POINT at, std::string_view text) = 0;
    virtual void PatBlt(POINT at, SIZE extent, DWORD rop) = 0;
    virtual void SetPixel(POINT at, COLORREF color) = 0;
};

}  // namespace win::gdi
