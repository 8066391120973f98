// The program's clipboard: opening, ownership of the blocks handed to it, and what it offers the
// desktop.
#include <gtest/gtest.h>

#include <map>

#include "clipboard/clipboard.h"
#include "clipboard/clipboard_export.h"
#include "clipboard/clipboard_import.h"

namespace win::clipboard {
namespace {

// Blocks and pictures that remember what was freed and deleted.
class Blocks final : public MemoryBlocks {
  public:
    HANDLE Add(std::string content) {
        // Handles count up from 0x101 and are not given out twice, so a handle that was freed
        // stays unknown to Holds even after later blocks are added.
        const auto handle = reinterpret_cast<HANDLE>(static_cast<UINT_PTR>(++last));
        held[handle] = std::move(content);
        return handle;
    }
    HANDLE AddPicture(const METAFILEPICT& picture) {
        // The struct's raw bytes become the block's content, the form in which CF_METAFILEPICT
        // data lies in memory.
        return Add(std::string(reinterpret_cast<const char*>(&picture), sizeof picture));
    }
    std::optional<std::string> Read(HANDLE block) const override {
        const auto known = held.find(block);
        // A freed or unknown handle reads as nullopt, which differs from a block that is there but
        // empty.
        return known != held.end() ? std::optional<std::string>(known->second) : std::nullopt;
    }
    HANDLE Make(std::string_view bytes) override { return Add(std::string(bytes)); }
    void Free(HANDLE block) override { held.erase(block); }
    bool Holds(HANDLE block) const { return held.count(block) != 0; }

  private:
    std::map<HANDLE, std::string> held;
    UINT_PTR last = 0x100;
};

class Pictures final : public PictureConverter {
  public:
    std::optional<std::string> Convert(const METAFILEPICT& picture,
                                       std::string_view type) const override {
        // The result spells out its arguments, so a test can tell from the text alone which type
        // was asked for and that the extents came through the block whole, as in "image/png
        // 51200x38400".
        return std::string(type) + " " + std::to_string(picture.xExt) + "x" +
               std::to_string(picture.yExt);
    }
    void Delete(HMETAFILE metafile) override { deleted.push_back(metafile); }
    std::vector<HMETAFILE> deleted;
};

class Publisher final : public ClipboardPublisher {
  public:
    void ClipboardChanged() override { ++changes; }
    int changes = 0;
};

// The other programs of the desktop, offering a text or none.
class OtherPrograms final : public ForeignClipboard {
  public:
    bool OffersText() override { return text.has_value(); }
    std::optional<std::string> Text() override {
        // Only fetching the text counts as a read; asking whether there is some does not. This
        // lets a test show that the text is fetched once and then kept.
        ++reads;
        return text;
    }
    std::optional<std::string> text;
    int reads = 0;
};

class ClipboardTest : public ::testing::Test {
  protected:
    ClipboardTest() {
        clipboard.SetMemoryBlocks(&blocks);
        clipboard.SetPictureConverter(&pictures);
        clipboard.SetPublisher(&publisher);
    }

    // Replaces the whole content in one open and close, so what was held before is freed by Empty
    // and the publisher hears of a single change. A failed ASSERT here leaves only this helper,
    // not the test that called it.
    void Put(UINT format, HANDLE data) {
        ASSERT_TRUE(clipboard.Open(nullptr));
        ASSERT_TRUE(clipboard.Empty());
        ASSERT_EQ(clipboard.Set(format, data), data);
        ASSERT_TRUE(clipboard.Close());
    }

