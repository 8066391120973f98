// The program's own resource script, compiled by the build and linked in here as the program
// links it: every template read back as the dialog manager will read it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "resource/dialog_template.h"
#include "resource/module_registry.h"
#include "resource/resource_images.h"
#include "win/kernel.h"
#include "win/startup.h"
#include "win/user.h"

namespace {

using win::DWORD;
using win::MAKEINTRESOURCEA;
using win::resource::DialogItemTemplate;
using win::resource::DialogTemplate;

// The styles the resource compiler gives each kind of control, put together once so that the
// tables below show only what differs. Items written with other styles spell them out in their
// row.
constexpr DWORD kChild = win::WS_CHILD | win::WS_VISIBLE;
// The group style comes with the left, right and centred text statements. The plain static
// controls do not have it, so the two kinds must not share a constant.
constexpr DWORD kLeft = kChild | win::SS_LEFT | win::WS_GROUP;
constexpr DWORD kRight = kChild | win::SS_RIGHT | win::WS_GROUP;
constexpr DWORD kCentred = kChild | win::SS_CENTER | win::WS_GROUP;
constexpr DWORD kSimple = kChild | win::SS_SIMPLE;
constexpr DWORD kFrame = kChild | win::SS_BLACKFRAME;
constexpr DWORD kPush = kChild | win::BS_PUSHBUTTON | win::WS_TABSTOP;
constexpr DWORD kOwnerDrawn = kChild | win::BS_OWNERDRAW | win::WS_TABSTOP;
// Radio buttons have no tab stop of their own here, unlike the push buttons and owner-drawn
// buttons.
constexpr DWORD kRadio = kChild | win::BS_RADIOBUTTON;
constexpr DWORD kLabel = 0xFFFF;  // id -1 as the standard form stores it

// The resources are registered once for the whole suite and not for each test, which works because
// the tests only read them. A test that unregistered the module would break those that run after
// it.
class ProgramResources : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        instance = win::resource::RegisterModuleResources(QuorvelModuleResources(),
                                                          win::resource::ModuleRole::Program);
    }
    static void TearDownTestSuite() { win::resource::UnregisterModuleResources(instance); }

    // Finds the template's bytes and parses them. A failure is recorded and an empty template
    // returned, because a fatal assertion cannot be used in a function with a result. Callers then
    // go on with no items, so a test that indexes the list from a table checks the size first.
    static DialogTemplate Template(win::WORD id) {
        const std::optional<std::span<const win::BYTE>> bytes =
            win::resource::FindResourceBytes(instance, MAKEINTRESOURCEA(id), win::RT_DIALOG);
        EXPECT_TRUE(bytes) << "template " << id;
        // The expectation above does not stop the function, so the bytes are tested again before
        // they are used.
        std::optional<DialogTemplate> dialog =
            bytes ? win::resource::ParseDialogTemplate(*bytes) : std::nullopt;
        EXPECT_TRUE(dialog) << "template " << id;
        return dialog.value_or(DialogTemplate{});
    }

    // Static because the suite's set-up runs before there is a fixture object.
    static win::HINSTANCE instance;
};

win::HINSTANCE ProgramResources::instance = nullptr;

// Place and size are in dialog units, as the template stores them, and not in pixels.
struct DialogCase {
    win::WORD id;
    const char* caption;
    DWORD style;
    int x, y, cx, cy;
    std::size_t itemCount;
};

