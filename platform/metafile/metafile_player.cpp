/*
 * Replays the records of a metafile onto a device context and restores the context's state at the
 * end. PlayRecords saves the state, then hands the records one by one to a Player, whose Dispatch
 * reads the parameters in their stored order and makes the matching GDI calls. Create records fill
 * slots of an object table, and later select and delete records name those slots by index. A
 * malformed record ends the replay with false, but what was drawn before it stays. The Player's
 * destructor does the clean-up on every way out, so it must be made only after the state was
 * saved.
 */
#include "metafile/metafile_player.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "metafile/dib.h"
#include "metafile/object_table.h"
#include "metafile/record_reader.h"

namespace win::metafile {

namespace {

// Keeps the low four bits of a pen style, the line pattern, and drops flags above them such as end
// caps: 0x0102 becomes 2.
constexpr std::uint16_t kStyleMask = 0x000F;

// The state of one replay: the objects its records made and the saves they still have open. It
// owns those objects and the saved level it is given.
class Player {
  public:
    Player(HDC target, const Header& header, int level)
        : dc(target), objects(header.objectCount), baseLevel(level) {}

    // The state is restored first, which puts the caller's own pen, brush and font back. Only then
    // are the metafile's objects no longer selected, and an object still selected cannot be
    // deleted.
    ~Player() {
        RestoreDC(dc, baseLevel);
        for (const HGDIOBJ object : objects.Objects()) {
            DeleteObject(object);
        }
        for (const HGDIOBJ object : parked) {
            DeleteObject(object);
        }
    }

    // A copy would restore the context and delete the objects a second time.
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    // False when the record is malformed.
    bool Play(const Record& record) {
        // Many branches of Dispatch return true without asking whether their reads succeeded; the
        // reader remembers a failed read, and Ok() reports it here for all of them.
        ParameterReader in(record.parameters);
        if (!Dispatch(record.function, in)) {
            return false;
        }
        return in.Ok();
    }

  private:
    bool Dispatch(std::uint16_t function, ParameterReader& in);

    // The object the slot holds (null where it could not be made); false for an unused slot.
    bool Lookup(std::uint16_t slot, HGDIOBJ& object) const {
        // Two kinds of nothing are kept apart: an unused slot makes the record malformed, while a
        // used slot holding null only means that there is nothing to select or delete.
        const std::optional<HGDIOBJ> found = objects.At(slot);
        if (!found) {
            return false;
        }
        object = *found;
        return true;
    }

    // Every create record takes a slot, made or not, so later indexes keep their meaning.
    bool Created(HGDIOBJ object) {
        // Once added, the object belongs to the table and the destructor deletes it. If the table
        // does not take it, it is deleted here so that it does not leak.
        if (objects.Add(object)) {
            return true;
        }
        DeleteObject(object);
        return false;
    }
    bool Created(GdiObjectHandle auto object) { return Created(reinterpret_cast<HGDIOBJ>(object)); }

    bool CreatePen(ParameterReader& in) {
        LOGPEN pen{};
        pen.lopnStyle = in.Word() & kStyleMask;
        pen.lopnWidth.x = in.Int16();
        // The width is stored as a point. Its y part is unused but has to be read, or the colour
        // would be taken from the wrong place.
        in.Int16();
        pen.lopnColor = in.DWord();
        return in.Ok() && Created(CreatePenIndirect(&pen));
    }

    bool CreateBrush(ParameterReader& in) {
        LOGBRUSH brush{};
        brush.lbStyle = in.Word();
        brush.lbColor = in.DWord();
        // The hatch word is read only so that Ok() covers the whole record.
        in.Word();
        if (!in.Ok()) {
            return false;
        }
        // Hatched brushes are not drawn here; their colour fills instead.
        if (brush.lbStyle == 2) {
            brush.lbStyle = BS_SOLID;
        }
        // A pattern style cannot be made from these parameters, so a null brush takes the slot and
        // selecting it later changes nothing.
        return Created(brush.lbStyle == BS_PATTERN ? HBRUSH{} : CreateBrushIndirect(&brush));
    }