    Clipboard clipboard;
    Blocks blocks;
    Pictures pictures;
    Publisher publisher;
};

TEST_F(ClipboardTest, CallsNeedItOpenAndItOpensOnlyOnce) {
    // The block is refused while the clipboard is closed and accepted once it is open, so the same
    // handle serves for both checks.
    const HANDLE text = blocks.Add("a");
    EXPECT_FALSE(clipboard.Empty());
    EXPECT_EQ(clipboard.Set(CF_TEXT, text), nullptr);
    EXPECT_FALSE(clipboard.Close());
    ASSERT_TRUE(clipboard.Open(nullptr));
    EXPECT_FALSE(clipboard.Open(nullptr));
    EXPECT_EQ(clipboard.Set(CF_TEXT, nullptr), nullptr) << "no rendering on demand";
    EXPECT_EQ(clipboard.Set(CF_TEXT, text), text);
    EXPECT_EQ(clipboard.Get(CF_TEXT), text);
    EXPECT_TRUE(clipboard.Close());
    EXPECT_TRUE(clipboard.Has(CF_TEXT));
    EXPECT_EQ(clipboard.Get(CF_TEXT), nullptr) << "closed";
}

TEST_F(ClipboardTest, TheDesktopHearsOfNewContentOnceItIsClosed) {
    ASSERT_TRUE(clipboard.Open(nullptr));
    EXPECT_TRUE(clipboard.Close());
    EXPECT_EQ(publisher.changes, 0) << "nothing changed";
    // Put both empties and sets, yet the count rises by 1: changes are reported per closing, not
    // per call.
    Put(CF_TEXT, blocks.Add("a"));
    EXPECT_EQ(publisher.changes, 1);
}

TEST_F(ClipboardTest, EmptyingReplacingAndLosingTheClipboardFreeWhatItHeld) {
    const HMETAFILE metafile = reinterpret_cast<HMETAFILE>(static_cast<UINT_PTR>(0x77));
    const HANDLE picture = blocks.AddPicture(METAFILEPICT{8, 51200, 38400, metafile});
    Put(CF_METAFILEPICT, picture);
    const HANDLE first = blocks.Add("first");
    const HANDLE second = blocks.Add("second");
    // Opened without Empty on purpose: setting a format frees only the earlier block of that same
    // format, so the picture outlives both texts being set.
    ASSERT_TRUE(clipboard.Open(nullptr));
    clipboard.Set(CF_TEXT, first);
    clipboard.Set(CF_TEXT, second);
    EXPECT_FALSE(blocks.Holds(first)) << "replaced";
    EXPECT_TRUE(blocks.Holds(picture)) << "kept without EmptyClipboard";
    EXPECT_TRUE(clipboard.Empty());
    EXPECT_FALSE(blocks.Holds(second));
    EXPECT_FALSE(blocks.Holds(picture));
    // Freeing the picture's block is not enough, as the metafile is a separate object named inside
    // it. The list must hold it exactly once, so a second deletion would fail here too.
    EXPECT_EQ(pictures.deleted, std::vector<HMETAFILE>{metafile});
    clipboard.Close();

    const HANDLE third = blocks.Add("third");
    Put(CF_TEXT, third);
    // Losing the clipboard to another program frees the content without the clipboard being opened
    // first.
    clipboard.TakenByOthers();
    EXPECT_FALSE(blocks.Holds(third));
    EXPECT_FALSE(clipboard.Has(CF_TEXT));
    EXPECT_TRUE(OfferedTypes(clipboard).empty());
}

struct TextCase {
    const char* held;
    const char* type;
    const char* offered;
};

class TextExportTest : public ClipboardTest, public ::testing::WithParamInterface<TextCase> {};

// The explicit length 5 takes the zero byte and "junk" into the string; without it the literal
// would end at its first byte and the block would have no tail to ignore.
TEST_P(TextExportTest, TextLeavesAsTheTypeAsks) {
    // The block may run on past the terminator, as a fixed-size block does.
    Put(CF_TEXT, blocks.Add(std::string(GetParam().held) + std::string("\0junk", 5)));
    EXPECT_EQ(ContentAs(clipboard, GetParam().type), GetParam().offered);
}

// In the UTF-8 types the code page's 0xB5 becomes the two bytes C2 B5, while STRING keeps the
// single byte. CR LF pairs turn into LF, but a lone CR stays. The literals are split before "A"
// because A is a hex digit and would otherwise be read as part of the escape.
INSTANTIATE_TEST_SUITE_P(Types, TextExportTest,
                         ::testing::Values(TextCase{"5 \xB5"
                                                    "A\r\nnext",
                                                    "UTF8_STRING",
                                                    "5 \xC2\xB5"
                                                    "A\nnext"},
                                           TextCase{"5 \xB5"
                                                    "A",
                                                    "text/plain;charset=utf-8",
                                                    "5 \xC2\xB5"
                                                    "A"},
                                           TextCase{"5 \xB5"
                                                    "A",
                                                    "TEXT",
                                                    "5 \xC2\xB5"
                                                    "A"},
                                           // Latin-1 lacks the euro sign the code page has at 0x80.
                                           TextCase{"\x80 5 \xB5"
                                                    "A",
                                                    "STRING",
                                                    "? 5 \xB5"
                                                    "A"},
                                           TextCase{"lone\rreturn", "STRING", "lone\rreturn"}));

TEST_F(ClipboardTest, APictureIsOfferedInThePictureTypesOnly) {
    Put(CF_METAFILEPICT, blocks.AddPicture(METAFILEPICT{8, 51200, 38400, nullptr}));
    EXPECT_EQ(OfferedTypes(clipboard),
              (std::vector<std::string>{"image/x-wmf", "image/svg+xml", "image/png"}));
    EXPECT_EQ(ContentAs(clipboard, "image/png"), "image/png 51200x38400");
    EXPECT_EQ(ContentAs(clipboard, "UTF8_STRING"), std::nullopt);
    // The block is still held at this point; the types vanish only because each of them depends on
    // a converter.
    clipboard.SetPictureConverter(nullptr);
    EXPECT_TRUE(OfferedTypes(clipboard).empty()) << "nothing can make the files";
}

TEST_F(ClipboardTest, ABlockTooShortForAPictureOffersNothing) {
    // Five bytes are fewer than a METAFILEPICT takes, so the block must be refused by its size
    // before its fields are read.
    Put(CF_METAFILEPICT, blocks.Add("short"));
    EXPECT_EQ(ContentAs(clipboard, "image/png"), std::nullopt);
}

TEST_F(ClipboardTest, TextItHoldsNoneOfIsOtherProgramsTextUntilItIsClosed) {
    OtherPrograms others;
    clipboard.SetForeignClipboard(&others);
    EXPECT_FALSE(clipboard.Available(CF_TEXT));
    ASSERT_TRUE(clipboard.Open(nullptr));
    EXPECT_EQ(clipboard.Get(CF_TEXT), nullptr) << "no program offers text";
    ASSERT_TRUE(clipboard.Close());

    others.text = "from\r\nothers";
    // Starts the count afresh, so that the 1 expected below covers only the fetches made from here
    // on.
    others.reads = 0;
    EXPECT_TRUE(clipboard.Available(CF_TEXT));
    EXPECT_FALSE(clipboard.Available(CF_METAFILEPICT));
    EXPECT_EQ(clipboard.Get(CF_TEXT), nullptr) << "the clipboard is not open";
    ASSERT_TRUE(clipboard.Open(nullptr));
    const HANDLE fetched = clipboard.Get(CF_TEXT);
    ASSERT_NE(fetched, nullptr);
    // The 13 bytes are 4 for "from", 2 for CR LF, 6 for "others" and the terminating zero, which
    // the clipboard adds to the foreign text.
    EXPECT_EQ(blocks.Read(fetched), std::string("from\r\nothers\0", 13));
    EXPECT_EQ(clipboard.Get(CF_TEXT), fetched) << "asked once while open";
    EXPECT_EQ(others.reads, 1);
    EXPECT_EQ(clipboard.Get(CF_METAFILEPICT), nullptr);
    ASSERT_TRUE(clipboard.Close());
    EXPECT_FALSE(blocks.Holds(fetched)) << "the block is the clipboard's until it closes";

    // What the program put there itself comes first.
    const HANDLE own = blocks.Add("own");
    Put(CF_TEXT, own);
    ASSERT_TRUE(clipboard.Open(nullptr));
    EXPECT_EQ(clipboard.Get(CF_TEXT), own);
    ASSERT_TRUE(clipboard.Close());
    // Still 1 from the earlier fetch: with text of its own the clipboard does not ask the others.
    // The own block also outlives closing, unlike the fetched one.
    EXPECT_EQ(others.reads, 1);
    EXPECT_TRUE(blocks.Holds(own));
}

TEST(ClipboardImport, OtherProgramsTextBecomesWindows1252WithCrLf) {
    struct Case {
        std::string bytes;
        std::string_view type;
        std::string text;
    };
    // A bare LF gains a CR, but an existing CR LF is not doubled. The euro sign has a place in the
    // code page, 0x80, and the arrow has none, so it becomes "?". The same byte 0x80 arriving as
    // Latin-1 is a control character and not a euro, so it becomes "?" too. Text ends at a zero
    // byte: of the 9 bytes of "cut\0after" the first 3 remain.
    const Case cases[] = {
        {"5 \xC2\xB5" "A\nnext\n", kUtf8Text, "5 \xB5" "A\r\nnext\r\n"},
        {"kept\r\nas is\r\n", kUtf8Text, "kept\r\nas is\r\n"},
        {"\n\n", kUtf8Text, "\r\n\r\n"},
        {"euro \xE2\x82\xAC arrow \xE2\x86\x92", kUtf8Text, "euro \x80 arrow ?"},
        {"5 \xB5" "A\n", kLatin1Text, "5 \xB5" "A\r\n"},
        {"control \x80", kLatin1Text, "control ?"},
        {std::string("cut\0after", 9), kUtf8Text, "cut"},
        {"", kUtf8Text, ""},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.bytes);
        EXPECT_EQ(TextFromForeign(test.bytes, test.type), test.text);
    }
}

}  // namespace
}  // namespace win::clipboard