TEST_F(ProgramResources, EveryTemplateHasItsCaptionStylePlaceAndItemCount) {
    using namespace win;
    // The three styles that all ten dialogs share.
    const DWORD popupCaption = WS_POPUP | WS_CAPTION | DS_MODALFRAME;
    const DialogCase cases[] = {
        {8009, "Quorvel via UDP/IP",
         popupCaption | WS_VISIBLE | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX, 25, 25, 243, 175,
         40},
        {5001, "Quorvel", popupCaption | WS_SYSMENU | DS_ABSALIGN, 93, 78, 134, 63, 6},
        {5002, "About Quorvel for Windows", popupCaption, 40, 42, 144, 90, 7},
        {5003, "Info", popupCaption | WS_SYSMENU | DS_ABSALIGN, 81, 79, 154, 51, 3},
        {5004, "Input", popupCaption | WS_VISIBLE | WS_SYSMENU, 102, 136, 101, 29, 3},
        {5006, "Printer", popupCaption | WS_VISIBLE | WS_SYSMENU, 110, 76, 90, 64, 5},
        {8004, "History Display Selection", popupCaption | WS_VISIBLE | WS_SYSMENU, 38, 34, 187,
         141, 15},
        {8003, "Analog Display Selection", popupCaption | WS_VISIBLE | WS_SYSMENU, 38, 34, 187, 141,
         16},
        {8008, "Target M+E", popupCaption | WS_VISIBLE | WS_SYSMENU | WS_MINIMIZEBOX, 36, 63, 82,
         65, 1},
        {8005, "Beam Availability Statistics",
         popupCaption | WS_VISIBLE | WS_SYSMENU | WS_MINIMIZEBOX, 21, 34, 191, 122, 31},
    };
    for (const DialogCase& expected : cases) {
        SCOPED_TRACE(expected.id);
        const DialogTemplate dialog = Template(expected.id);
        // The standard form and not the extended one. It stores item ids in 16 bits, which is why
        // the id -1 is expected as 0xFFFF.
        EXPECT_FALSE(dialog.extended);
        EXPECT_EQ(dialog.caption, expected.caption);
        EXPECT_EQ(dialog.style, expected.style);
        // The scripts set no extended styles on the dialogs, and the item test expects the same of
        // the controls.
        EXPECT_EQ(dialog.exStyle, 0u);
        EXPECT_EQ(dialog.x, expected.x);
        EXPECT_EQ(dialog.y, expected.y);
        EXPECT_EQ(dialog.cx, expected.cx);
        EXPECT_EQ(dialog.cy, expected.cy);
        // No FONT: the dialog font is the platform's choice.
        EXPECT_FALSE(dialog.font.has_value());
        EXPECT_TRUE(dialog.menu.IsNone());
        EXPECT_TRUE(dialog.windowClass.IsNone());
        EXPECT_EQ(dialog.items.size(), expected.itemCount);
    }
}

// A sample of items from each dialog, not the full list; the number of items is checked by the
// test above.
struct ItemCase {
    win::WORD dialog;
    std::size_t index;  // place in the template, which is also the tab order
    DWORD id;
    const char* windowClass;
    DWORD style;
    int x, y, cx, cy;
    std::string text;
};

