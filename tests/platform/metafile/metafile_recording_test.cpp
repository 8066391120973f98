// What a metafile device context records, byte for byte, and how it and its metafiles behave.
#include <gtest/gtest.h>

#include <string>

#include "drawings.h"
#include "metafile/placeable_header.h"
#include "temp_folder.h"
#include "win/gdi.h"
#include "wmf_bytes.h"

namespace {

using metafile_test::Bytes;
using metafile_test::PutDWord;
using metafile_test::PutWord;
using namespace win;

Bytes BitsOf(HMETAFILE metafile) {
    const UINT size = GetMetaFileBitsEx(metafile, 0, nullptr);
    Bytes bytes(size);
    EXPECT_EQ(GetMetaFileBitsEx(metafile, size, bytes.data()), size);
    return bytes;
}

Bytes Words(std::initializer_list<std::uint16_t> words) {
    Bytes bytes;
    for (const std::uint16_t word : words) {
        PutWord(bytes, word);
    }
    return bytes;
}

// A pen selected, a line, the old pen back, the pen deleted, a text in a colour.
void DrawSmallCase(HDC dc) {
    const HPEN pen = CreatePen(PS_SOLID, 1, RGB(0, 255, 0));
    const HGDIOBJ old = SelectObject(dc, pen);
    MoveToEx(dc, 10, 20, nullptr);
    LineTo(dc, 30, 40);
    SelectObject(dc, old);
    DeleteObject(pen);
    SetTextColor(dc, RGB(255, 255, 0));
    TextOutA(dc, 5, 6, "abc", 3);
}

TEST(MetafileRecording, SmallCaseIsRecordedAsTheFormatSays) {
    const HDC dc = CreateMetaFileA(nullptr);
    DrawSmallCase(dc);
    const HMETAFILE metafile = CloseMetaFile(dc);
    ASSERT_NE(metafile, nullptr);

    Bytes expected = Words({1, 9, 0x0300});  // memory metafile, 9-word header, version 3
    PutDWord(expected, 63);                  // words in all
    PutWord(expected, 2);                    // object table: the green and the black pen
    PutDWord(expected, 8);                   // largest record
    PutWord(expected, 0);
    const Bytes records = Words({
        8,      0,      0x02FA, 0,      1,
        0,      0xFF00, 0x0000,              // create pen: solid, width 1, green
        4,      0,      0x012D, 0,           // select object 0
        5,      0,      0x0214, 20,     10,  // move to (10, 20): y first
        5,      0,      0x0213, 40,     30,  // line to (30, 40)
        8,      0,      0x02FA, 0,      1,
        0,      0x0000, 0x0000,                  // create pen: the context's own black pen
        4,      0,      0x012D, 1,               // select object 1
        4,      0,      0x01F0, 0,               // delete object 0
        5,      0,      0x0209, 0xFFFF, 0x0000,  // text colour yellow
        8,      0,      0x0521, 3,      0x6261,
        0x0063, 6,      5,       // text out "abc" (padded) at (5, 6)
        3,      0,      0x0000,  // end of file
    });
    expected.insert(expected.end(), records.begin(), records.end());
    EXPECT_EQ(BitsOf(metafile), expected);
    DeleteMetaFile(metafile);
}

TEST(MetafileRecording, ShapesClipsAndStatesAreRecordedAsTheFormatSays) {
    const HDC dc = CreateMetaFileA(nullptr);
    SaveDC(dc);
    IntersectClipRect(dc, 1, 2, 30, 40);
    Rectangle(dc, 1, 2, 3, 4);
    Ellipse(dc, -5, -6, 70000, 8);  // clamped to 16 bits
    const POINT points[] = {{1, 2}, {3, 4}, {5, 6}};
    Polygon(dc, points, 3);
    SetBkMode(dc, TRANSPARENT);
    SetTextAlign(dc, TA_CENTER | TA_BASELINE);
    PatBlt(dc, 1, 2, 3, 4, PATCOPY);
    SetPixel(dc, 7, 8, RGB(1, 2, 3));
    RestoreDC(dc, -1);
    const HMETAFILE metafile = CloseMetaFile(dc);
    const Bytes bytes = BitsOf(metafile);
    ASSERT_GT(bytes.size(), 18u);
    const Bytes records(bytes.begin() + 18, bytes.end());
    EXPECT_EQ(records, Words({
                           3,  0, 0x001E,                                  // save
                           7,  0, 0x0416, 40,     30,     2,      1,       // intersect clip
                           7,  0, 0x041B, 4,      3,      2,      1,       // rectangle
                           7,  0, 0x0418, 8,      0x7FFF, 0xFFFA, 0xFFFB,  // ellipse
                           10, 0, 0x0324, 3,      1,      2,      3,      4, 5, 6,  // polygon
                           4,  0, 0x0102, 1,                                     // background mode
                           4,  0, 0x012E, 30,                                    // text alignment
                           9,  0, 0x061D, 0x0021, 0x00F0, 4,      3,      2, 1,  // pattern fill
                           7,  0, 0x041F, 0x0201, 0x0003, 8,      7,             // pixel
                           4,  0, 0x0127, 0xFFFF,                                // restore -1
                           3,  0, 0x0000,
                       }));
    EXPECT_EQ(bytes[10], 0);  // no objects
    DeleteMetaFile(metafile);
}

TEST(MetafileRecording, HeaderCountsTheWordsTheLargestRecordAndTheObjects) {
    const HDC dc = CreateMetaFileA(nullptr);
    metafile_test::DrawPlot(dc, 380, 200);
    const HMETAFILE metafile = CloseMetaFile(dc);
    const Bytes bytes = BitsOf(metafile);
    ASSERT_GE(bytes.size(), 24u);
    auto word = [&](std::size_t at) { return bytes[at] | (bytes[at + 1] << 8); };
    EXPECT_EQ(static_cast<std::size_t>(word(6) | (word(8) << 16)) * 2, bytes.size());
    // Brush, font, two pens at once, and the context's own pen, brush and font to put back.
    EXPECT_EQ(word(10), 7);
    // The largest record is the font: 3 + 9 + 16 words.
    EXPECT_EQ(word(12) | (word(14) << 16), 28);
    // It ends with the end-of-file record.
    EXPECT_EQ(Bytes(bytes.end() - 6, bytes.end()), Words({3, 0, 0}));
    DeleteMetaFile(metafile);
}

TEST(MetafileRecording, FileMetafileIsWrittenOnCloseAndLoadsBack) {
    const quorvel::testing::TempFolder folder;
    const std::string path = folder.File("plot.wmf");
    const HDC dc = CreateMetaFileA(path.c_str());
    ASSERT_NE(dc, nullptr);
    DrawSmallCase(dc);
    const HMETAFILE written = CloseMetaFile(dc);
    ASSERT_NE(written, nullptr);
    const Bytes onDisk = quorvel::testing::ReadBytes(path);
    EXPECT_EQ(onDisk, BitsOf(written));
    EXPECT_EQ(onDisk.at(0), 2);  // a disk metafile

    const HMETAFILE loaded = GetMetaFileA(path.c_str());
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(BitsOf(loaded), onDisk);

    // The same metafile behind a placeable header loads to the same bytes.
    Bytes placeable = metafile::PlaceableHeader({0, 0, 380, 200}, 96);
    placeable.insert(placeable.end(), onDisk.begin(), onDisk.end());
    const HMETAFILE fromPlaceable = GetMetaFileA(folder.Write("placed.wmf", placeable).c_str());
    ASSERT_NE(fromPlaceable, nullptr);
    EXPECT_EQ(BitsOf(fromPlaceable), onDisk);

    const HMETAFILE copied = CopyMetaFileA(loaded, folder.File("copy.wmf").c_str());
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(quorvel::testing::ReadBytes(folder.File("copy.wmf")), onDisk);

    EXPECT_EQ(GetMetaFileA(folder.File("missing.wmf").c_str()), nullptr);
    EXPECT_EQ(GetMetaFileA(folder.Write("text.wmf", {'h', 'e', 'l', 'l', 'o'}).c_str()), nullptr);
    EXPECT_EQ(CreateMetaFileA(folder.File("no/such/folder.wmf").c_str()), nullptr);
    for (const HMETAFILE metafile : {written, loaded, fromPlaceable, copied}) {
        EXPECT_TRUE(DeleteMetaFile(metafile));
    }
}

TEST(MetafileRecording, BitsGoOutAndComeBackIn) {
    const HDC dc = CreateMetaFileA(nullptr);
    DrawSmallCase(dc);
    const HMETAFILE metafile = CloseMetaFile(dc);
    const Bytes bytes = BitsOf(metafile);
    Bytes small(bytes.size() - 1);
    EXPECT_EQ(GetMetaFileBitsEx(metafile, static_cast<UINT>(small.size()), small.data()), 0u);

    Bytes withTrailer = bytes;
    withTrailer.push_back(0xAB);
    const HMETAFILE back =
        SetMetaFileBitsEx(static_cast<UINT>(withTrailer.size()), withTrailer.data());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(BitsOf(back), bytes);  // only the metafile's own bytes are kept
    EXPECT_EQ(SetMetaFileBitsEx(10, bytes.data()), nullptr);
    EXPECT_EQ(SetMetaFileBitsEx(100, nullptr), nullptr);
    DeleteMetaFile(back);
    DeleteMetaFile(metafile);
}

TEST(MetafileRecording, MetafileContextRecordsButNeitherDrawsNorMeasures) {
    const HDC dc = CreateMetaFileA(nullptr);
    EXPECT_EQ(GetObjectType(reinterpret_cast<HGDIOBJ>(dc)), OBJ_METADC);
    EXPECT_EQ(GetDeviceCaps(dc, TECHNOLOGY), DT_METAFILE);
    const HPEN pen = CreatePen(PS_SOLID, 2, RGB(1, 2, 3));
    EXPECT_EQ(SelectObject(dc, pen), GetStockObject(BLACK_PEN));
    EXPECT_EQ(SelectObject(dc, GetStockObject(WHITE_PEN)), reinterpret_cast<HGDIOBJ>(pen));
    EXPECT_EQ(SetTextColor(dc, RGB(9, 9, 9)), RGB(0, 0, 0));
    TEXTMETRICA metrics{};
    EXPECT_FALSE(GetTextMetricsA(dc, &metrics));
    SIZE size{};
    EXPECT_FALSE(GetTextExtentPoint32A(dc, "x", 1, &size));
    EXPECT_EQ(GetPixel(dc, 0, 0), CLR_INVALID);
    const HDC memory = CreateCompatibleDC(nullptr);
    EXPECT_FALSE(BitBlt(dc, 0, 0, 1, 1, memory, 0, 0, SRCCOPY));
    EXPECT_FALSE(BitBlt(memory, 0, 0, 1, 1, dc, 0, 0, SRCCOPY));
    DeleteDC(memory);
    EXPECT_TRUE(DeleteObject(pen));

    const HMETAFILE metafile = CloseMetaFile(dc);
    ASSERT_NE(metafile, nullptr);
    EXPECT_EQ(CloseMetaFile(dc), nullptr);  // the context is gone
    EXPECT_FALSE(LineTo(dc, 1, 1));
    EXPECT_EQ(CloseMetaFile(CreateCompatibleDC(nullptr)), nullptr);
    DeleteMetaFile(metafile);
}

TEST(MetafileRecording, StaleMetafileHandlesFail) {
    const HDC dc = CreateMetaFileA(nullptr);
    const HMETAFILE metafile = CloseMetaFile(dc);
    ASSERT_TRUE(DeleteMetaFile(metafile));
    const HDC memory = CreateCompatibleDC(nullptr);
    EXPECT_FALSE(PlayMetaFile(memory, metafile));
    EXPECT_FALSE(DeleteMetaFile(metafile));
    EXPECT_EQ(GetMetaFileBitsEx(metafile, 0, nullptr), 0u);
    EXPECT_EQ(CopyMetaFileA(metafile, nullptr), nullptr);
    EXPECT_FALSE(PlayMetaFile(memory, nullptr));
    EXPECT_FALSE(DeleteMetaFile(reinterpret_cast<HMETAFILE>(dc)));
    // A new metafile in the freed slot is not reached through the old handle.
    const HMETAFILE newer = CloseMetaFile(CreateMetaFileA(nullptr));
    EXPECT_EQ(GetMetaFileBitsEx(metafile, 0, nullptr), 0u);
    EXPECT_GT(GetMetaFileBitsEx(newer, 0, nullptr), 0u);
    DeleteMetaFile(newer);
    DeleteDC(memory);
}

}  // namespace
