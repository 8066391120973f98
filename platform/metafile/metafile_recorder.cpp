/*
 * Turns the GDI calls reported to the recorder into metafile records as they arrive. Each callback
 * appends to the same RecordWriter, through Record for a fixed list of 16-bit values, or through
 * Begin, field writes and End where 32-bit values or data of varying length are involved.
 * SelectObject, ObjectDeleted and SelectClipRect also keep the object table in step with the
 * records, because a player works out slot numbers from the order of create and delete records
 * alone. Finish closes the stream and takes the table's size for the header.
 */
#include "metafile/metafile_recorder.h"

#include <algorithm>
#include <cstring>

#include "gdi/gdi_object.h"
#include "metafile/dib.h"

namespace win::metafile {

namespace {

// The largest count that a signed 16-bit field holds. Figure refuses more points than this and
// Text cuts its string to it, so the written count agrees with the data beside it.
constexpr std::size_t kMaxCount = 32767;
// A pattern brush's bitmap follows its style and colour usage.
constexpr std::uint16_t kDibPatternStyle = 5;
// Says that the bitmap's colour table holds RGB values, not palette indices.
constexpr std::uint16_t kRgbColors = 0;

void WritePen(RecordWriter& writer, const LOGPEN& pen) {
    writer.Begin(function::kCreatePenIndirect);
    writer.Word(static_cast<std::uint16_t>(pen.lopnStyle));
    // The format stores the width as a point of which only x counts; the 0 after it fills the
    // place of y.
    writer.Int16(pen.lopnWidth.x);
    writer.Int16(0);
    writer.DWord(pen.lopnColor);
    writer.End();
}

// A pattern brush carries its bitmap inside the record. Every other brush, including a pattern
// brush without a bitmap, becomes an indirect record: BS_NULL stays null and the rest turn solid
// in brush.color.
void WriteBrush(RecordWriter& writer, const gdi::BrushObject& brush) {
    if (brush.style == BS_PATTERN && brush.pattern) {
        writer.Begin(function::kDibCreatePatternBrush);
        writer.Word(kDibPatternStyle);
        writer.Word(kRgbColors);
        writer.Bytes(EncodeDib(brush.pattern));
        writer.End();
        return;
    }
    writer.Begin(function::kCreateBrushIndirect);
    writer.Word(static_cast<std::uint16_t>(brush.style == BS_NULL ? BS_NULL : BS_SOLID));
    writer.DWord(brush.color);
    // The hatch field, which has no meaning for a solid or null brush.
    writer.Word(0);
    writer.End();
}

void WriteFont(RecordWriter& writer, const LOGFONTA& font) {
    writer.Begin(function::kCreateFontIndirect);
    for (const LONG value :
         {font.lfHeight, font.lfWidth, font.lfEscapement, font.lfOrientation, font.lfWeight}) {
        writer.Int16(value);
    }
    // Eight single-byte fields in the order the format wants them; being an even number, they need
    // no pad.
    const std::uint8_t bytes[] = {font.lfItalic,  font.lfUnderline,     font.lfStrikeOut,
                                  font.lfCharSet, font.lfOutPrecision,  font.lfClipPrecision,
                                  font.lfQuality, font.lfPitchAndFamily};
    writer.Bytes(bytes);
    std::uint8_t face[kFaceBytes] = {};
    // Copies at most kFaceBytes - 1 characters into a zeroed array, so the name keeps a
    // terminating 0 and whatever follows the terminator in lfFaceName stays out of the metafile.
    std::memcpy(face, font.lfFaceName, strnlen(font.lfFaceName, kFaceBytes - 1));
    writer.Bytes(face);
    writer.End();
}

// A rectangular region of one scan line; an empty box gives the empty region.
void WriteRegion(RecordWriter& writer, const RECT& box) {
    const bool empty = box.right <= box.left || box.bottom <= box.top;
    // Six 16-bit values, 6 x 2 = 12 bytes: the coordinate count, top, bottom, left, right and the
    // count again. The region's stated size must include them exactly when they are written below.
    constexpr std::uint16_t kScanBytes = 12;
    writer.Begin(function::kCreateRegion);
    writer.Word(0);
    writer.Word(kRegionType);
    writer.DWord(0);
    writer.Word(static_cast<std::uint16_t>(kRegionHeadBytes + (empty ? 0 : kScanBytes)));
    writer.Word(empty ? 0 : 1);
    writer.Word(empty ? 0 : 2);
    // A flat or inverted box, such as left 10 and right 10, gets zero bounds to go with its scan
    // count of 0.
    const RECT bounds = empty ? RECT{} : box;
    for (const LONG value : {bounds.left, bounds.top, bounds.right, bounds.bottom}) {
        writer.Int16(value);
    }
    if (!empty) {
        for (const LONG value : {LONG{2}, box.top, box.bottom, box.left, box.right, LONG{2}}) {
            writer.Int16(value);
        }
    }
    writer.End();
}

}  // namespace

void MetafileRecorder::SaveDC() {
    writer.Record(function::kSaveDC, {});
}

void MetafileRecorder::RestoreDC(int savedLevel) {
    writer.Record(function::kRestoreDC, {savedLevel});
}

// Both false returns come before anything is written, so SelectObject can give the slot back
// without leaving a stray create record.
bool MetafileRecorder::WriteCreate(HGDIOBJ object) {
    const gdi::GdiObject* found = gdi::FindObject(object);
    if (found == nullptr) {
        return false;
    }
    if (const auto* pen = std::get_if<gdi::PenObject>(&found->data)) {
        WritePen(writer, pen->pen);
    } else if (const auto* brush = std::get_if<gdi::BrushObject>(&found->data)) {
        WriteBrush(writer, *brush);
    } else if (const auto* font = std::get_if<gdi::FontObject>(&found->data)) {
        WriteFont(writer, font->logFont);
    } else {
        return false;
    }
    return true;
}

void MetafileRecorder::SelectObject(HGDIOBJ object) {
    std::optional<std::uint16_t> slot = objects.Find(object);
    if (!slot) {
        // A full table (65535 objects at once) takes no more; that selection goes unrecorded.
        slot = objects.Add(object);
        if (!slot) {
            return;
        }
        // The slot is taken before the create record is written, and it is the lowest free one,
        // which is also what a player picks when it reaches that record.
        if (!WriteCreate(object)) {
            // With no create record a player fills no slot here. Keeping this one would push the
            // numbers of later objects out of step.
            objects.Free(*slot);
            return;
        }
    }
    writer.Record(function::kSelectObject, {*slot});
}

// An object that was never selected has no slot and leaves no record. A freed slot is reused: with
// slots 0, 1 and 2 taken, deleting the object in 1 makes the next new object number 1.
void MetafileRecorder::ObjectDeleted(HGDIOBJ object) {
    if (const std::optional<std::uint16_t> slot = objects.Find(object)) {
        writer.Record(function::kDeleteObject, {*slot});
        objects.Free(*slot);
    }
}

void MetafileRecorder::SetAttribute(gdi::Attribute attribute, DWORD value) {
    switch (attribute) {
        // Colours need all 32 bits, so they go out as a DWord and not through Record, which writes
        // 16-bit values.
        case gdi::Attribute::TextColor:
        case gdi::Attribute::BackColor:
            writer.Begin(attribute == gdi::Attribute::TextColor ? function::kSetTextColor
                                                                : function::kSetBkColor);
            writer.DWord(value);
            writer.End();
            return;
        case gdi::Attribute::BackMode:
            writer.Record(function::kSetBkMode, {value});
            return;
        case gdi::Attribute::TextAlign:
            writer.Record(function::kSetTextAlign, {value});
            return;
        case gdi::Attribute::PolyFillMode:
            writer.Record(function::kSetPolyFillMode, {value});
            return;
    }
}

// Parameters are stored last argument first, so height precedes width; RecordedWindowExtent reads
// them back in this order. The same reversal applies to the points and rectangles below.
void MetafileRecorder::WindowExtent(SIZE extent) {
    writer.Record(function::kSetWindowExt, {extent.cy, extent.cx});
}

void MetafileRecorder::SelectClipRect(const RECT* box) {
    // The format has no clip removal; a region over every coordinate it can hold does the same.
    const RECT region = box != nullptr ? *box : RECT{-32768, -32768, 32767, 32767};
    // The region has no handle on this side, so null holds its place. The slot is still needed,
    // because the create record makes a player use one up.
    const std::optional<std::uint16_t> slot = objects.Add(nullptr);
    if (!slot) {
        return;
    }
    WriteRegion(writer, region);
    writer.Record(function::kSelectClipRegion, {*slot});
    // Selecting a clip region copies it, so the region can be deleted at once. The record and the
    // Free below belong together: both sides must see the slot as free again.
    writer.Record(function::kDeleteObject, {*slot});
    objects.Free(*slot);
}

void MetafileRecorder::IntersectClipRect(const RECT& rect) {
    writer.Record(function::kIntersectClipRect, {rect.bottom, rect.right, rect.top, rect.left});
}

void MetafileRecorder::MoveTo(POINT to) {
    writer.Record(function::kMoveTo, {to.y, to.x});
}

void MetafileRecorder::LineTo(POINT to) {
    writer.Record(function::kLineTo, {to.y, to.x});
}

// Returns false with nothing written when the count would not fit its field. Points, unlike the
// parameters of other records, are stored x before y.
bool MetafileRecorder::Figure(gdi::OpKind kind, std::span<const POINT> points) {
    if (points.size() > kMaxCount) {
        return false;
    }
    writer.Begin(kind == gdi::OpKind::Polygon ? function::kPolygon : function::kPolyline);
    writer.Int16(static_cast<long long>(points.size()));
    for (const POINT& point : points) {
        writer.Int16(point.x);
        writer.Int16(point.y);
    }
    writer.End();
    return true;
}

// Anything that is not an ellipse is recorded as a rectangle.
void MetafileRecorder::Shape(gdi::OpKind kind, const RECT& corners) {
    writer.Record(kind == gdi::OpKind::Ellipse ? function::kEllipse : function::kRectangle,
                  {corners.bottom, corners.right, corners.top, corners.left});
}

// The count is the true byte length, while the text itself is padded to a whole word: "abc" gives
// a count of 3 and four bytes, and the position follows after the pad.
void MetafileRecorder::Text(POINT at, std::string_view text) {
    const std::string_view recorded = text.substr(0, kMaxCount);
    writer.Begin(function::kTextOut);
    writer.Int16(static_cast<long long>(recorded.size()));
    writer.Text(recorded);
    writer.Int16(at.y);
    writer.Int16(at.x);
    writer.End();
}

// The raster operation is 32 bits wide and comes first, then height, width, y and x.
void MetafileRecorder::PatBlt(POINT at, SIZE extent, DWORD rop) {
    writer.Begin(function::kPatBlt);
    writer.DWord(rop);
    for (const LONG value : {extent.cy, extent.cx, at.y, at.x}) {
        writer.Int16(value);
    }
    writer.End();
}

void MetafileRecorder::SetPixel(POINT at, COLORREF color) {
    writer.Begin(function::kSetPixel);
    writer.DWord(color);
    writer.Int16(at.y);
    writer.Int16(at.x);
    writer.End();
}

// SlotsNeeded does not shrink when slots are freed: a drawing that held three objects at once and
// deleted them all still asks for a table of 3.
std::vector<std::uint8_t> MetafileRecorder::Finish(std::uint16_t type) && {
    return std::move(writer).Finish(type, static_cast<std::uint16_t>(objects.SlotsNeeded()));
}

}  // namespace win::metafile