TEST_F(ProgramResources, ItemsHaveTheirIdClassStylePlaceAndText) {
    // The label has 12 characters and the blanks make it 70, the same as the empty line at item
    // 34. The trailing blanks are part of the text and must not be trimmed.
    const std::string padded1 = "Injektor 1 :" + std::string(58, ' ');
    // Strings such as "\xB0" "C" are written in two parts because a hex escape takes in as many
    // hex digits as follow: "\xB0C" would be read as one number too large for a character. Each
    // sign is expected as a single byte, 0xB0 for the degree sign and 0xB5 for the micro sign.
    const ItemCase cases[] = {
        {8009, 0, 1000, "Static", kSimple, 4, 4, 236, 154, ""},
        {8009, 3, 1003, "Static", kFrame, 7, 137, 230, 17, ""},
        {8009, 4, 2000, "Static", kRight, 72, 6, 57, 9, "Fri 22.Sept.1995"},
        {8009, 6, kLabel, "Static", kLeft, 25, 21, 72, 8, "Outside temperature:"},
        {8009, 8, 2017, "Static", kLeft, 107, 21, 10, 8,
         "\xB0"
         "C"},
        {8009, 15, 2016, "Static", kLeft, 115, 33, 10, 8,
         "\xB5"
         "A"},
        {8009, 22, kLabel, "Static", kLeft, 86, 45, 13, 7, "Inj2"},
        {8009, 28, 2009, "Static", kLeft, 12, 62, 222, 8, padded1},
        {8009, 34, 2015, "Static", kLeft, 12, 141, 222, 8, std::string(70, ' ')},
        {8009, 35, 201, "Button", kPush, 33, 160, 28, 13, "&Exit"},
        {8009, 39, 206, "Button", kPush, 177, 160, 28, 13, "&Special"},
        {5001, 1, 6, "Button", kOwnerDrawn, 21, 39, 32, 20, "Yes"},
        {5001, 2, 7, "Button", kOwnerDrawn, 81, 39, 32, 20, "No"},
        {5001, 3, 201, "Static", kLeft, 34, 13, 92, 8, "Do You really want to quit ?"},
        {5001, 5, 1001, "Static", kSimple, 0, 34, 134, 1, ""},
        {5002, 1, 8012, "Static", kChild | win::SS_CENTER, 29, 8, 107, 8, "Version 2.16 of"},
        {5002, 4, kLabel, "Static", kChild | win::SS_CENTER, 29, 35, 107, 8,
         "Windows 95 and Windows NT"},
        {5002, 6, 999, "Button", kOwnerDrawn, 58, 70, 32, 20, "OK"},
        {5003, 0, 999, "Button", kOwnerDrawn, 61, 27, 32, 20, "OK"},
        {5003, 1, 201, "Static", kCentred, 8, 8, 139, 8, "text"},
        {5004, 0, 202, "Edit", kChild | win::ES_LEFT | win::WS_BORDER | win::WS_TABSTOP, 3, 2, 95,
         12, ""},
        {5004, 2, 2, "Button", kPush, 52, 16, 47, 12, "Cancel"},
        {5006, 1, 204, "Static", kCentred, 5, 15, 81, 8, "text"},
        {5006, 3, 2, "Button", kOwnerDrawn, 27, 41, 32, 20, "Cancel"},
        {5006, 4, 1000, "Static", kSimple, 3, 3, 84, 34, ""},
        {8004, 2, 1000, "Static", kFrame, 11, 24, 77, 80, ""},
        {8004, 7, 2053, "Button", kRadio, 19, 74, 60, 12, "Targets M+E"},
        {8004, 12, 2073, "Button", kRadio, 99, 74, 60, 12, "Last 72 hours"},
        {8004, 14, kLabel, "Static", kLeft, 96, 13, 40, 8, "Time span:"},
        {8003, 7, 2053, "Button", kRadio, 19, 73, 60, 12, "Targets M+E"},
        {8003, 9, 2060, "Button", kRadio, 99, 30, 60, 12,
         "2000 \xB5"
         "A"},
        {8003, 13, 2064, "Button", kRadio, 99, 84, 60, 12,
         "10 \xB5"
         "A"},
        {8003, 15, kLabel, "Static", kLeft, 96, 13, 26, 8, "Range:"},
        {8008, 0, 3000, "AnalogMeter", 0x5080800B, 1, 1, 80, 63,
         "\xB5"
         "A;0;;;;;1000;;;;;2000"},
        {8005, 1, 1001, "Static", kSimple, 10, 7, 171, 13, ""},
        {8005, 3, 3000, "Static", kRight, 138, 9, 39, 8, "3 23:59:59"},
        {8005, 4, 3001, "Static", kLeft, 13, 9, 57, 8, "Mon 25.Oct.1995"},
        {8005, 17, 3024, "Static", kRight, 59, 85, 20, 8, "9999"},
        {8005, 19, 3011, "Static", kRight, 114, 49, 24, 8, "100.0"},
        {8005, 27, kLabel, "Static", kLeft, 141, 85, 8, 8, "%"},
        {8005, 30, 203, "Button", kPush, 111, 106, 28, 13, "&Messgs"},
    };
    for (const ItemCase& expected : cases) {
        SCOPED_TRACE(std::to_string(expected.dialog) + " item " + std::to_string(expected.index));
        const DialogTemplate dialog = Template(expected.dialog);
        // Stops the test before the index is used on a list that is too short, such as the empty
        // one of a template that failed to parse.
        ASSERT_LT(expected.index, dialog.items.size());
        const DialogItemTemplate& item = dialog.items[expected.index];
        EXPECT_EQ(item.id, expected.id);
        // A template may store a class as a number or as a name. ClassNameOf gives a name for
        // both, so "Button" and the program's own "AnalogMeter" are compared in the same way.
        EXPECT_EQ(win::resource::ClassNameOf(item.windowClass), expected.windowClass);
        EXPECT_EQ(item.style, expected.style);
        EXPECT_EQ(item.exStyle, 0u);
        EXPECT_EQ(item.x, expected.x);
        EXPECT_EQ(item.y, expected.y);
        EXPECT_EQ(item.cx, expected.cx);
        EXPECT_EQ(item.cy, expected.cy);
        // The text field can also hold a number, as it does for icons. An empty string still
        // counts as text.
        EXPECT_FALSE(item.text.isOrdinal);
        EXPECT_EQ(item.text.text, expected.text);
    }
}

