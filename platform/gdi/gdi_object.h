// The drawing objects behind HPEN, HBRUSH, HFONT, HBITMAP and HRGN, in one handle table, with the
// stock objects that live as long as the process.
#pragma once

#include <memory>
#include <variant>

#include "gdi/surface_ref.h"
#include "handles/handle_table.h"
#include "win/gdi.h"

namespace win::gdi {

class ResolvedFont;

struct PenObject {
    LOGPEN pen{};
};

struct BrushObject {
    UINT style = BS_SOLID;
    COLORREF color = 0;
    SurfaceRef pattern;  // BS_PATTERN: a copy of the bitmap's pixels (RGB24)
};

struct FontObject {
    LOGFONTA logFont{};
    // Found on first use, so that creating a font (which a paint may do every time) is cheap.
    const std::shared_ptr<const ResolvedFont>& Resolved() const;

  private:
    mutable std::shared_ptr<const ResolvedFont> resolved;
    mutable bool tried = false;
};

struct BitmapObject {
    SurfaceRef surface;  // RGB24 for device bitmaps, ARGB32 for pictures with transparency
};

struct RegionObject {
    RECT box{};  // rectangular regions only; an empty box is the empty region
};

struct GdiObject {
    std::variant<PenObject, BrushObject, FontObject, BitmapObject, RegionObject> data;
    bool stock = false;

    DWORD Type() const;
};

handles::HandleTable<GdiObject>& Objects();

// Any kind of object handle (HGDIOBJ, HPEN, HBITMAP, ...).
template <typename Handle>
GdiObject* FindObject(Handle handle) {
    return Objects().Find(handles::FromHandle(handle));
}

template <typename Kind, typename Handle>
Kind* FindAs(Handle handle) {
    GdiObject* object = FindObject(handle);
    return object != nullptr ? std::get_if<Kind>(&object->data) : nullptr;
}

HGDIOBJ AddObject(GdiObject object);

// The stock object of a GetStockObject index; null for an index that names none.
HGDIOBJ StockObject(int index);
// A printer page's own font: fixed-pitch, 12 points at 300 units per inch, so that texts laid
// out with blanks keep their columns. Like a stock object it cannot be deleted.
HGDIOBJ PrinterDefaultFont();
// The 1 x 1 bitmap every memory device context starts with.
HBITMAP DefaultBitmap();

}  // namespace win::gdi
