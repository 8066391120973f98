// A metafile replayed onto a bitmap gives the pixels the drawing gives straight on it, and a
// malformed metafile ends its replay cleanly.
#include <gtest/gtest.h>

#include <string>

#include "../gdi/memory_bitmap.h"
#include "drawings.h"
#include "gdi/gdi_object.h"
#include "win/gdi.h"
#include "wmf_bytes.h"

namespace {

using gdi_test::MemoryBitmap;
using metafile_test::Bytes;
using metafile_test::WmfBytes;
using namespace win;

// Compares replayed metafiles with the same drawings made directly, on white bitmaps of one size,
// and reports the first pixel that differs. Further tests check what a replay leaves behind: the
// target's state, its saved levels and the number of live GDI objects. The last part builds
// metafiles word by word with WmfBytes, most of them with one fault, and states for each whether
// it loads, whether it plays to the end and whether a red rectangle was drawn.
constexpr int kWidth = 380;
constexpr int kHeight = 200;

// CloseMetaFile ends the recording context and hands over the metafile, which the caller has to
// delete.
HMETAFILE Record(void (*draw)(HDC, int, int), int width, int height) {
    const HDC recording = CreateMetaFileA(nullptr);
    draw(recording, width, height);
    return CloseMetaFile(recording);
}

// The first pixel where the two differ, or an empty text.
std::string FirstDifference(const MemoryBitmap& expected, const MemoryBitmap& actual, int width,
                            int height) {
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (expected.At(x, y) != actual.At(x, y)) {
                return std::string("(").append(std::to_string(x)) + ", " + std::to_string(y) +
                       ")";
            }
        }
    }
    return {};
}

// Anything not white counts as ink, which presumes that the bitmap starts out white.
int InkedPixels(const MemoryBitmap& image, int width, int height) {
    int inked = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            inked += image.At(x, y) != RGB(255, 255, 255) ? 1 : 0;
        }
    }
    return inked;
}

TEST(MetafilePlayback, ReplayDrawsTheSamePixelsAsDrawingStraight) {
    for (const metafile_test::Drawing& drawing : metafile_test::Drawings()) {
        // Each drawing gets new bitmaps, since some routines leave alignment or fill mode changed
        // in their context.
        MemoryBitmap straight(kWidth, kHeight);
        drawing.draw(straight.dc, kWidth, kHeight);

        const HMETAFILE metafile = Record(drawing.draw, kWidth, kHeight);
        ASSERT_NE(metafile, nullptr) << drawing.name;
        MemoryBitmap replayed(kWidth, kHeight);
        EXPECT_TRUE(PlayMetaFile(replayed.dc, metafile)) << drawing.name;
        EXPECT_EQ(FirstDifference(straight, replayed, kWidth, kHeight), "") << drawing.name;
        // Much was drawn: the comparison is not between two blank bitmaps.
        EXPECT_GT(InkedPixels(straight, kWidth, kHeight), kWidth * kHeight / 20) << drawing.name;
        DeleteMetaFile(metafile);
    }
}

TEST(MetafilePlayback, ReplayPutsTheContextBackAndKeepsNoObjects) {
    const HMETAFILE metafile = Record(metafile_test::DrawClipsAndStates, kWidth, kHeight);
    MemoryBitmap target(kWidth, kHeight);
    // A pen other than the default shows that the replay puts back what was selected before, and
    // not merely the defaults.
    const HGDIOBJ pen = SelectObject(target.dc, GetStockObject(WHITE_PEN));
    // Counted with the metafile and the bitmap already there, so only objects made by the replay
    // could change it.
    const std::size_t objectsBefore = gdi::Objects().Count();

    ASSERT_TRUE(PlayMetaFile(target.dc, metafile));
    EXPECT_EQ(gdi::Objects().Count(), objectsBefore);
    // The recording ends with centred text alignment, so the default here shows that the replay
    // restored it.
    EXPECT_EQ(GetTextAlign(target.dc), TA_LEFT | TA_TOP);
    EXPECT_EQ(GetBkMode(target.dc), OPAQUE);
    // SelectObject returns the pen it replaces, so this one call checks the selection and also
    // puts the original pen back.
    EXPECT_EQ(SelectObject(target.dc, pen), GetStockObject(WHITE_PEN));
    RECT clip{};
    EXPECT_EQ(GetClipBox(target.dc, &clip), SIMPLEREGION);
    EXPECT_EQ(clip.right, kWidth);
    EXPECT_EQ(clip.bottom, kHeight);
    // The level the replay saved is gone too.
    EXPECT_EQ(SaveDC(target.dc), 1);
    DeleteMetaFile(metafile);
}

