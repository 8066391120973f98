/*
 * Checks the old file calls, OpenFile and the _l functions, against real files in a temporary
 * folder. The fixture makes that folder the working directory, so a test can put content there
 * directly, open it by a relative name and compare the bytes on disk afterwards. Names are matched
 * in any letter case, and each failure is checked by its return value, often with the last error
 * or the nErrCode left in the shared info.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "temp_folder.h"
#include "win/kernel.h"

namespace {

namespace fs = std::filesystem;
using namespace win;
using quorvel::testing::ReadFileBytes;
using quorvel::testing::TempFolder;

// HFILE_ERROR is signed, but _lread and _lwrite return UINT, so their failures are compared with
// this unsigned form.
constexpr UINT kError = static_cast<UINT>(HFILE_ERROR);

// Runs each test in a folder of its own, so that names relative to the working directory are
// the test's.
class FileCalls : public ::testing::Test {
  protected:
    // The member original has read the old working directory before this body changes it. EXPECT
    // is used because ASSERT cannot return from a constructor.
    FileCalls() { EXPECT_EQ(chdir(folder.Path().c_str()), 0); }
    // The body runs before the members are destroyed, so the process has left the temporary folder
    // by the time folder goes away.
    ~FileCalls() override { EXPECT_EQ(chdir(original.c_str()), 0); }

    void Write(const std::string& name, const std::string& content) const {
        folder.Write(name, quorvel::testing::Bytes(content.begin(), content.end()));
    }

    // Reads from the current position with a single call, so it returns at most 4096 bytes. After
    // a failure the text becomes empty, since kError as a size would ask resize for billions of
    // bytes.
    std::string ReadAll(HFILE file) const {
        std::string text(4096, '\0');
        const UINT count = _lread(file, text.data(), static_cast<UINT>(text.size()));
        EXPECT_NE(count, kError);
        text.resize(count == kError ? 0 : count);
        return text;
    }

    fs::path original = fs::current_path();
    TempFolder folder;
    OFSTRUCT info{};
};

TEST_F(FileCalls, CreatesWritesAndReadsBackAFile) {
    const HFILE created = OpenFile("Saved.txt", &info, OF_CREATE);
    ASSERT_NE(created, HFILE_ERROR);
    EXPECT_GT(created, 0);
    EXPECT_EQ(info.nErrCode, 0);
    EXPECT_EQ(info.cBytes, sizeof(OFSTRUCT));
    EXPECT_EQ(std::string(info.szPathName), (folder.Path() / "Saved.txt").string());
    EXPECT_EQ(_lwrite(created, "ab\r\n", 4), 4u);
    // A write of no bytes returns 0, which is not a failure, and the four bytes before it stay.
    EXPECT_EQ(_lwrite(created, "", 0), 0u);
    EXPECT_EQ(_lclose(created), 0);
    EXPECT_EQ(ReadFileBytes(folder.Path() / "Saved.txt"), "ab\r\n");

    const HFILE read = OpenFile("SAVED.TXT", &info, OF_READ);
    ASSERT_NE(read, HFILE_ERROR);
    EXPECT_EQ(_llseek(read, 0, FILE_END), 4);
    EXPECT_EQ(_llseek(read, 0, FILE_BEGIN), 0);
    EXPECT_EQ(ReadAll(read), "ab\r\n");
    // The path field serves only as a spare buffer here. Reading at the end returns 0, not kError.
    EXPECT_EQ(_lread(read, info.szPathName, 10), 0u);  // at the end
    EXPECT_EQ(_lclose(read), 0);
}

// The new text is shorter than the old, so a file that was not emptied would show as "new text".
// The file also keeps the spelling it has on disk.
TEST_F(FileCalls, CreatingEmptiesTheFileThatDiffersOnlyInCase) {
    Write("Quorvel.Txt", "old text");
    const HFILE file = OpenFile("quorvel.txt", &info, OF_CREATE);
    ASSERT_NE(file, HFILE_ERROR);
    _lwrite(file, "new", 3);
    _lclose(file);
    EXPECT_EQ(ReadFileBytes(folder.Path() / "Quorvel.Txt"), "new");
    EXPECT_FALSE(fs::exists(folder.Path() / "quorvel.txt"));
}

// OpenFile creates a file but not its folder, so the first call fails. The second finds "sub" for
// "Sub", writes each 0xE9 to disk as the two bytes C3 A9, and gives the path back in Windows-1252.
TEST_F(FileCalls, NamesAreWindows1252AndLeaveAsUtf8) {
    const HFILE file = OpenFile("Sub\\\xE9t\xE9.txt", &info, OF_CREATE);  // été.txt
    EXPECT_EQ(file, HFILE_ERROR);                                         // no folder Sub yet
    fs::create_directory(folder.Path() / "sub");
    const HFILE created = OpenFile("Sub\\\xE9t\xE9.txt", &info, OF_CREATE);
    ASSERT_NE(created, HFILE_ERROR);
    _lclose(created);
    EXPECT_TRUE(fs::exists(folder.Path() / "sub" / "\xC3\xA9t\xC3\xA9.txt"));
    EXPECT_EQ(std::string(info.szPathName), folder.Path().string() + "/sub/\xE9t\xE9.txt");
}

TEST_F(FileCalls, ReadsWritesAndSeeksWithinTheAccessGiven) {
    Write("data.bin", "0123456789");
    const HFILE readOnly = OpenFile("data.bin", &info, OF_READ);
    EXPECT_EQ(_lwrite(readOnly, "x", 1), kError);
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    EXPECT_EQ(_llseek(readOnly, 4, FILE_BEGIN), 4);
    EXPECT_EQ(_llseek(readOnly, 2, FILE_CURRENT), 6);
    // The file has 10 bytes, so -11 from the end would be position -1. The next seek, -7 from
    // position 6, also comes to -1, and 3 is no valid origin.
    EXPECT_EQ(_llseek(readOnly, -11, FILE_END), HFILE_ERROR);
    EXPECT_EQ(GetLastError(), ERROR_NEGATIVE_SEEK);
    EXPECT_EQ(_llseek(readOnly, -7, FILE_CURRENT), HFILE_ERROR);
    EXPECT_EQ(_llseek(readOnly, 0, 3), HFILE_ERROR);
    EXPECT_EQ(ReadAll(readOnly), "6789");  // the failed seeks left the position alone
    _lclose(readOnly);

    const HFILE writeOnly = OpenFile("data.bin", &info, OF_WRITE);
    char byte = 0;
    EXPECT_EQ(_lread(writeOnly, &byte, 1), kError);
    // Two before the end of 10 bytes is position 8, so "AB" replaces "89". Opening with OF_WRITE
    // keeps the old content, and the later "xy" replaces "01".
    EXPECT_EQ(_llseek(writeOnly, -2, FILE_END), 8);
    EXPECT_EQ(_lwrite(writeOnly, "AB", 2), 2u);
    _lclose(writeOnly);

    const HFILE both = OpenFile("DATA.BIN", &info, OF_READWRITE);
    EXPECT_EQ(_lwrite(both, "xy", 2), 2u);
    EXPECT_EQ(_llseek(both, 0, FILE_BEGIN), 0);
    EXPECT_EQ(ReadAll(both), "xy234567AB");
    _lclose(both);
}

// OF_EXIST returns a positive handle that is already closed, so closing it again fails.
TEST_F(FileCalls, ExistTestsOpenAndCloseAgain) {
    Write("here.txt", "x");
    const HFILE exists = OpenFile("HERE.TXT", &info, OF_EXIST);
    EXPECT_GT(exists, 0);
    EXPECT_EQ(_lclose(exists), HFILE_ERROR);
    EXPECT_EQ(OpenFile("gone.txt", &info, OF_EXIST), HFILE_ERROR);
    EXPECT_EQ(info.nErrCode, ERROR_FILE_NOT_FOUND);
}

struct OpenFailure {
    const char* name;
    UINT style;
    DWORD error;
};

// A missing last part is "file not found", while a missing folder, or a file used as one, is "path
// not found". An existing folder gives "not found" when opened for reading but "access denied"
// when created over.
TEST_F(FileCalls, FailsWithTheErrorOfTheCause) {
    fs::create_directory(folder.Path() / "Folder");
    Write("present.txt", "x");
    const OpenFailure cases[] = {
        {"missing.txt", OF_READ, ERROR_FILE_NOT_FOUND},
        {"Folder\\missing.txt", OF_READWRITE, ERROR_FILE_NOT_FOUND},
        {"nowhere\\file.txt", OF_READ, ERROR_PATH_NOT_FOUND},
        {"nowhere\\file.txt", OF_CREATE, ERROR_PATH_NOT_FOUND},
        {"present.txt\\file.txt", OF_CREATE, ERROR_PATH_NOT_FOUND},
        {"folder", OF_READ, ERROR_FILE_NOT_FOUND},
        {"folder", OF_CREATE, ERROR_ACCESS_DENIED},
        {"", OF_READ, ERROR_FILE_NOT_FOUND},
        {"present.txt", 0x0200 /* delete */, ERROR_INVALID_PARAMETER},
        {"present.txt", 0x0003, ERROR_INVALID_PARAMETER},
        {nullptr, OF_READ, ERROR_INVALID_PARAMETER},
    };
    for (const OpenFailure& c : cases) {
        SCOPED_TRACE(c.name != nullptr ? c.name : "(null)");
        // The fill pattern shows that a failing call writes the error and the name itself. The
        // name comes back as it was passed, not as a full path, and a null name gives an empty
        // one.
        std::memset(&info, 0x55, sizeof info);
        EXPECT_EQ(OpenFile(c.name, &info, c.style), HFILE_ERROR);
        EXPECT_EQ(info.nErrCode, c.error);
        EXPECT_EQ(GetLastError(), c.error);
        EXPECT_EQ(std::string(info.szPathName), c.name != nullptr ? c.name : "");
    }
    EXPECT_EQ(OpenFile("missing.txt", nullptr, OF_READ), HFILE_ERROR);
}