TEST_F(ProgramResources, IconItemsNameTheirIconByNumber) {
    // The item is copied out, because the template it belongs to is a temporary that is gone at
    // the end of this line.
    const DialogItemTemplate question = Template(5001).items[0];
    EXPECT_EQ(question.style, kChild | win::SS_ICON);
    EXPECT_TRUE(question.text.isOrdinal);
    // The number of an icon resource. 1003 here and 1002 below are the two icons that a later test
    // decodes.
    EXPECT_EQ(question.text.ordinal, 1003);
    EXPECT_EQ(question.cx, 16);
    EXPECT_EQ(question.cy, 16);
    const DialogItemTemplate program = Template(5002).items[0];
    EXPECT_TRUE(program.text.isOrdinal);
    EXPECT_EQ(program.text.ordinal, 1002);
    EXPECT_EQ(program.x, 9);
    EXPECT_EQ(program.y, 24);
}

TEST_F(ProgramResources, StatusPanelFieldsAreTheEighteenIdsInTheirOrder) {
    std::vector<DWORD> fields;
    // Binding to a member of the temporary template keeps the whole of it alive until the loop
    // ends.
    for (const DialogItemTemplate& item : Template(8009).items) {
        if (item.id >= 2000 && item.id <= 2017) {
            fields.push_back(item.id);
        }
    }
    // The template does not list the fields by number: 2017 is item 8 and 2016 is item 15. After
    // sorting, a missing id or one used twice shows as a difference from the run 2000 to 2017.
    std::sort(fields.begin(), fields.end());
    std::vector<DWORD> expected;
    for (DWORD id = 2000; id <= 2017; ++id) {
        expected.push_back(id);
    }
    EXPECT_EQ(fields, expected);
}

TEST_F(ProgramResources, IconsDecodeAtBothSizesWithTransparentCorners) {
    for (win::WORD id : {win::WORD{1002}, win::WORD{1003}}) {
        for (int size : {32, 16}) {
            SCOPED_TRACE(std::to_string(id) + " at " + std::to_string(size));
            // The size picks one image out of the icon's group, so 32 and 16 check two separately
            // drawn images.
            const std::optional<win::resource::Image> icon =
                win::resource::DecodeIconResource(instance, MAKEINTRESOURCEA(id), size);
            ASSERT_TRUE(icon);
            EXPECT_EQ(icon->width, size);
            EXPECT_EQ(icon->height, size);
            // The top byte is alpha. Two opposite corners must be fully transparent and the
            // middle, (16, 16) in the larger image, fully opaque.
            EXPECT_EQ(icon->At(0, 0) >> 24, 0u);
            EXPECT_EQ(icon->At(size - 1, size - 1) >> 24, 0u);
            EXPECT_EQ(icon->At(size / 2, size / 2) >> 24, 0xFFu);
        }
    }
}

