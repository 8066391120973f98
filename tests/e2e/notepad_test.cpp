// The text editor the monitor opens its log in, on an X server of the test's own: it shows the
// file under its name, takes typing and saves it back with the line ends the file had, opens and
// saves through the file dialogs, reads the file again, asks before changes are lost, and
// shares its text with other programs through the desktop's clipboard (xclip stands for them).
#include <X11/keysym.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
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

    // Waits until the window of that name has the keyboard; None when it never does.
    Window WaitForFocus(const std::string& name) {
        const Window shown = client->WaitForWindow(name);
        if (shown == None || !WaitUntil([&] { return client->FocusedWindow() == shown; })) {
            return None;
        }
        return shown;
    }

    // Letters, digits and dots, as keys.
    void Type(const std::string& text) {
        for (const char character : text) {
            const std::string name = character == '.' ? "period" : std::string(1, character);
            client->TypeKey(XStringToKeysym(name.c_str()));
        }
    }

    // The CLIPBOARD as another program reads it; empty when nobody offers text.
    std::string OthersRead() const {
        const std::string command =
            "DISPLAY=" + server.DisplayName() + " xclip -o -selection clipboard 2>/dev/null";
        std::FILE* pipe = popen(command.c_str(), "r");
        std::string text;
        char piece[4096];
        for (std::size_t count; pipe != nullptr && (count = std::fread(piece, 1, sizeof piece, pipe)) > 0;) {
            text.append(piece, count);
        }
        if (pipe != nullptr) {
            pclose(pipe);
        }
        return text;
    }

    // Another program puts text on the CLIPBOARD and stays to hand it out.
    void OthersCopy(const std::string& text) {
        const std::string file = folder.File("clip.txt");
        std::ofstream(file, std::ios::binary) << text;
        const std::string command = "DISPLAY=" + server.DisplayName() +
                                    " xclip -selection clipboard -i " + file + " 2>/dev/null";
        ASSERT_EQ(std::system(command.c_str()), 0);
        ASSERT_TRUE(WaitUntil([&] { return OthersRead() == text; }));
    }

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

TEST_F(NotepadTest, TheDialogsOpenAndSaveUnderAnotherNameAndReloadReadsTheFileAgain) {
    folder.Write("other.txt", quorvel::testing::Bytes{'o', 't', 'h', 'e', 'r', '\r', '\n'});
    Open("notes\r\n");
    ASSERT_TRUE(WaitUntil([&] { return client->FocusedWindow() == window; }));
    client->TypeKey(XK_o, {XK_Control_L});
    ASSERT_NE(WaitForFocus("Open"), None);
    Type("other.txt");
    client->TypeKey(XK_Return);
    ASSERT_NE(WaitForFocus("other.txt - Quorvel Notepad"), None);

    client->TypeKey(XK_y, {XK_Shift_L});
    client->TypeKey(XK_f, {XK_Alt_L});  // File, then Save As
    client->TypeKey(XK_a);
    ASSERT_NE(WaitForFocus("Save As"), None);
    client->TypeKey(XK_BackSpace);  // the name offered is the document's own
    Type("copy.txt");
    client->TypeKey(XK_Return);
    const std::string copy = folder.File("copy.txt");
    EXPECT_TRUE(WaitUntil([&] { return ReadFileBytes(copy) == "Yother\r\n"; }))
        << ReadFileBytes(copy);
    ASSERT_NE(WaitForFocus("copy.txt - Quorvel Notepad"), None);
    EXPECT_EQ(ReadFileBytes(folder.File("other.txt")), "other\r\n");
    EXPECT_EQ(ReadFileBytes(Notes()), "notes\r\n");

    // Changed by someone else, the file is read again with F5: saved, nothing is asked.
    folder.Write("copy.txt", quorvel::testing::Bytes{'n', 'e', 'w', '\r', '\n'});
    client->TypeKey(XK_F5);
    client->TypeKey(XK_z, {XK_Shift_L});
    client->TypeKey(XK_s, {XK_Control_L});
    EXPECT_TRUE(WaitUntil([&] { return ReadFileBytes(copy) == "Znew\r\n"; }))
        << ReadFileBytes(copy);

    // With changes it asks first; Cancel keeps them.
    client->TypeKey(XK_q, {XK_Shift_L});
    client->TypeKey(XK_F5);
    ASSERT_NE(WaitForFocus("Quorvel Notepad"), None) << "the question";
    client->TypeKey(XK_Escape);
    ASSERT_NE(WaitForFocus("copy.txt - Quorvel Notepad"), None);
    client->TypeKey(XK_s, {XK_Control_L});
    EXPECT_TRUE(WaitUntil([&] { return ReadFileBytes(copy) == "ZQnew\r\n"; }))
        << ReadFileBytes(copy);
}

TEST_F(NotepadTest, ACopiedSelectionReachesOtherProgramsAndTheirTextIsPasted) {
    Open("copy me\r\nrest\r\n");
    ASSERT_TRUE(WaitUntil([&] { return client->FocusedWindow() == window; }));
    client->TypeKey(XK_End, {XK_Shift_L});
    client->TypeKey(XK_c, {XK_Control_L});
    EXPECT_TRUE(WaitUntil([&] { return OthersRead() == "copy me"; })) << OthersRead();

    // Unix lines from the other program come in as the editor's own CR LF; the selection goes.
    OthersCopy("from xclip \xC2\xB5" "A\nsecond");
    client->TypeKey(XK_v, {XK_Control_L});
    client->TypeKey(XK_s, {XK_Control_L});
    EXPECT_TRUE(WaitUntil([&] {
        return ReadFileBytes(Notes()) == "from xclip \xB5" "A\r\nsecond\r\nrest\r\n";
    })) << ReadFileBytes(Notes());
}

TEST_F(NotepadTest, ALargeTextOfAnotherProgramComesInPieces) {
    Open("end\n");
    std::string large;
    for (int line = 0; large.size() < 3 * 1024 * 1024; ++line) {
        large += "line " + std::to_string(line) + " of a text larger than one request\n";
    }
    OthersCopy(large);
    ASSERT_TRUE(WaitUntil([&] { return client->FocusedWindow() == window; }));
    client->TypeKey(XK_v, {XK_Control_L});
    client->TypeKey(XK_s, {XK_Control_L});
    EXPECT_TRUE(WaitUntil([&] { return ReadFileBytes(Notes()) == large + "end\n"; }))
        << ReadFileBytes(Notes()).size() << " bytes saved of " << large.size() + 4;
}

}  // namespace
}  // namespace e2e