    bool CreatePatternBrush(ParameterReader& in) {
        // Two leading words are skipped; the rest of the record is the packed bitmap.
        in.Word();
        in.Word();
        const HBITMAP bitmap = DecodeDib(in.Rest());
        // A bitmap that cannot be decoded gives a null brush, which still takes its slot. The
        // bitmap itself is needed only while the brush is made.
        const HBRUSH brush = bitmap != nullptr ? ::win::CreatePatternBrush(bitmap) : nullptr;
        DeleteObject(bitmap);
        return in.Ok() && Created(brush);
    }

    bool CreateFont(ParameterReader& in) {
        LOGFONTA font{};
        font.lfHeight = in.Int16();
        font.lfWidth = in.Int16();
        font.lfEscapement = in.Int16();
        font.lfOrientation = in.Int16();
        font.lfWeight = in.Int16();
        const std::span<const std::uint8_t> flags = in.PaddedBytes(8);
        // The flags may be indexed only after this test, since a short record does not supply the
        // eight bytes.
        if (!in.Ok()) {
            return false;
        }
        font.lfItalic = flags[0];
        font.lfUnderline = flags[1];
        font.lfStrikeOut = flags[2];
        font.lfCharSet = flags[3];
        font.lfOutPrecision = flags[4];
        font.lfClipPrecision = flags[5];
        font.lfQuality = flags[6];
        font.lfPitchAndFamily = flags[7];
        const std::span<const std::uint8_t> face = in.Rest();
        // The name may be longer than the field or lack a terminator. At most kFaceBytes - 1 bytes
        // are copied, and the zeroed structure supplies the end.
        std::memcpy(font.lfFaceName, face.data(), std::min(face.size(), kFaceBytes - 1));
        return Created(CreateFontIndirectA(&font));
    }

    bool CreateRegion(ParameterReader& in) {
        // The fields before the scan count are not used, but they must be read in these sizes to
        // reach the count and the bounding box.
        in.Word();
        in.Word();
        in.DWord();
        in.Word();
        const std::int16_t scanCount = in.Int16();
        in.Word();
        const std::int16_t left = in.Int16();
        const std::int16_t top = in.Int16();
        const std::int16_t right = in.Int16();
        const std::int16_t bottom = in.Int16();
        if (!in.Ok()) {
            return false;
        }
        // Regions are rectangles here: a region of many scans clips to its bounding box.
        return Created(scanCount > 0 ? CreateRectRgn(left, top, right, bottom)
                                     : CreateRectRgn(0, 0, 0, 0));
    }

    bool Select(ParameterReader& in) {
        HGDIOBJ object = nullptr;
        if (!Lookup(in.Word(), object) || !in.Ok()) {
            return false;
        }
        // With a null object the earlier selection stays in force and the replay goes on.
        if (object != nullptr) {
            SelectObject(dc, object);
        }
        return true;
    }

    bool SelectClip(ParameterReader& in) {
        HGDIOBJ object = nullptr;
        if (!Lookup(in.Word(), object) || !in.Ok()) {
            return false;
        }
        // A slot holding something other than a region is passed over without ending the replay.
        if (object != nullptr && GetObjectType(object) == OBJ_REGION) {
            SelectClipRgn(dc, reinterpret_cast<HRGN>(object));
        }
        return true;
    }

    bool Delete(ParameterReader& in) {
        const std::uint16_t slot = in.Word();
        HGDIOBJ object = nullptr;
        if (!Lookup(slot, object) || !in.Ok()) {
            return false;
        }
        // The slot is freed even when the object cannot be deleted yet, because later create
        // records count on it being available.
        objects.Free(slot);
        // An object still selected (a recording from elsewhere may delete one) goes at the end.
        if (object != nullptr && !DeleteObject(object)) {
            parked.push_back(object);
        }
        return true;
    }

    void Save() {
        // Only a save that succeeded is counted, so depth matches the levels Restore may go back
        // to.
        if (SaveDC(dc) != 0) {
            ++depth;
        }
    }

    // Only the levels the metafile saved itself can be restored: never the caller's.
    void Restore(ParameterReader& in) {
        // A negative level counts back from the newest save, a positive one counts the metafile's
        // saves from 1. With baseLevel 3 and two saves open (levels 4 and 5), -1 restores level 5
        // and leaves depth 1, while 1 restores level 4 and leaves depth 0. Zero, or a level beyond
        // depth, is ignored and does not count as malformed.
        const int level = in.Int16();
        if (level < 0 && -level <= depth) {
            RestoreDC(dc, level);
            depth += level;
        } else if (level > 0 && level <= depth) {
            RestoreDC(dc, baseLevel + level);
            depth = level - 1;
        }
    }

