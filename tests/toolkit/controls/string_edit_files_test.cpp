// A created StringEdit as a small viewer and editor: whole files into its own text block and
// back, byte for byte, single lines, and swapped blocks; an attached one does none of it. The
// files are real, and so are the allocations that fail.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "../dialog/dialog_fixture.h"
#include "memory/block_storage.h"
#include "temp_folder.h"
#include "toolkit/controls/string_edit.h"
#include "toolkit/dialog/modeless_dialog.h"
#include "toolkit/window/window.h"
#include "win/kernel.h"

namespace {

using namespace win;
using harness::Session;
using quorvel::testing::ReadFileBytes;
using toolkit::StringEdit;

// The block has room for the text and its terminator, so BlockOf("") is one byte long and holds a
// lone zero. The caller owns it until ReplaceBuffer on a created field takes it over. A movable
// block's handle is not an address, hence the lock around the copy.
win::HLOCAL BlockOf(const std::string& text) {
    const HLOCAL block = LocalAlloc(LMEM_MOVEABLE, text.size() + 1);
    std::memcpy(LocalLock(block), text.c_str(), text.size() + 1);
    LocalUnlock(block);
    return block;
}

class EditFiles : public toolkit_test::DialogTest {
  protected:
    // Disarms a failure still pending when a test stops early at an ASSERT. The body runs before
    // the members are destroyed, so the edit and its parent are torn down with allocations working
    // again.
    ~EditFiles() override { memory::FailNextAllocations(0); }

    std::string Write(const std::string& name, const std::string& content) const {
        return folder.Write(name, quorvel::testing::Bytes(content.begin(), content.end()))
            .string();
    }
    std::string Text() const { return Session::TextOf(edit.GetWindowHandle()); }

    // Members are destroyed in reverse order: the edit goes before the parent window it was
    // created in, and the folder with the files goes last.
    quorvel::testing::TempFolder folder;
    toolkit::Window parent{SW_SHOW, "Editor", 0, 0, 400, 300, nullptr, nullptr,
                           WS_OVERLAPPEDWINDOW};
    StringEdit edit{1, parent, 0, 0, 300, 200, ""};
};

TEST_F(EditFiles, AFileComesInByteForByteInABlockOfItsLengthAndOne) {
    std::string thousand;
    while (thousand.size() < 1000) {
        // Nine bytes a round. The literal is split so that the A is not read as another hex digit
        // of \xB5.
        thousand += "line \xB5" "A\r\n";
    }
    // The loop stops at 112 rounds, 1008 bytes. The cut leaves 111 whole lines, 999 bytes, and a
    // single "l", so the file ends in mid-line without a line break.
    thousand.resize(1000);
    struct Case {
        const char* name;
        std::string content;
    };
    const Case cases[] = {{"empty.txt", ""}, {"thousand.txt", thousand}, {"unix.txt", "a\nb\n"}};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        edit.LoadFile(Write(test.name, test.content).c_str());
        EXPECT_EQ(Text(), test.content);
        // The terminator is the one extra byte: 1 for the empty file, 1001 for the thousand bytes.
        EXPECT_EQ(edit.GetBufferSize(), test.content.size() + 1);
        // Loading must not count as an edit by the user, so the control's modified flag stays
        // clear.
        EXPECT_EQ(SendMessageA(edit.GetWindowHandle(), EM_GETMODIFY, 0, 0), 0);
    }
}

TEST_F(EditFiles, WhatCannotBeHeldOrReadSaysSoInPlaceOfTheText) {
    const std::string small = Write("small.txt", "0123456789");
    edit.SetText("before");
    ASSERT_GT(edit.GetBufferSize(), 0u);  // the field has its block before allocations fail
    memory::FailNextAllocations(1);  // the room for the file and its 512 spare bytes
    edit.LoadFile(small.c_str());
    EXPECT_EQ(Text(), StringEdit::kFileTooBigText);

    // The kernel's file of this process's memory opens but cannot be read from its start.
    edit.LoadFile("/proc/self/mem");
    EXPECT_EQ(Text(), StringEdit::kFileUnreadableText);

    // The one armed failure was spent on the first load, so this one gets its memory. It shows
    // that neither message leaves the field unable to load again.
    edit.LoadFile(small.c_str());
    EXPECT_EQ(Text(), "0123456789");
}

