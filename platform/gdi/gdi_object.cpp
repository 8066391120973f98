/*
 * Keeps pens, brushes, fonts, bitmaps and regions in one handle table for the whole process,
 * together with the stock objects. The first call that needs the registry builds it: the table
 * comes first, then the stock objects are added to it and their handles noted by index. Objects
 * made later go through AddObject into the same table, so one lookup finds both sorts, and the
 * stock flag tells them apart. A font's face is looked up separately, when it is first asked for.
 */
#include "gdi/gdi_object.h"

#include <array>

#include "gdi/resolved_font.h"
#include "strings/bounded_copy.h"

namespace win::gdi {

namespace {

// DEFAULT_GUI_FONT is the highest index filled below, so the array has to reach just past it.
constexpr int kStockCount = DEFAULT_GUI_FONT + 1;

// 12 points at 300 units per inch.
constexpr LONG kPrinterFontHeight = -50;

struct StockTable {
    // Starts out all null, and an index that no add call fills stays so; StockObject then returns
    // null for it.
    std::array<HGDIOBJ, kStockCount> objects{};
    HGDIOBJ printerFont = nullptr;
    HBITMAP defaultBitmap = nullptr;
};

GdiObject StockPen(int style, COLORREF color) {
    return {PenObject{{static_cast<UINT>(style), {1, 0}, color}}, true};
}

GdiObject StockBrush(UINT style, COLORREF color) {
    return {BrushObject{style, color, {}}, true};
}

// A positive height is that of the character cell, a negative one that of the characters without
// internal leading, as in LOGFONTA.
GdiObject StockFont(LONG height, LONG weight, BYTE charSet, BYTE pitchAndFamily, const char* face) {
    FontObject font;
    font.logFont.lfHeight = height;
    font.logFont.lfWeight = weight;
    font.logFont.lfCharSet = charSet;
    font.logFont.lfPitchAndFamily = pitchAndFamily;
    strings::CopyBounded(face, font.logFont.lfFaceName, LF_FACESIZE);
    return {font, true};
}

// The system font is a bold sans-serif of 16-pixel cells, as on the platform's displays; the GUI
// font is the 8-point dialog face.
StockTable MakeStockObjects(handles::HandleTable<GdiObject>& table) {
    // The table is passed in because this runs while the registry is being constructed; going
    // through Objects() here would enter the static's initialisation again.
    StockTable stock;
    auto add = [&](int index, GdiObject object) {
        stock.objects[static_cast<std::size_t>(index)] =
            handles::ToHandle<HGDIOBJ>(table.Add(std::make_unique<GdiObject>(std::move(object))));
    };
    add(WHITE_BRUSH, StockBrush(BS_SOLID, RGB(255, 255, 255)));
    add(LTGRAY_BRUSH, StockBrush(BS_SOLID, RGB(192, 192, 192)));
    add(GRAY_BRUSH, StockBrush(BS_SOLID, RGB(128, 128, 128)));
    add(DKGRAY_BRUSH, StockBrush(BS_SOLID, RGB(64, 64, 64)));
    add(BLACK_BRUSH, StockBrush(BS_SOLID, RGB(0, 0, 0)));
    add(NULL_BRUSH, StockBrush(BS_NULL, 0));
    add(WHITE_PEN, StockPen(PS_SOLID, RGB(255, 255, 255)));
    add(BLACK_PEN, StockPen(PS_SOLID, RGB(0, 0, 0)));
    add(NULL_PEN, StockPen(PS_NULL, 0));
    add(OEM_FIXED_FONT, StockFont(12, FW_NORMAL, OEM_CHARSET, FIXED_PITCH | FF_MODERN, "Terminal"));
    add(ANSI_FIXED_FONT,
        StockFont(13, FW_NORMAL, ANSI_CHARSET, FIXED_PITCH | FF_MODERN, "Courier"));
    add(ANSI_VAR_FONT,
        StockFont(13, FW_NORMAL, ANSI_CHARSET, VARIABLE_PITCH | FF_SWISS, "MS Sans Serif"));
    add(SYSTEM_FONT, StockFont(16, FW_BOLD, ANSI_CHARSET, VARIABLE_PITCH | FF_SWISS, "System"));
    add(DEVICE_DEFAULT_FONT,
        StockFont(16, FW_BOLD, ANSI_CHARSET, VARIABLE_PITCH | FF_SWISS, "System"));
    add(SYSTEM_FIXED_FONT,
        StockFont(16, FW_NORMAL, ANSI_CHARSET, FIXED_PITCH | FF_MODERN, "FixedSys"));
    // 8 points at 96 units per inch are 8 * 96 / 72 = 10.7, hence -11.
    add(DEFAULT_GUI_FONT,
        StockFont(-11, FW_NORMAL, ANSI_CHARSET, VARIABLE_PITCH | FF_SWISS, "MS Sans Serif"));
    stock.printerFont = handles::ToHandle<HGDIOBJ>(table.Add(std::make_unique<GdiObject>(
        StockFont(kPrinterFontHeight, FW_NORMAL, ANSI_CHARSET, FIXED_PITCH | FF_MODERN, ""))));
    SurfaceRef pixel = SurfaceRef::CreateImage(CAIRO_FORMAT_RGB24, 1, 1);
    // Marked as stock like the others, since every memory device context relies on it and
    // DeleteObject must leave it alone.
    stock.defaultBitmap = handles::ToHandle<HBITMAP>(
        table.Add(std::make_unique<GdiObject>(GdiObject{BitmapObject{pixel}, true})));
    return stock;
}

// The order of the members matters: stock is filled from table, which must be constructed before
// it.
struct Registry {
    handles::HandleTable<GdiObject> table{handles::HandleKind::GdiObject};
    StockTable stock = MakeStockObjects(table);
};

Registry& TheRegistry() {
    // Built on first use, so code that runs during static initialisation elsewhere can already
    // create objects.
    static Registry registry;
    return registry;
}

}  // namespace

const std::shared_ptr<const ResolvedFont>& FontObject::Resolved() const {
    // Set before the lookup and kept whatever comes of it, so a font that resolves to null is not
    // looked up again at each use. The result belongs to logFont as it was then; later changes to
    // logFont have no effect.
    if (!tried) {
        tried = true;
        resolved = ResolvedFont::Resolve(logFont);
    }
    return resolved;
}

DWORD GdiObject::Type() const {
    // The numbers follow the order of the alternatives in GdiObject::data, so the two must be
    // changed together.
    switch (data.index()) {
        case 0:
            return OBJ_PEN;
        case 1:
            return OBJ_BRUSH;
        case 2:
            return OBJ_FONT;
        case 3:
            return OBJ_BITMAP;
        default:
            return OBJ_REGION;
    }
}

handles::HandleTable<GdiObject>& Objects() {
    return TheRegistry().table;
}

HGDIOBJ AddObject(GdiObject object) {
    return handles::ToHandle<HGDIOBJ>(
        Objects().Add(std::make_unique<GdiObject>(std::move(object))));
}

HGDIOBJ StockObject(int index) {
    if (index < 0 || index >= kStockCount) {
        return nullptr;
    }
    return TheRegistry().stock.objects[static_cast<std::size_t>(index)];
}

HGDIOBJ PrinterDefaultFont() {
    return TheRegistry().stock.printerFont;
}

HBITMAP DefaultBitmap() {
    return TheRegistry().stock.defaultBitmap;
}

}  // namespace win::gdi
