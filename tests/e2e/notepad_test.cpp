// The text editor the monitor opens its log in, on an X server of the test's own: it shows the
// file under its name, takes typing and saves it back with the line ends the file had.
#include <X11/keysym.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "harness/child_process.h"
#include "harness/wait.h"
#include "harness/x_client.h"
#include "harness/xvfb_server.h"
#include "temp_folder.h"

namespace e2e {
namespace {

using quorvel::testing::ReadFileBytes;

class NotepadTest : public ::testing::Test {
  protected:
    // Starts the editor on a file of the given content and waits for its window.
    void Open(const std::string& content) {
        ASSERT_TRUE(server.Running());
        client = std::make_unique<XClient>(server.DisplayName());
        ASSERT_TRUE(client->Connected());
        folder.Write("notes.txt", quorvel::testing::Bytes(content.begin(), content.end()));
        editor = std::make_unique<ChildProcess>(
            quorvel::testing::ProgramFile("quorvel-notepad").string(),
            std::vector<std::string>{Notes()}, server.DisplayName(), folder.File("errors.txt"));
        ASSERT_TRUE(editor->Started());
        window = client->WaitForWindow("notes.txt - Quorvel Notepad");
        ASSERT_NE(window, None) << ReadFileBytes(folder.File("errors.txt"));
    }

    // Types a character at the start of the text and saves.
    void TypeAndSave(KeySym character) {
        ASSERT_TRUE(WaitUntil([&] { return client->FocusedWindow() == window; }));
        client->TypeKey(character, {XK_Shift_L});
        client->TypeKey(XK_s, {XK_Control_L});
    }

    std::string Notes() const { return folder.File("notes.txt"); }

    XvfbServer server{800, 600};
    quorvel::testing::TempFolder folder;
    std::unique_ptr<XClient> client;
    std::unique_ptr<ChildProcess> editor;
    Window window = None;
};

TEST_F(NotepadTest, SavesWhatWasTypedIntoTheLog) {
    const std::string log = "Quorvel Messages:\r\n============================\r\n\r\n";
    Open(log);
    TypeAndSave(XK_x);
    EXPECT_TRUE(WaitUntil([&] { return ReadFileBytes(Notes()) == "X" + log; }))
        << ReadFileBytes(Notes());
}

TEST_F(NotepadTest, AFileOfUnixLinesKeepsThem) {
    Open("first\nsecond\n");
    TypeAndSave(XK_z);
    EXPECT_TRUE(WaitUntil([&] { return ReadFileBytes(Notes()) == "Zfirst\nsecond\n"; }))
        << ReadFileBytes(Notes());
}

TEST_F(NotepadTest, AMissingFileIsAnEmptyDocumentSavedOnRequest) {
    ASSERT_TRUE(server.Running());
    client = std::make_unique<XClient>(server.DisplayName());
    editor = std::make_unique<ChildProcess>(
        quorvel::testing::ProgramFile("quorvel-notepad").string(),
        std::vector<std::string>{Notes()}, server.DisplayName(), folder.File("errors.txt"));
    window = client->WaitForWindow("notes.txt - Quorvel Notepad");
    ASSERT_NE(window, None);
    TypeAndSave(XK_q);
    EXPECT_TRUE(WaitUntil([&] { return ReadFileBytes(Notes()) == "Q"; }));
}

}  // namespace
}  // namespace e2e
