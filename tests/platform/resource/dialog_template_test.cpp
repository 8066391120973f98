// The template reader on hand-made extended templates and on every malformed cut of the
// program's largest template.
#include <gtest/gtest.h>

#include <vector>

#include "resource/dialog_template.h"
#include "resource/module_registry.h"
#include "win/kernel.h"
#include "win/startup.h"
#include "win/user.h"

namespace {

using Bytes = std::vector<win::BYTE>;
using win::resource::ParseDialogTemplate;

// Writes the low byte first, as templates store numbers; the casts keep just eight bits. Put32
// follows the same order with its two halves.
void Put16(Bytes& bytes, unsigned value) {
    bytes.push_back(static_cast<win::BYTE>(value));
    bytes.push_back(static_cast<win::BYTE>(value >> 8));
}

void Put32(Bytes& bytes, std::uint32_t value) {
    Put16(bytes, value & 0xFFFF);
    Put16(bytes, value >> 16);
}

// Writes UTF-16 units and a closing zero word, so an empty text is one zero word.
void PutText(Bytes& bytes, const std::u16string& text) {
    for (char16_t unit : text) {
        Put16(bytes, unit);
    }
    Put16(bytes, 0);
}

// An extended template with a font and one item carrying creation data.
Bytes ExtendedTemplate(win::WORD creationBytes) {
    Bytes bytes;
    // The words 1 and FFFF mark the extended form; a standard template has its style here.
    Put16(bytes, 1);
    Put16(bytes, 0xFFFF);
    Put32(bytes, 77);  // help id
    Put32(bytes, win::WS_EX_TOOLWINDOW);
    // DS_SETFONT announces the font block after the caption. Without this flag, a reader would
    // take those bytes for the first item.
    Put32(bytes, win::WS_POPUP | win::DS_SETFONT);
    // The item count, which must match the single item written below.
    Put16(bytes, 1);
    // Position and size are signed words, so FFFF is read back as a height of -1.
    for (unsigned value : {1u, 2u, 300u, 0xFFFFu}) {
        Put16(bytes, value);
    }
    Put16(bytes, 0xFFFF);  // menu by number
    Put16(bytes, 42);
    PutText(bytes, u"Klass");
    PutText(bytes, u"\u20AC 5 \u00B0C \u4E00");  // the euro sign is 0x80 in Windows-1252
    Put16(bytes, 9);
    Put16(bytes, 700);
    bytes.push_back(1);
    bytes.push_back(0);
    PutText(bytes, u"MS Sans Serif");
    // Items start at a multiple of four bytes from the start of the template, which here equals
    // the vector's size.
    while (bytes.size() % 4 != 0) {
        bytes.push_back(0);
    }
    Put32(bytes, 5);
    Put32(bytes, 0);
    Put32(bytes, win::WS_CHILD);
    for (unsigned value : {10u, 20u, 30u, 40u}) {
        Put16(bytes, value);
    }
    Put32(bytes, 0xFFFFFFFF);
    PutText(bytes, u"AnalogMeter");
    // FFFF says that a number follows in place of a text, as for the menu above.
    Put16(bytes, 0xFFFF);
    Put16(bytes, 1003);
    // In the extended form this count covers only the data after it, unlike the standard form
    // tested at the end.
    Put16(bytes, creationBytes);
    for (win::WORD i = 0; i < creationBytes; ++i) {
        bytes.push_back(static_cast<win::BYTE>(i + 1));
    }
    return bytes;
}

TEST(DialogTemplateReader, ReadsTheExtendedForm) {
    const std::optional<win::resource::DialogTemplate> dialog =
        ParseDialogTemplate(ExtendedTemplate(3));
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(dialog->extended);
    EXPECT_EQ(dialog->helpId, 77u);
    EXPECT_EQ(dialog->exStyle, win::WS_EX_TOOLWINDOW);
    EXPECT_EQ(dialog->cx, 300);
    EXPECT_EQ(dialog->cy, -1);
    EXPECT_TRUE(dialog->menu.isOrdinal);
    EXPECT_EQ(dialog->menu.ordinal, 42);
    EXPECT_EQ(dialog->windowClass.text, "Klass");
    // The euro sign becomes 80 and the degree sign B0, while the Chinese character has no place in
    // Windows-1252 and becomes '?'. The literal is split so that the C is not read as part of the
    // hex escape.
    EXPECT_EQ(dialog->caption,
              "\x80 5 \xB0"
              "C ?");
    ASSERT_TRUE(dialog->font);
    EXPECT_EQ(dialog->font->pointSize, 9);
    EXPECT_EQ(dialog->font->weight, 700);
    EXPECT_EQ(dialog->font->italic, 1);
    EXPECT_EQ(dialog->font->faceName, "MS Sans Serif");
    ASSERT_EQ(dialog->items.size(), 1u);
    const win::resource::DialogItemTemplate& item = dialog->items[0];
    EXPECT_EQ(item.helpId, 5u);
    EXPECT_EQ(item.id, 0xFFFFFFFFu);
    EXPECT_EQ(win::resource::ClassNameOf(item.windowClass), "AnalogMeter");
    EXPECT_TRUE(item.text.isOrdinal);
    EXPECT_EQ(item.text.ordinal, 1003);
    EXPECT_EQ(item.creationData, (Bytes{1, 2, 3}));
}

TEST(DialogTemplateReader, RefusesEveryCutOfATemplate) {
    // Without creation data the longest cut falls inside the count word; with three bytes, cuts
    // also fall within the data itself.
    for (win::WORD creation : {win::WORD{0}, win::WORD{3}}) {
        const Bytes whole = ExtendedTemplate(creation);
        // Stops before the full length, which is the one that must be accepted.
        for (std::size_t length = 0; length < whole.size(); ++length) {
            EXPECT_FALSE(ParseDialogTemplate(
                Bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length))))
                << length;
        }
    }
}

