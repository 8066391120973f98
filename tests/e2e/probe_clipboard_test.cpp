// The program's clipboard as the other programs of the desktop see it: the CLIPBOARD selection.
#include <X11/keysym.h>

#include <cairo.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>

#include "probe_session.h"

namespace e2e {
namespace {

using X11ClipboardTest = ProbeSession;

TEST_F(X11ClipboardTest, TextIsOfferedAsUtf8AndLatin1WithUnixLineEnds) {
    Command(XK_c, "copied");
    std::vector<std::string> targets;
    // The key's answer and the X server's view of the selection are separate, so the target list
    // is polled until it is no longer empty; the last list fetched is the one checked below.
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
    // The micro sign is the two bytes C2 B5 here. The literal is split before the A because A is a
    // hex digit and would otherwise be read as part of the \xB5 escape.
    EXPECT_EQ(utf8->bytes,
              "Beam 5 \xC2\xB5"
              "A\nline 2");
    const auto latin1 = client->ReadClipboard("STRING");
    ASSERT_TRUE(latin1);
    EXPECT_EQ(latin1->type, "STRING");
    // Latin-1 has the micro sign as the single byte B5, so this text is one byte shorter than the
    // UTF-8 one.
    EXPECT_EQ(latin1->bytes,
              "Beam 5 \xB5"
              "A\nline 2");
    EXPECT_FALSE(client->ReadClipboard("image/png")) << "no picture was put on the clipboard";
}

TEST_F(X11ClipboardTest, APictureIsOfferedAsPngSvgAndWindowsMetafile) {
    Command(XK_p, "copied picture");
    std::optional<XClient::Conversion> png;
    // The assignment inside the condition keeps the very conversion that ended the wait, so the
    // checks below don't ask for a second one.
    ASSERT_TRUE(WaitUntil([&] { return (png = client->ReadClipboard("image/png")).has_value(); }));
    EXPECT_EQ(png->type, "image/png");
    // The PNG is the picture at one pixel a unit, as far as its drawing reaches (the 40 x 30 field,
    // and the margin a line's bounds may take): blue with the red line on row 15.
    const std::string path = folder.File("picture.png");
    // The unnamed stream is closed at the end of this statement, so the whole file is on disk
    // before cairo reads it.
    std::ofstream(path, std::ios::binary) << png->bytes;
    cairo_surface_t* image = cairo_image_surface_create_from_png(path.c_str());
    // On failure cairo returns a surface in an error state, not a null pointer, so the status has
    // to be checked before the pixels are touched.
    ASSERT_EQ(cairo_surface_status(image), CAIRO_STATUS_SUCCESS);
    const int width = cairo_image_surface_get_width(image);
    const int height = cairo_image_surface_get_height(image);
    EXPECT_GE(width, 40);
    EXPECT_LE(width, 42);
    EXPECT_GE(height, 30);
    EXPECT_LE(height, 32);
    const auto pixel = [&](int x, int y) {
        // Rows lie a stride apart, counted in bytes, so the row is found through a byte pointer
        // and only then read as 32-bit pixels. The mask drops the top byte, leaving 0xRRGGBB.
        const unsigned char* row =
            cairo_image_surface_get_data(image) + y * cairo_image_surface_get_stride(image);
        return reinterpret_cast<const std::uint32_t*>(row)[x] & 0xFFFFFF;
    };
    EXPECT_EQ(pixel(5, 5), 0x0000FFu);
    EXPECT_EQ(pixel(20, 15), 0xFF0000u);
    cairo_surface_destroy(image);

    const auto svg = client->ReadClipboard("image/svg+xml");
    ASSERT_TRUE(svg);
    EXPECT_NE(svg->bytes.find("<svg"), std::string::npos);
    // The extent is taken from the PNG just measured, so a 41 x 31 picture has to give "0 0 41
    // 31".
    const std::string viewBox =
        "viewBox=\"0 0 " + std::to_string(width) + " " + std::to_string(height) + "\"";
    EXPECT_NE(svg->bytes.find(viewBox), std::string::npos) << "the same extent as the PNG";

    const auto wmf = client->ReadClipboard("image/x-wmf");
    ASSERT_TRUE(wmf);
    // A placeable metafile starts with a 22-byte header followed by the standard 18-byte one;
    // anything beyond 40 bytes is records.
    ASSERT_GT(wmf->bytes.size(), 22u + 18u);
    EXPECT_EQ(wmf->bytes.substr(0, 4), std::string("\xD7\xCD\xC6\x9A", 4)) << "placeable key";
}

TEST_F(X11ClipboardTest, ALargeTextGoesInPieces) {
    Command(XK_b, "copied");
    // The probe's rows, as it puts them with Windows line ends, then as the desktop gets them.
    std::string rows;
    // The size is tested before each row is added, so the text ends with the first whole row that
    // reaches 614400 bytes. The probe has to build its rows by the same rule for the comparison to
    // hold.
    for (std::size_t index = 0; rows.size() < 600 * 1024; ++index) {
        rows += "row " + std::to_string(index) + "\r\n";
    }
    std::string expected;
    std::copy_if(rows.begin(), rows.end(), std::back_inserter(expected),
                 [](char byte) { return byte != '\r'; });
    std::optional<XClient::Conversion> large;
    ASSERT_TRUE(
        WaitUntil([&] { return (large = client->ReadClipboard("UTF8_STRING")).has_value(); }));
    // Without this check the test could pass on a transfer made in one go and say nothing about
    // the pieces.
    EXPECT_TRUE(large->incremental);
    EXPECT_EQ(large->type, "UTF8_STRING");
    // The sizes are compared first, so that lost or doubled pieces show up as two short numbers.
    EXPECT_EQ(large->bytes.size(), expected.size());
    EXPECT_EQ(large->bytes, expected);
}

TEST_F(X11ClipboardTest, AnotherProgramTakingTheClipboardEmptiesOurs) {
    Command(XK_c, "copied");
    // The probe has to own the selection before it is taken away, or there would be no loss for it
    // to notice.
    ASSERT_TRUE(WaitUntil([&] { return client->ReadClipboard("STRING").has_value(); }));
    Command(XK_i, "available 1");
    ASSERT_TRUE(client->TakeClipboard());
    // The same key asks again, but the wait is for the other answer: the earlier "available 1" is
    // still in the report and doesn't match "available 0".
    client->TypeKey(XK_i);
    EXPECT_FALSE(WaitForLine("available 0").empty());
}

}  // namespace
}  // namespace e2e
