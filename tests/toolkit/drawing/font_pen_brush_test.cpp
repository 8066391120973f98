// Fonts keep their description and hold one font at any time; pens and brushes own theirs.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "bitmap_device.h"
#include "toolkit/drawing/brush.h"
#include "toolkit/drawing/font.h"
#include "toolkit/drawing/pen.h"

namespace {

using toolkit::Font;

// These tests compare what the toolkit's drawing objects say about themselves with what the
// platform reports for their handles. Fonts are built or changed through their setters, then
// checked both in the stored description and in the live object read back with GetObjectA. Handle
// values saved beforehand show, through GetObjectType, when an object has been given back.
bool LogFontEquals(win::HFONT font, const win::LOGFONTA& expected) {
    win::LOGFONTA actual{};
    // The comparison covers the bytes behind the face name's terminator too, so an expected
    // description has to start zeroed.
    return win::GetObjectA(font, sizeof actual, &actual) == static_cast<int>(sizeof actual) &&
           std::memcmp(&actual, &expected, sizeof actual) == 0;
}

TEST(Font, TheSystemFontIsFixedSysWithEveryOtherFieldZero) {
    Font font;
    win::LOGFONTA expected{};
    expected.lfHeight = 9;
    expected.lfCharSet = 255;
    expected.lfPitchAndFamily = 0x31;
    std::strcpy(expected.lfFaceName, "FixedSys");
    EXPECT_EQ(std::memcmp(&font.Description(), &expected, sizeof expected), 0);
    EXPECT_TRUE(LogFontEquals(font.GetHandle(), expected));
    // The face name stays empty although the description names FixedSys; the two are kept apart.
    EXPECT_STREQ(font.FaceName(), "");
    EXPECT_EQ(font.Kind(), toolkit::KindFont);
}

TEST(Font, ANamedFontIsAllZeroButItsFaceAndCharacterSet) {
    Font plain("Times New Roman");
    win::LOGFONTA expected{};
    std::strcpy(expected.lfFaceName, "Times New Roman");
    EXPECT_TRUE(LogFontEquals(plain.GetHandle(), expected));
    // 0x102 is 258, and its low byte is 2.
    Font symbols("Symbol", 0x102);  // taken as 8 bits
    EXPECT_EQ(symbols.Description().lfCharSet, 2);
}

TEST(Font, ReCreatingKeepsOneHandleAlive) {
    toolkit_test::BitmapDevice device(10, 10);
    Font font("Times New Roman");
    font.SetHeight(12, device);
    // Only the number is kept, to ask about it after the font has been made again. The check would
    // mislead if the new font received the same handle value.
    const win::HFONT first = font.GetHandle();
    ASSERT_EQ(win::GetObjectType(first), win::OBJ_FONT);
    font.SetHeight(20, device);
    EXPECT_EQ(win::GetObjectType(first), 0u);  // the first one is gone
    EXPECT_EQ(win::GetObjectType(font.GetHandle()), win::OBJ_FONT);
    EXPECT_EQ(font.Description().lfHeight, 20);
    EXPECT_EQ(font.Description().lfWidth, 0);
    win::LOGFONTA made{};
    win::GetObjectA(font.GetHandle(), sizeof made, &made);
    EXPECT_EQ(made.lfHeight, 20);
}

TEST(Font, AngleSetsEscapementAndOrientationPitchSetsThePitchBits) {
    Font font("Arial");
    // The platform counts angles in tenths of a degree, so 900 is a quarter turn.
    font.SetAngle(900);
    EXPECT_EQ(font.Description().lfEscapement, 900);
    EXPECT_EQ(font.Description().lfOrientation, 900);
    font.SetPitch(1);
    EXPECT_EQ(font.Description().lfPitchAndFamily, 0xF1);
    // The pitch bits are replaced, not added: 1 followed by 2 would otherwise leave 0xF3.
    font.SetPitch(0);
    EXPECT_EQ(font.Description().lfPitchAndFamily, 0xF2);
    EXPECT_EQ(win::GetObjectType(font.GetHandle()), win::OBJ_FONT);
}

TEST(Font, AFortyCharacterFaceIsKeptWholeAndCutInTheDescription) {
    const std::string name(40, 'F');
    Font font(name.c_str());
    EXPECT_EQ(std::string(font.FaceName()), name);
    // The description's face field has 32 bytes, which leaves 31 characters beside the terminator.
    EXPECT_EQ(std::string(font.Description().lfFaceName), name.substr(0, 31));
    const std::string longer(60, 'G');
    Font cut(longer.c_str());
    EXPECT_EQ(std::string(cut.FaceName()), longer.substr(0, 40));
}

TEST(PenAndBrush, EachOwnsItsObjectUntilDeleted) {
    auto* pen = new toolkit::Pen(win::PS_SOLID, 3, win::RGB(0, 255, 0));
    auto* brush = new toolkit::Brush(win::RGB(1, 2, 3));
    const win::HPEN penHandle = pen->GetHandle();
    const win::HBRUSH brushHandle = brush->GetHandle();
    win::LOGPEN description{};
    ASSERT_GT(win::GetObjectA(penHandle, sizeof description, &description), 0);
    EXPECT_EQ(description.lopnWidth.x, 3);
    EXPECT_EQ(description.lopnColor, win::RGB(0, 255, 0));
    win::LOGBRUSH brushDescription{};
    ASSERT_GT(win::GetObjectA(brushHandle, sizeof brushDescription, &brushDescription), 0);
    EXPECT_EQ(brushDescription.lbColor, win::RGB(1, 2, 3));
    EXPECT_EQ(pen->Kind(), toolkit::KindPen);
    EXPECT_EQ(brush->Kind(), toolkit::KindBrush);
    // Deleting through the base pointer must still reach the pen's own clean-up, which needs a
    // virtual destructor.
    toolkit::ToolkitObject* asObject = pen;
    delete asObject;
    delete brush;
    EXPECT_EQ(win::GetObjectType(penHandle), 0u);
    EXPECT_EQ(win::GetObjectType(brushHandle), 0u);
}

}  // namespace