TEST(MetafilePlayback, ReplayOntoAMetafileRecordsTheSameDrawing) {
    const HMETAFILE original = Record(metafile_test::DrawPlot, kWidth, kHeight);
    const HDC copying = CreateMetaFileA(nullptr);
    // The target is itself a recording context, so the records played are recorded anew. The copy
    // is then judged by its pixels, not by its bytes.
    ASSERT_TRUE(PlayMetaFile(copying, original));
    const HMETAFILE copy = CloseMetaFile(copying);

    MemoryBitmap first(kWidth, kHeight);
    MemoryBitmap second(kWidth, kHeight);
    PlayMetaFile(first.dc, original);
    PlayMetaFile(second.dc, copy);
    EXPECT_EQ(FirstDifference(first, second, kWidth, kHeight), "");
    DeleteMetaFile(copy);
    DeleteMetaFile(original);
}

// Function numbers, as the format has them.
constexpr std::uint16_t kSaveDC = 0x001E;
constexpr std::uint16_t kRestoreDC = 0x0127;
constexpr std::uint16_t kSelectObject = 0x012D;
constexpr std::uint16_t kDeleteObject = 0x01F0;
constexpr std::uint16_t kSetTextColor = 0x0209;
constexpr std::uint16_t kCreatePen = 0x02FA;
constexpr std::uint16_t kCreateBrush = 0x02FC;
constexpr std::uint16_t kPolyline = 0x0325;
constexpr std::uint16_t kRectangle = 0x041B;
constexpr std::uint16_t kTextOut = 0x0521;
constexpr std::uint16_t kCreateFont = 0x02FB;

// A red brush in slot 0, selected, then a rectangle over (2, 2)-(10, 10).
WmfBytes RedRectangle(std::uint16_t objects = 1) {
    WmfBytes bytes(objects);
    // The brush is style 0, then the colour as two words with the low one first, 0x00FF and 0x0000
    // for red, then the hatch. As the first object made it takes slot 0, which the select names.
    bytes.Record(kCreateBrush, {0, 0x00FF, 0x0000, 0}).Record(kSelectObject, {0});
    return bytes;
}

// The corners are stored in reverse order: bottom, right, top, left.
WmfBytes& DrawRectangle(WmfBytes& bytes) {
    return bytes.Record(kRectangle, {10, 10, 2, 2});
}

// A refused metafile is never played, so its other two flags are false. A replay can fail and
// still have drawn, when the faulty record comes after the rectangle.
struct PlaybackCase {
    const char* name;
    Bytes bytes;
    bool accepted;        // SetMetaFileBitsEx takes them
    bool played;          // PlayMetaFile succeeds
    bool drawsRectangle;  // the red rectangle is there afterwards
};