// Below the temporary folder the path already has 1 + 120 + 1 + 8 = 130 characters, more than the
// field holds with its terminating null. Only the reported name is cut; the file itself opens.
TEST_F(FileCalls, TheFullNameIsCutToTheFieldAndSharingModesAreAccepted) {
    const std::string longFolder(120, 'f');
    fs::create_directory(folder.Path() / longFolder);
    const HFILE file =
        OpenFile((longFolder + "\\name.txt").c_str(), &info, OF_CREATE | OF_SHARE_DENY_WRITE);
    ASSERT_NE(file, HFILE_ERROR);
    _lclose(file);
    const std::string full = (folder.Path() / longFolder / "name.txt").string();
    EXPECT_EQ(std::string(info.szPathName), full.substr(0, OFS_MAXPATHNAME - 1));
}

// The new handle differs from the closed one although it takes the same slot, so a stale handle
// cannot reach the file opened later. The last read shows that the failed calls left that file
// open and its position at the start.
TEST_F(FileCalls, ClosedAndMadeUpHandlesFailEveryCall) {
    Write("a.txt", "abc");
    const HFILE closed = OpenFile("a.txt", &info, OF_READ);
    ASSERT_EQ(_lclose(closed), 0);
    const HFILE reopened = OpenFile("a.txt", &info, OF_READ);  // takes the closed one's slot
    ASSERT_NE(reopened, closed);
    char buffer[4];
    for (const HFILE bad : {closed, HFILE_ERROR, 0, 12345}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(_lread(bad, buffer, sizeof buffer), kError);
        EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
        EXPECT_EQ(_lwrite(bad, "x", 1), kError);
        EXPECT_EQ(_llseek(bad, 0, FILE_BEGIN), HFILE_ERROR);
        EXPECT_EQ(_lclose(bad), HFILE_ERROR);
    }
    EXPECT_EQ(ReadAll(reopened), "abc");
    _lclose(reopened);
}

}  // namespace