    bool Figure(ParameterReader& in, bool closed) {
        const std::int16_t count = in.Int16();
        // A point takes 4 bytes, so 10 points need 40 still unread. Testing this first keeps a
        // false count from causing a large allocation, and means that the loop's reads cannot run
        // out.
        if (count < 0 || static_cast<std::size_t>(count) > in.Remaining() / 4) {
            return false;
        }
        std::vector<POINT> points(static_cast<std::size_t>(count));
        for (POINT& point : points) {
            // Points are stored x first, unlike the single coordinates in most other records.
            point.x = in.Int16();
            point.y = in.Int16();
        }
        if (closed) {
            Polygon(dc, points.data(), count);
        } else {
            Polyline(dc, points.data(), count);
        }
        return true;
    }

    bool Text(ParameterReader& in) {
        const std::int16_t length = in.Int16();
        if (length < 0) {
            return false;
        }
        const std::string_view text = in.PaddedText(static_cast<std::size_t>(length));
        const std::int16_t y = in.Int16();
        const std::int16_t x = in.Int16();
        // A record cut short draws nothing. The return value is still true because Play asks the
        // reader again and reports the failure.
        if (in.Ok()) {
            TextOutA(dc, x, y, text.data(), length);
        }
        return true;
    }

    // The text's own rectangle fills with the background colour (opaque) or clips it (clipped);
    // the spacing array is not used: the font lays the text out.
    bool ExtText(ParameterReader& in) {
        const std::int16_t y = in.Int16();
        const std::int16_t x = in.Int16();
        const std::int16_t length = in.Int16();
        const std::uint16_t options = in.Word();
        RECT rect{};
        const bool hasRect = (options & (kEtoOpaque | kEtoClipped)) != 0;
        // The rectangle is in the record only when one of these options is set; reading it without
        // them would swallow the start of the text.
        if (hasRect) {
            rect.left = in.Int16();
            rect.top = in.Int16();
            rect.right = in.Int16();
            rect.bottom = in.Int16();
        }
        if (length < 0) {
            return false;
        }
        const std::string_view text = in.PaddedText(static_cast<std::size_t>(length));
        // Consumes the spacing array, if there is one, before the reader is asked for its verdict.
        in.Rest();
        if (!in.Ok()) {
            return true;
        }
        // The fill has to come before the text, or it would cover it.
        if ((options & kEtoOpaque) != 0) {
            const HBRUSH brush = CreateSolidBrush(GetBkColor(dc));
            FillRect(dc, &rect, brush);
            DeleteObject(brush);
        }
        const bool clipped = (options & kEtoClipped) != 0;
        // This save is opened and closed within one record, so it is not counted in depth. Zero
        // means that there is nothing to restore, either because no clipping was asked for or
        // because the save failed.
        const int level = clipped ? SaveDC(dc) : 0;
        if (clipped) {
            IntersectClipRect(dc, rect.left, rect.top, rect.right, rect.bottom);
        }
        TextOutA(dc, x, y, text.data(), length);
        if (level != 0) {
            RestoreDC(dc, level);
        }
        return true;
    }