// Unlike a failed read, which puts a message in the field, a failed open must leave both the text
// and its block as they were.
TEST_F(EditFiles, AFileThatCannotBeOpenedChangesNothing) {
    edit.SetText("kept");
    const SIZE_T before = edit.GetBufferSize();
    edit.LoadFile(folder.File("missing.txt").c_str());
    EXPECT_EQ(Text(), "kept");
    EXPECT_EQ(edit.GetBufferSize(), before);
}

TEST_F(EditFiles, SavingWritesExactlyTheBytesBeforeTheTerminator) {
    // The old content is longer than what is saved over it, so any of it left behind the new bytes
    // would show in the comparison.
    const std::string target = Write("saved.txt", "a much longer text that was there before");
    edit.SetText("ab\r\n");
    edit.SaveFile(target.c_str());
    EXPECT_EQ(ReadFileBytes(target), "ab\r\n");

    // A block with nothing but a terminator saves zero bytes, and the file must still be emptied
    // of the "ab\r\n" written before.
    edit.ReplaceBuffer(BlockOf(""));
    edit.SaveFile(target.c_str());
    EXPECT_EQ(ReadFileBytes(target), "");

    const std::string nowhere = folder.File("no/such/folder.txt");
    edit.SaveFile(nowhere.c_str());
    EXPECT_FALSE(std::filesystem::exists(nowhere));
}

TEST_F(EditFiles, ALineIsCutToTheBufferButItsCountIsTheControls) {
    edit.SetText("0123456789\r\nsecond");
    char buffer[80];
    // The filler makes sure that a terminator found later was written by GetLine and was not in
    // the buffer by chance.
    std::memset(buffer, '#', sizeof buffer);
    EXPECT_EQ(edit.GetLine(0, buffer, 4), 4);
    EXPECT_STREQ(buffer, "012");
    EXPECT_EQ(edit.GetLine(1, buffer, sizeof buffer), 6);
    EXPECT_STREQ(buffer, "second");
    EXPECT_EQ(edit.GetLine(7, buffer, sizeof buffer), 0);
    EXPECT_STREQ(buffer, "");
}

TEST_F(EditFiles, AReplacedBufferIsTheTextAndTheControlsFromThenOn) {
    edit.SetText("old");
    const HLOCAL block = BlockOf("swapped\r\ntext");
    edit.ReplaceBuffer(block);
    EXPECT_EQ(Text(), "swapped\r\ntext");
    EXPECT_EQ(edit.GetBufferSize(), LocalSize(block));
    // The control holds the very handle passed in, not a copy, so the caller must not free it
    // after the call.
    EXPECT_EQ(reinterpret_cast<HLOCAL>(SendMessageA(edit.GetWindowHandle(), EM_GETHANDLE, 0, 0)),
              block);
}

TEST_F(EditFiles, AnAttachedFieldDoesNoneOfIt) {
    toolkit::ModelessDialog dialog(toolkit_test::kControlsDialog,
                                   static_cast<toolkit::Dialog*>(nullptr));
    dialog.Show();
    StringEdit attached(100, dialog);
    attached.SetText("item");
    const std::string file = Write("file.txt", "from the file");
    attached.LoadFile(file.c_str());
    EXPECT_EQ(Session::TextOf(attached.GetWindowHandle()), "item");
    EXPECT_EQ(attached.GetBufferSize(), 0u);
    char buffer[16] = "untouched";
    // An attached field returns before it touches the buffer, whereas a created one writes an
    // empty string even for a missing line.
    EXPECT_EQ(attached.GetLine(0, buffer, sizeof buffer), 0);
    EXPECT_STREQ(buffer, "untouched");
    const std::string target = folder.File("not-written.txt");
    attached.SaveFile(target.c_str());
    EXPECT_FALSE(std::filesystem::exists(target));
    const HLOCAL block = BlockOf("not taken");
    attached.ReplaceBuffer(block);
    EXPECT_EQ(Session::TextOf(attached.GetWindowHandle()), "item");
    // LocalFree returns null on success, so this line both proves that the field did not take the
    // block and releases it.
    EXPECT_EQ(LocalFree(block), nullptr) << "the block is still the caller's";
    dialog.Close();
}

}  // namespace