TEST(DialogTemplateReader, RefusesEveryCutOfTheStatusTemplate) {
    const win::HINSTANCE module = win::resource::RegisterModuleResources(
        ::QuorvelModuleResources(), win::resource::ModuleRole::Library);
    // The span is a view of the bytes and not a copy, so the module stays registered until the
    // loop is done.
    const std::optional<std::span<const win::BYTE>> whole =
        win::resource::FindResourceBytes(module, win::MAKEINTRESOURCEA(8009), win::RT_DIALOG);
    ASSERT_TRUE(whole);
    // Accepting the whole template first shows that the refusals below come from the cuts.
    ASSERT_TRUE(ParseDialogTemplate(*whole));
    for (std::size_t length = 0; length < whole->size(); ++length) {
        EXPECT_FALSE(ParseDialogTemplate(whole->first(length))) << length;
    }
    win::resource::UnregisterModuleResources(module);
}

TEST(DialogTemplateReader, StandardCreationDataCountsItsOwnSizeWord) {
    Bytes bytes;
    // The standard form starts with the style and extended style, with no version, signature or
    // help id.
    Put32(bytes, win::WS_POPUP);
    Put32(bytes, 0);
    Put16(bytes, 1);
    for (int i = 0; i < 4; ++i) {
        Put16(bytes, 0);
    }
    Put16(bytes, 0);  // no menu
    Put16(bytes, 0);  // no class
    Put16(bytes, 0);  // no caption
    // The header takes 18 bytes and the three empty fields 6, so the size is already 24 and
    // nothing is added.
    while (bytes.size() % 4 != 0) {
        bytes.push_back(0);
    }
    Bytes item;
    Put32(item, win::WS_CHILD);
    Put32(item, 0);
    for (int i = 0; i < 4; ++i) {
        Put16(item, 0);
    }
    // The item's id is one word here, where the extended form uses four bytes.
    Put16(item, 7);
    Put16(item, 0xFFFF);
    // A class given by number: 0080 is the predefined Button class, which ClassNameOf turns into
    // its name.
    Put16(item, 0x0080);
    Put16(item, 0);
    bytes.insert(bytes.end(), item.begin(), item.end());
    Bytes withData = bytes;
    // The count of 4 includes its own two bytes, so two bytes of data remain, and ABCD is stored
    // as CD AB.
    Put16(withData, 4);  // the size word and one more word
    Put16(withData, 0xABCD);
    const std::optional<win::resource::DialogTemplate> dialog = ParseDialogTemplate(withData);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(win::resource::ClassNameOf(dialog->items[0].windowClass), "Button");
    EXPECT_EQ(dialog->items[0].creationData, (Bytes{0xCD, 0xAB}));
    Bytes sizeTooSmall = bytes;
    // A count of 1 is smaller than the size word it has to include, so the template is refused.
    Put16(sizeTooSmall, 1);
    EXPECT_FALSE(ParseDialogTemplate(sizeTooSmall));
}

}  // namespace
