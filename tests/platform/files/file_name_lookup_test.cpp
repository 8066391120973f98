/*
 * Checks how a Windows-1252 file name is turned into a real path on a file system that tells
 * letter cases apart. FindFile looks through the fixture's two temporary folders in order,
 * PathForName also accepts a file still to be created, and ReadWholeFile loads a file up to a size
 * limit. Failures come back as std::nullopt. The last test checks the list of default folders.
 */
#include "files/file_name_lookup.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "files/whole_file.h"
#include "temp_folder.h"

namespace {

namespace fs = std::filesystem;
using quorvel::testing::TempFolder;
using win::files::FindFile;
using win::files::PathForName;
using win::files::ReadWholeFile;

const std::vector<std::uint8_t> kContent{1, 2, 3};

class FileNameLookup : public ::testing::Test {
  protected:
    std::optional<fs::path> Find(std::string_view name) const { return FindFile(name, folders); }

    TempFolder first;
    TempFolder second;
    // Declared after first and second because its initialiser takes their paths, and members are
    // initialised in the order of declaration.
    std::vector<fs::path> folders{first.Path(), second.Path()};
};

// Only the case may differ: a name one letter shorter or longer is not a match.
TEST_F(FileNameLookup, FindsTheNameInAnyLetterCase) {
    const auto file = first.Write("quorvel.wav", kContent);
    EXPECT_EQ(Find("QUORVEL.WAV"), file);
    EXPECT_EQ(Find("Quorvel.Wav"), file);
    EXPECT_EQ(Find("quorvel.wav"), file);
    EXPECT_EQ(Find("QUORVEL.WA"), std::nullopt);
    EXPECT_EQ(Find("QUORVEL.WAVE"), std::nullopt);
}

// The letter 0x8A folds to 0x9A, which UTF-8 spells C5 A1, so folding only ASCII or Latin-1
// letters would miss it.
TEST_F(FileNameLookup, FoldsTheLettersOfTheCodePageAndSpellsNamesInUtf8) {
    const auto summer = first.Write("\xC3\xA9t\xC3\xA9.txt", kContent);  // été.txt
    const auto ships = first.Write("\xC5\xA1ip.txt", kContent);          // šip.txt
    EXPECT_EQ(Find("\xC9T\xC9.TXT"), summer);                            // ÉTÉ.TXT in 1252
    EXPECT_EQ(Find("\xE9t\xE9.txt"), summer);
    EXPECT_EQ(Find("\x8AIP.TXT"), ships);                    // ŠIP.TXT
    EXPECT_EQ(Find("\xC3\xA9t\xC3\xA9.txt"), std::nullopt);  // UTF-8 bytes are other letters
}

// No file is spelled "ALERT.WAV", so byte order decides: 'A' (0x41) comes before 'a' (0x61), and
// "Alert.wav" wins.
TEST_F(FileNameLookup, PrefersTheExactSpellingThenTheFirstInByteOrder) {
    first.Write("alert.wav", kContent);
    const auto exact = first.Write("alert.WAV", kContent);
    const auto lowest = first.Write("Alert.wav", kContent);
    first.Write("aLERT.wav", kContent);
    EXPECT_EQ(Find("alert.WAV"), exact);
    EXPECT_EQ(Find("ALERT.WAV"), lowest);
}

// The folder order outranks the age of the files: the match in first hides the one in second as
// soon as it exists.
TEST_F(FileNameLookup, TriesTheFoldersInOrder) {
    const auto later = second.Write("both.wav", kContent);
    EXPECT_EQ(Find("BOTH.WAV"), later);
    const auto earlier = first.Write("Both.Wav", kContent);
    EXPECT_EQ(Find("BOTH.WAV"), earlier);
}

TEST_F(FileNameLookup, FollowsFoldersInTheNameWithEitherSeparator) {
    const auto file = second.Write("Sounds/Alerts/beep.wav", kContent);
    EXPECT_EQ(Find("SOUNDS\\ALERTS\\BEEP.WAV"), file);
    EXPECT_EQ(Find("sounds/alerts/beep.wav"), file);
    // A full path is found as well, but a bare "beep.wav" is not, since subfolders are not
    // searched.
    EXPECT_EQ(Find(file.string()), file);
    EXPECT_EQ(Find("beep.wav"), std::nullopt);
}

TEST_F(FileNameLookup, FindsOnlyRegularFiles) {
    fs::create_directories(first.Path() / "folder.wav");
    first.Write("file/inner.wav", kContent);
    EXPECT_EQ(Find("folder.wav"), std::nullopt);
    EXPECT_EQ(Find(""), std::nullopt);
    EXPECT_EQ(Find("\\"), std::nullopt);
    EXPECT_EQ(Find("missing.wav"), std::nullopt);
}

// Existing parts take their spelling from disk, as "logs" becomes "Logs", while a new last part
// keeps the spelling given. A missing folder, a file used as a folder or an empty name gives no
// path.
TEST_F(FileNameLookup, PathForANameKeepsAnExistingFileElseSpellsTheLastPart) {
    const auto existing = first.Write("Logs/Quorvel.Txt", kContent);
    EXPECT_EQ(PathForName("LOGS\\quorvel.txt", first.Path()), existing);
    EXPECT_EQ(PathForName("logs/New File.TXT", first.Path()),
              first.Path() / "Logs" / "New File.TXT");
    EXPECT_EQ(PathForName("\xE9t\xE9.txt", first.Path()), first.Path() / "\xC3\xA9t\xC3\xA9.txt");
    EXPECT_EQ(PathForName("missing/new.txt", first.Path()), std::nullopt);
    EXPECT_EQ(PathForName("Logs/Quorvel.Txt/new.txt", first.Path()), std::nullopt);
    EXPECT_EQ(PathForName("", first.Path()), std::nullopt);
}

// The limit is inclusive: three bytes fit a limit of 3, and a limit of 2 gives nothing rather than
// the first two bytes.
TEST_F(FileNameLookup, ReadsTheWholeFileUpToItsLimit) {
    const auto file = first.Write("a.wav", kContent);
    EXPECT_EQ(ReadWholeFile(file, 3), kContent);
    EXPECT_EQ(ReadWholeFile(file, 2), std::nullopt);
    EXPECT_EQ(ReadWholeFile(first.Path() / "missing.wav", 100), std::nullopt);
    EXPECT_EQ(ReadWholeFile(first.Path(), 100), std::nullopt);
}

TEST(DefaultSearchFolders, AreTheWorkingDirectoryThenTheProgramsFolderThenItsInstalledFiles) {
    const auto folders = win::files::DefaultSearchFolders();
    ASSERT_EQ(folders.size(), 3u);
    EXPECT_EQ(folders[0], fs::current_path());
    // Compared with equivalent because the two paths may be spelled differently. A relative
    // program_invocation_name resolves only while the working directory is still the one the
    // program started in.
    EXPECT_TRUE(fs::equivalent(folders[1] / fs::path(program_invocation_name).filename(),
                               fs::path(program_invocation_name)));
    EXPECT_EQ(folders[2], folders[1].parent_path() / "share" / "quorvel");
}

}  // namespace