TEST_F(ProgramResources, BackgroundBitmapAlternatesGreyAndDottedRows) {
    // Found by its name in any case, as the dialogs ask for "MyBack".
    const std::optional<win::resource::Image> back =
        win::resource::DecodeBitmapResource(instance, "MyBack");
    ASSERT_TRUE(back);
    ASSERT_EQ(back->width, 8);
    ASSERT_EQ(back->height, 8);
    const std::uint32_t grey = 0xFFC0C0C0;
    const std::uint32_t white = 0xFFFFFFFF;
    for (int y = 0; y < 8; ++y) {
        // The bottom row, stored first, is dotted: rows 7, 5, 3, 1 from the top.
        const bool dotted = y % 2 == 1;
        for (int x = 0; x < 8; ++x) {
            // Row 6 is grey throughout. Row 7 is white at 0, 2, 4 and 6 and grey between them.
            EXPECT_EQ(back->At(x, y), dotted && x % 2 == 0 ? white : grey) << x << "," << y;
        }
    }
}

TEST_F(ProgramResources, BackgroundBitmapIsStoredWithFourBitsAndTheStandardPalette) {
    const std::optional<std::span<const win::BYTE>> dib =
        win::resource::FindResourceBytes(instance, "MYBACK", win::RT_BITMAP);
    ASSERT_TRUE(dib);
    // Header, 16 colours of four bytes and eight rows of four bytes, 136 in all. Eight pixels of 4
    // bits fill a row exactly, so there is no padding, and the 14-byte header of the .bmp file is
    // not part of the resource.
    ASSERT_EQ(dib->size(), 40u + 16 * 4 + 8 * 4);
    EXPECT_EQ((*dib)[14], 4);  // bits a pixel
    // Entry 7 light grey, entry 15 white, as blue, green, red, reserved.
    EXPECT_EQ((*dib)[40 + 7 * 4], 0xC0);
    // The third byte of an entry is red: 40 + 60 + 2 = 102.
    EXPECT_EQ((*dib)[40 + 15 * 4 + 2], 0xFF);
    // The high half of a byte is the left pixel: 0xF7 is entry 15 and then entry 7. This row, at
    // 104, is the bottom one of the picture.
    EXPECT_EQ((*dib)[40 + 64], 0xF7);  // first stored row: white, grey, ...
    // The second stored row begins four bytes later, and both halves are entry 7, so it is plain
    // grey.
    EXPECT_EQ((*dib)[40 + 64 + 4], 0x77);
}

TEST_F(ProgramResources, TheAlertSoundIsTheWaveFileAsItIs) {
    // The stored name is matched without regard to case, and "WAVE" is a type given by name,
    // unlike the numbered types of dialogs and bitmaps.
    const std::optional<std::span<const win::BYTE>> sound =
        win::resource::FindResourceBytes(instance, "Quorvel.Wav", "WAVE");
    ASSERT_TRUE(sound);
    const char* top = std::getenv("QUORVEL_SOURCE_DIR");
    std::ifstream file(std::string(top != nullptr ? top : ".") + "/resources/quorvel.wav",
                       std::ios::binary);
    // The extra parentheses round the first argument keep the line from being read as the
    // declaration of a function.
    const std::vector<win::BYTE> expected((std::istreambuf_iterator<char>(file)),
                                          std::istreambuf_iterator<char>());
    // A file that could not be opened would leave this empty, and the comparison below would then
    // say nothing useful about the sound.
    ASSERT_FALSE(expected.empty());
    // With the ends of both ranges given, a difference in length fails too, so neither a cut sound
    // nor added padding would pass.
    EXPECT_TRUE(std::equal(sound->begin(), sound->end(), expected.begin(), expected.end()));
}

TEST_F(ProgramResources, ThereIsNoAcceleratorTable) {
    // The lookup has to fail by returning null; the module is registered, so the missing table is
    // the reason.
    EXPECT_EQ(win::FindResourceA(instance, MAKEINTRESOURCEA(2002), win::RT_ACCELERATOR), nullptr);
}

}  // namespace
