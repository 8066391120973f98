/*
 * Checks how a sound's name becomes a path and how that file is read under a size limit. The
 * lookup tests search two fresh folders in a fixed order, holding just what the test wrote, and
 * compare the result with the path that Write returned. The last test checks the real search
 * folders against the running process.
 */
#include "sound/sound_file_lookup.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "temp_folder.h"

namespace {

namespace fs = std::filesystem;
using win::sound::FindSoundFile;
using win::sound::ReadSoundFile;
using quorvel::testing::TempFolder;

const std::vector<std::uint8_t> kContent{1, 2, 3};

class SoundFileLookup : public ::testing::Test {
  protected:
    std::optional<fs::path> Find(std::string_view name) const {
        return FindSoundFile(name, folders);
    }

    TempFolder first;
    TempFolder second;
    // Must stay declared after first and second: members are initialised in the order of
    // declaration, and this one reads both paths.
    std::vector<fs::path> folders{first.Path(), second.Path()};
};

TEST_F(SoundFileLookup, FindsTheNameInAnyLetterCase) {
    const auto file = first.Write("quorvel.wav", kContent);
    EXPECT_EQ(Find("QUORVEL.WAV"), file);
    EXPECT_EQ(Find("Quorvel.Wav"), file);
    EXPECT_EQ(Find("quorvel.wav"), file);
    // One letter fewer or more is no match: the whole name is compared, not a prefix.
    EXPECT_EQ(Find("QUORVEL.WA"), std::nullopt);
    EXPECT_EQ(Find("QUORVEL.WAVE"), std::nullopt);
}

TEST_F(SoundFileLookup, PrefersTheExactSpellingThenTheFirstInByteOrder) {
    first.Write("alert.wav", kContent);
    const auto exact = first.Write("alert.WAV", kContent);
    const auto lowest = first.Write("Alert.wav", kContent);
    first.Write("aLERT.wav", kContent);
    EXPECT_EQ(Find("alert.WAV"), exact);
    // No file has this exact spelling, so byte order decides: capitals sort before small letters,
    // which puts Alert.wav ahead of aLERT.wav, alert.WAV and alert.wav.
    EXPECT_EQ(Find("ALERT.WAV"), lowest);
}

TEST_F(SoundFileLookup, TriesTheFoldersInOrder) {
    const auto later = second.Write("both.wav", kContent);
    EXPECT_EQ(Find("BOTH.WAV"), later);
    const auto earlier = first.Write("Both.Wav", kContent);
    EXPECT_EQ(Find("BOTH.WAV"), earlier);
}

TEST_F(SoundFileLookup, FollowsFoldersInTheNameWithEitherSeparator) {
    const auto file = second.Write("Sounds/Alerts/beep.wav", kContent);
    EXPECT_EQ(Find("SOUNDS\\ALERTS\\BEEP.WAV"), file);
    EXPECT_EQ(Find("sounds/alerts/beep.wav"), file);
    // A full path is found as it stands, without either search folder in front.
    EXPECT_EQ(Find(file.string()), file);
    EXPECT_EQ(Find("beep.wav"), std::nullopt);
}

TEST_F(SoundFileLookup, FindsOnlyRegularFiles) {
    fs::create_directories(first.Path() / "folder.wav");
    EXPECT_EQ(Find("folder.wav"), std::nullopt);
    EXPECT_EQ(Find(""), std::nullopt);
    EXPECT_EQ(Find("\\"), std::nullopt);
    EXPECT_EQ(Find("missing.wav"), std::nullopt);
}

TEST_F(SoundFileLookup, ReadsTheWholeFileUpToItsLimit) {
    const auto file = first.Write("a.wav", kContent);
    EXPECT_EQ(ReadSoundFile(file, 3), kContent);
    // The limit is inclusive, and a file over it is refused rather than cut short.
    EXPECT_EQ(ReadSoundFile(file, 2), std::nullopt);
    EXPECT_EQ(ReadSoundFile(first.Path() / "missing.wav", 100), std::nullopt);
    EXPECT_EQ(ReadSoundFile(first.Path(), 100), std::nullopt);
}

TEST(SoundSearchFolders, AreTheWorkingDirectoryThenTheProgramsFolder) {
    const auto folders = win::sound::SoundSearchFolders();
    ASSERT_EQ(folders.size(), 2u);
    EXPECT_EQ(folders[0], fs::current_path());
    // The program may have been started by a relative path, so the two are compared as files, not
    // as text.
    EXPECT_TRUE(fs::equivalent(folders[1] / fs::path(program_invocation_name).filename(),
                               fs::path(program_invocation_name)));
}

}  // namespace