std::vector<PlaybackCase> PlaybackCases() {
    std::vector<PlaybackCase> cases;
    auto add = [&](const char* name, Bytes bytes, bool accepted, bool played, bool drawn) {
        cases.push_back({name, std::move(bytes), accepted, played, drawn});
    };
    {
        WmfBytes ok = RedRectangle();
        add("well formed", DrawRectangle(ok).Eof().Build(), true, true, true);
    }
    // Six bytes, where a header takes 18.
    add("too short for a header", Bytes{1, 0, 9, 0, 0, 3}, false, false, false);
    {
        WmfBytes ok = RedRectangle();
        Bytes bytes = DrawRectangle(ok).Eof().Build();
        // The low byte of the header's own length in words, which must be 9.
        bytes[2] = 10;  // header words
        add("wrong header size", bytes, false, false, false);
    }
    {
        WmfBytes ok = RedRectangle();
        // The header claims 1000 words, far more than follow, and that is already refused on
        // loading.
        add("size past the bytes", DrawRectangle(ok).Eof().Build(1000), false, false, false);
    }
    {
        WmfBytes bytes = RedRectangle();
        // The second rectangle claims 400 words. The first one comes before it, so it is drawn
        // although the replay then fails.
        DrawRectangle(bytes).Record(kRectangle, {10, 10, 2, 2}, 400).Eof();
        add("record past the end", bytes.Build(), true, false, true);
    }
    {
        WmfBytes bytes = RedRectangle();
        // A record's head alone, its size and function number, takes three words, so a size of 2
        // cannot be right.
        DrawRectangle(bytes).Record(kRectangle, {}, 2).Eof();
        add("record shorter than its head", bytes.Build(), true, false, true);
    }
    {
        WmfBytes bytes = RedRectangle();
        // The header allows one object, so index 7 does not exist. The fault comes before the
        // rectangle, which therefore stays undrawn, as in the following cases that fail.
        bytes.Record(kSelectObject, {7});
        add("select of an index past the table", DrawRectangle(bytes).Eof().Build(), true, false,
            false);
    }
    {
        // The table has two slots, and only slot 0 was filled.
        WmfBytes bytes = RedRectangle(2);
        bytes.Record(kDeleteObject, {1});
        add("delete of a free slot", DrawRectangle(bytes).Eof().Build(), true, false, false);
    }
    {
        WmfBytes bytes = RedRectangle();
        // The brush already holds the single slot, so the pen finds no room.
        bytes.Record(kCreatePen, {0, 1, 0, 0, 0});
        add("more objects than the header allows", DrawRectangle(bytes).Eof().Build(), true, false,
            false);
    }
    {
        WmfBytes bytes = RedRectangle();
        // Claims 30000 points where the record holds two.
        bytes.Record(kPolyline, {30000, 1, 1, 5, 5});
        add("polyline count past its record", DrawRectangle(bytes).Eof().Build(), true, false,
            false);
    }
    {
        WmfBytes bytes = RedRectangle();
        // Read as a signed word, 0xFFFF is -1.
        bytes.Record(kTextOut, {0xFFFF, 0x4141, 3, 3});
        add("text of negative length", DrawRectangle(bytes).Eof().Build(), true, false, false);
    }
    {
        WmfBytes bytes = RedRectangle();
        // 200 characters are claimed, but the record has a single word of text, which is two.
        bytes.Record(kTextOut, {200, 0x4141, 3, 3});
        add("text longer than its record", DrawRectangle(bytes).Eof().Build(), true, false, false);
    }
    {
        WmfBytes bytes = RedRectangle();
        // A colour takes two words, and only the low one is there.
        bytes.Record(kSetTextColor, {0x00FF});
        add("colour cut short", DrawRectangle(bytes).Eof().Build(), true, false, false);
    }
    {
        WmfBytes bytes = RedRectangle();
        bytes.Record(kCreateFont, {12, 0});
        add("font cut short", DrawRectangle(bytes).Eof().Build(), true, false, false);
    }
    {
        WmfBytes bytes = RedRectangle();
        // A function number that is not known is no fault: the record's size is enough to step
        // over it.
        bytes.Record(0x0999, {1, 2, 3}).Record(0x020C, {100, 100});
        add("unknown records are skipped", DrawRectangle(bytes).Eof().Build(), true, true, true);
    }
    {
        WmfBytes bytes = RedRectangle();
        // As signed words these are -5, with nothing saved yet, and -2 after a single save.
        // Following them would reach states saved by the target's owner, or lose the selected
        // brush, so the rectangle must still come out red.
        bytes.Record(kRestoreDC, {0xFFFB}).Record(kSaveDC, {}).Record(kRestoreDC, {0xFFFE});
        add("restores past the metafile's own saves are ignored",
            DrawRectangle(bytes).Eof().Build(), true, true, true);
    }
    {
        WmfBytes bytes = RedRectangle();
        // The end of the bytes closes the replay as an end record would.
        add("records ending without end of file", DrawRectangle(bytes).Build(), true, true, true);
    }
    return cases;
}

TEST(MetafilePlayback, MalformedMetafilesFailCleanly) {
    for (const PlaybackCase& test : PlaybackCases()) {
        const HMETAFILE metafile =
            SetMetaFileBitsEx(static_cast<UINT>(test.bytes.size()), test.bytes.data());
        ASSERT_EQ(metafile != nullptr, test.accepted) << test.name;
        if (metafile == nullptr) {
            continue;
        }
        MemoryBitmap target(16, 16);
        // Taken after loading, so that objects left behind by a replay that stops halfway show as
        // a difference.
        const std::size_t objectsBefore = gdi::Objects().Count();
        EXPECT_EQ(PlayMetaFile(target.dc, metafile) != FALSE, test.played) << test.name;
        // The point lies well inside the rectangle from (2, 2) to (10, 10), clear of its outline.
        EXPECT_EQ(target.At(5, 5) == RGB(255, 0, 0), test.drawsRectangle) << test.name;
        EXPECT_EQ(gdi::Objects().Count(), objectsBefore) << test.name;
        // The context has to be put back after a failed replay just as after a good one.
        EXPECT_EQ(GetTextColor(target.dc), RGB(0, 0, 0)) << test.name;
        DeleteMetaFile(metafile);
    }
}

}  // namespace
