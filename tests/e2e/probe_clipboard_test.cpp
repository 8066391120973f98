// The program's clipboard as the other programs of the desktop see it: the CLIPBOARD selection.
#include <X11/keysym.h>

#include <algorithm>
#include <iterator>

#include "probe_session.h"

namespace e2e {
namespace {

using X11ClipboardTest = ProbeSession;

TEST_F(X11ClipboardTest, TextIsOfferedAsUtf8AndLatin1WithUnixLineEnds) {
    Command(XK_c, "copied");
    std::vector<std::string> targets;
    ASSERT_TRUE(WaitUntil([&] {
        targets = client->ClipboardTargets();
        return !targets.empty();
    }));
    for (const char* expected : {"TARGETS", "TIMESTAMP", "UTF8_STRING", "STRING", "TEXT"}) {
        EXPECT_NE(std::find(targets.begin(), targets.end(), expected), targets.end()) << expected;
    }
    const auto utf8 = client->ReadClipboard("UTF8_STRING");
    ASSERT_TRUE(utf8);
    EXPECT_EQ(utf8->type, "UTF8_STRING");
    EXPECT_EQ(utf8->bytes,
              "Beam 5 \xC2\xB5"
              "A\nline 2");
    const auto latin1 = client->ReadClipboard("STRING");
    ASSERT_TRUE(latin1);
    EXPECT_EQ(latin1->type, "STRING");
    EXPECT_EQ(latin1->bytes,
              "Beam 5 \xB5"
              "A\nline 2");
    EXPECT_FALSE(client->ReadClipboard("image/png")) << "no picture was put on the clipboard";
}

TEST_F(X11ClipboardTest, ALargeTextGoesInPieces) {
    Command(XK_b, "copied");
    // The probe's rows, as it puts them with Windows line ends, then as the desktop gets them.
    std::string rows;
    for (std::size_t index = 0; rows.size() < 600 * 1024; ++index) {
        rows += "row " + std::to_string(index) + "\r\n";
    }
    std::string expected;
    std::copy_if(rows.begin(), rows.end(), std::back_inserter(expected),
                 [](char byte) { return byte != '\r'; });
    std::optional<XClient::Conversion> large;
    ASSERT_TRUE(
        WaitUntil([&] { return (large = client->ReadClipboard("UTF8_STRING")).has_value(); }));
    EXPECT_TRUE(large->incremental);
    EXPECT_EQ(large->type, "UTF8_STRING");
    EXPECT_EQ(large->bytes.size(), expected.size());
    EXPECT_EQ(large->bytes, expected);
}

TEST_F(X11ClipboardTest, AnotherProgramTakingTheClipboardEmptiesOurs) {
    Command(XK_c, "copied");
    ASSERT_TRUE(WaitUntil([&] { return client->ReadClipboard("STRING").has_value(); }));
    Command(XK_i, "available 1");
    ASSERT_TRUE(client->TakeClipboard());
    client->TypeKey(XK_i);
    EXPECT_FALSE(WaitForLine("available 0").empty());
}

}  // namespace
}  // namespace e2e
