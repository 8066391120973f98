// The toolkit on its own, on an X server of the test's own: the demonstration program's window,
// its swinging meter, its range dialog and the message dialog of its system-menu entry.
#include <X11/keysym.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "harness/child_process.h"
#include "harness/wait.h"
#include "harness/x_client.h"
#include "harness/xvfb_server.h"
#include "printed_document.h"
#include "temp_folder.h"

namespace e2e {
namespace {

constexpr char kMainCaption[] = "Quorvel toolkit demonstration";

class DemoTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(server.Running());
        client = std::make_unique<XClient>(server.DisplayName());
        ASSERT_TRUE(client->Connected());
        demo = std::make_unique<ChildProcess>(
            quorvel::testing::ProgramFile("quorvel-demo").string(), std::vector<std::string>{},
            server.DisplayName(), folder.File("errors.txt"));
        ASSERT_TRUE(demo->Started());
        window = client->WaitForWindow(kMainCaption);
        ASSERT_NE(window, None) << quorvel::testing::ReadFileBytes(folder.File("errors.txt"));
        meter = client->WaitForWindow("Target M+E");
        ASSERT_NE(meter, None);
        // The meter comes up last and takes the keyboard; a click that takes it back for the
        // drawing must come after that.
        ASSERT_TRUE(WaitUntil([&] { return client->FocusedWindow() == meter; }));
    }

    // How many pixels of the window's picture have the colour.
    int CountOf(Window target, std::uint32_t colour) const {
        const std::optional<Screenshot> shot = client->Capture(target);
        int count = 0;
        for (int y = 0; shot && y < shot->height; ++y) {
            for (int x = 0; x < shot->width; ++x) {
                count += (shot->At(x, y) & 0xFFFFFF) == colour ? 1 : 0;
            }
        }
        return count;
    }

    XvfbServer server{900, 700};
    quorvel::testing::TempFolder folder;
    std::unique_ptr<XClient> client;
    std::unique_ptr<ChildProcess> demo;
    Window window = None;
    Window meter = None;
};

TEST_F(DemoTest, TheWindowDrawsWithItsBrushesPensAndFont) {
    EXPECT_TRUE(WaitUntil([&] { return CountOf(window, 0xE6EEFF) > 40000; })) << "the sky brush";
    EXPECT_GT(CountOf(window, 0xFFC800), 1000) << "the sun's brush";
    EXPECT_GT(CountOf(window, 0xC80000), 300) << "the trace's pen";
    EXPECT_GT(CountOf(window, 0x000080), 800) << "the frame and the title text";
}

TEST_F(DemoTest, TheMetersNeedleSwings) {
    const std::optional<Screenshot> first = client->Capture(meter);
    ASSERT_TRUE(first);
    EXPECT_TRUE(WaitUntil([&] {
        const std::optional<Screenshot> later = client->Capture(meter);
        return later && later->pixels != first->pixels;
    })) << "the needle moved";
}

TEST_F(DemoTest, TheRangeDialogAndTheSystemMenusMessageOpenAndClose) {
    // The meter came up last and has the keyboard; a click on the drawing, right of the meter,
    // takes it back.
    const Geometry place = client->GeometryOf(window);
    client->Click(place.x + place.width - 30, place.y + 50);
    ASSERT_TRUE(WaitUntil([&] { return client->FocusedWindow() == window; }));
    client->TypeKey(XK_r);
    const Window range = client->WaitForWindow("Analog Display Selection");
    ASSERT_NE(range, None);
    client->TypeKey(XK_Escape);
    EXPECT_TRUE(WaitUntil([&] { return client->FindWindow("Analog Display Selection") == None; }));

    ASSERT_TRUE(WaitUntil([&] { return client->FocusedWindow() == window; }));
    client->TypeKey(XK_space, {XK_Alt_L});
    client->TypeKey(XK_a);
    const Window about = client->WaitForWindow("Info");
    ASSERT_NE(about, None) << "the system menu's own entry";
    client->TypeKey(XK_Return);
    EXPECT_TRUE(WaitUntil([&] { return client->FindWindow("Info") == None; }));
    EXPECT_TRUE(demo->Running());
}

// The demonstration prints its drawing on the profile's printer, a PDF file here, and opens the
// driver's set-up from its system menu.
class DemoPrintTest : public DemoTest {
  protected:
    DemoPrintTest() {
        std::ofstream(folder.File("win.ini")) << "[windows]\nDevice=Demo,PDF," << document << "\n";
        setenv("QUORVEL_PROFILE", folder.File("win.ini").c_str(), 1);
        setenv("CUPS_SERVER", "127.0.0.1:9", 1);  // no spooler is asked
    }
    ~DemoPrintTest() override {
        unsetenv("QUORVEL_PROFILE");
        unsetenv("CUPS_SERVER");
    }

    const std::string document = folder.File("drawing.pdf");
};

TEST_F(DemoPrintTest, PPrintsTheDrawingAndTheSystemMenuOpensThePrinterSetUp) {
    const Geometry place = client->GeometryOf(window);
    client->Click(place.x + place.width - 30, place.y + 50);
    ASSERT_TRUE(WaitUntil([&] { return client->FocusedWindow() == window; }));
    client->TypeKey(XK_space, {XK_Alt_L});
    client->TypeKey(XK_u);
    const Window setup = client->WaitForWindow("Printer Setup");
    ASSERT_NE(setup, None) << "the driver's set-up";
    client->TypeKey(XK_Return);
    EXPECT_TRUE(WaitUntil([&] { return client->FindWindow("Printer Setup") == None; }));
    EXPECT_NE(quorvel::testing::ReadFileBytes(folder.File("win.ini")).find("[Demo,"),
              std::string::npos)
        << "the set-up kept for the device and port";

    ASSERT_TRUE(WaitUntil([&] { return client->FocusedWindow() == window; }));
    client->TypeKey(XK_p);
    ASSERT_TRUE(WaitUntil([&] { return std::filesystem::exists(document); }));
    const auto pdf = quorvel::testing::ReadPdf(document);
    ASSERT_TRUE(pdf.readable);
    EXPECT_EQ(pdf.pages, 1);
    std::string text;
    for (const auto& word : pdf.words) {
        text += word.text + " ";
    }
    EXPECT_NE(text.find("Quorvel toolkit"), std::string::npos) << text;
    EXPECT_TRUE(demo->Running());
}

}  // namespace
}  // namespace e2e