    HDC dc;
    ObjectTable objects;
    // Objects whose slot is already free but which could not be deleted while selected; the
    // destructor deletes them after the restore.
    std::vector<HGDIOBJ> parked;
    // The level PlayRecords got from SaveDC. Restoring it brings back the caller's state, and the
    // metafile's own saves are numbered from baseLevel + 1.
    int baseLevel;
    // How many of the metafile's own saves are open. Restore keeps it from going below zero.
    int depth = 0;
};

bool Player::Dispatch(std::uint16_t function, ParameterReader& in) {
    // Parameters are mostly stored in the reverse order of the GDI call's arguments, y before x
    // and bottom before left. They are read into locals first because C++ does not fix the order
    // in which arguments are evaluated.
    switch (function) {
        case function::kCreatePenIndirect:
            return CreatePen(in);
        case function::kCreateBrushIndirect:
            return CreateBrush(in);
        case function::kDibCreatePatternBrush:
            return CreatePatternBrush(in);
        case function::kCreateFontIndirect:
            return CreateFont(in);
        case function::kCreateRegion:
            return CreateRegion(in);
        case function::kCreatePalette:
        case function::kCreatePatternBrush:
            // Neither kind is made here, but the record still takes a slot with null in it, so
            // that the objects after it keep their indexes.
            in.Rest();
            return Created(HGDIOBJ{});
        case function::kSelectObject:
            return Select(in);
        case function::kSelectClipRegion:
            return SelectClip(in);
        case function::kDeleteObject:
            return Delete(in);
        case function::kSaveDC:
            Save();
            return true;
        case function::kRestoreDC:
            Restore(in);
            return true;
        case function::kSetTextColor:
            SetTextColor(dc, in.DWord());
            return true;
        case function::kSetBkColor:
            SetBkColor(dc, in.DWord());
            return true;
        case function::kSetBkMode:
            SetBkMode(dc, in.Word());
            return true;
        case function::kSetTextAlign:
            SetTextAlign(dc, in.Word());
            return true;
        case function::kSetPolyFillMode:
            SetPolyFillMode(dc, in.Word());
            return true;
        case function::kSetWindowExt: {
            const int y = in.Int16();
            // The height was read on the line before, so the single read left in the call can only
            // be the width.
            SetWindowExtEx(dc, in.Int16(), y, nullptr);
            return true;
        }
        case function::kIntersectClipRect: {
            const int bottom = in.Int16();
            const int right = in.Int16();
            const int top = in.Int16();
            const int left = in.Int16();
            IntersectClipRect(dc, left, top, right, bottom);
            return true;
        }
        case function::kMoveTo: {
            const int y = in.Int16();
            MoveToEx(dc, in.Int16(), y, nullptr);
            return true;
        }
        case function::kLineTo: {
            const int y = in.Int16();
            LineTo(dc, in.Int16(), y);
            return true;
        }
        case function::kPolyline:
            return Figure(in, false);
        case function::kPolygon:
            return Figure(in, true);
        case function::kRectangle:
        case function::kEllipse: {
            const int bottom = in.Int16();
            const int right = in.Int16();
            const int top = in.Int16();
            const int left = in.Int16();
            // Checked before drawing, so that a record cut short does not paint a shape from
            // missing coordinates.
            if (in.Ok()) {
                (function == function::kRectangle ? Rectangle : Ellipse)(dc, left, top, right,
                                                                         bottom);
            }
            return true;
        }
        case function::kTextOut:
            return Text(in);
        case function::kExtTextOut:
            return ExtText(in);
        case function::kPatBlt: {
            // The raster operation comes first as a double word, then height, width, y and x.
            const DWORD rop = in.DWord();
            const int height = in.Int16();
            const int width = in.Int16();
            const int y = in.Int16();
            const int x = in.Int16();
            if (in.Ok()) {
                PatBlt(dc, x, y, width, height, rop);
            }
            return true;
        }
        case function::kSetPixel: {
            const COLORREF color = in.DWord();
            const int y = in.Int16();
            const int x = in.Int16();
            if (in.Ok()) {
                SetPixel(dc, x, y, color);
            }
            return true;
        }
        default:
            // Mapping modes, palettes, escapes and the rest are not drawn here.
            in.Rest();
            return true;
    }
}

}  // namespace

bool PlayRecords(HDC dc, std::span<const std::uint8_t> bytes) {
    const std::optional<Header> header = ReadHeader(bytes);
    if (!header) {
        return false;
    }
    // Saved before the Player exists, since its destructor restores this level. If the save fails,
    // nothing is played, as the caller's state could not be brought back.
    const int baseLevel = SaveDC(dc);
    if (baseLevel == 0) {
        return false;
    }
    Player player(dc, *header, baseLevel);
    RecordReader reader(bytes, *header);
    Record record;
    // The loop ends only through the returns; the break below leaves just the switch. Each return
    // runs the Player's destructor, so a malformed record also gives the context its state back.
    while (true) {
        switch (reader.Next(record)) {
            case RecordReader::Step::End:
                return true;
            case RecordReader::Step::Malformed:
                return false;
            case RecordReader::Step::Record:
                if (!player.Play(record)) {
                    return false;
                }
                break;
        }
    }
}

}  // namespace win::metafile
