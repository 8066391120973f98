/*
 * Checks which file ResolveProgram picks for a name, and which error it gives when nothing fits.
 * The fixture builds a search out of four temporary folders, so nothing installed on the machine
 * can influence a result. Tests drop fake files into those folders and resolve again, with earlier
 * files left in place, so later expectations depend on what was created before. The last test
 * checks how the real search is read from the environment.
 */
#include "process/program_resolver.h"

#include <gtest/gtest.h>

#include "program_fixture.h"

namespace {

namespace fs = std::filesystem;
using namespace win;
using quorvel::testing::TempFolder;
using win::process::ProgramSearch;
using win::process::ResolveProgram;

class ProgramResolver : public ::testing::Test {
  protected:
    // The content is only a stub because these files are never started. What matters is the mode,
    // which decides between a match and ERROR_ACCESS_DENIED.
    fs::path Program(const TempFolder& folder, const std::string& name, unsigned mode = 0755) {
        const auto file = folder.Write(name, {'#', '!'});
        fs::permissions(file, static_cast<fs::perms>(mode));
        return file;
    }

    process::Resolution Resolve(std::string_view name) const {
        return ResolveProgram(name, search);
    }

    TempFolder beside;
    TempFolder firstPath;
    TempFolder secondPath;
    TempFolder working;
    // Must stay declared after the four folders, since its initializer reads their paths.
    ProgramSearch search{beside.Path(), {firstPath.Path(), secondPath.Path()}, working.Path()};
};

TEST_F(ProgramResolver, NotepadIsOurEditorThenTheDesktopsThenAGraphicalOne) {
    EXPECT_EQ(Resolve("notepad").error, ERROR_FILE_NOT_FOUND);
    // Each step adds a candidate that ranks higher than the ones before.
    const std::pair<const TempFolder*, const char*> steps[] = {
        {&secondPath, "mousepad"},       {&firstPath, "gedit"},
        {&secondPath, "xdg-open"},       {&secondPath, "quorvel-notepad"},
        {&firstPath, "Quorvel-Notepad"}, {&beside, "quorvel-notepad"},
    };
    // The name outranks the folder: xdg-open in the second folder beats gedit in the first. For
    // equal names, the program's own folder beats the path, and the path goes in order.
    for (const auto& [folder, name] : steps) {
        SCOPED_TRACE(name);
        const fs::path expected = Program(*folder, name);
        for (const char* spelling : {"notepad", "NOTEPAD.EXE", "C:\\WINDOWS\\Notepad.exe"}) {
            const auto found = Resolve(spelling);
            ASSERT_TRUE(found.program) << spelling;
            EXPECT_EQ(found.program->file, expected) << spelling;
            EXPECT_TRUE(found.program->argumentsAreFiles);
        }
    }
}

TEST_F(ProgramResolver, BareNamesAreFoundBesideTheProgramThenOnThePath) {
    const auto onPath = Program(secondPath, "tool");
    Program(firstPath, "TOOL", 0644);  // not executable: passed over
    auto found = Resolve("Tool.exe");
    ASSERT_TRUE(found.program);
    EXPECT_EQ(found.program->file, onPath);
    EXPECT_FALSE(found.program->argumentsAreFiles);
    const auto mine = Program(beside, "Tool");
    EXPECT_EQ(Resolve("TOOL").program->file, mine);
    Program(working, "here");  // the working directory is no place for programs
    EXPECT_EQ(Resolve("here").error, ERROR_FILE_NOT_FOUND);
    // Unlike TOOL above, no executable match exists elsewhere, so the file that was passed over
    // turns the error into access denied.
    Program(firstPath, "plain", 0644);
    EXPECT_EQ(Resolve("plain").error, ERROR_ACCESS_DENIED);
}

TEST_F(ProgramResolver, NamesWithAFolderArePathsFromTheWorkingDirectory) {
    const auto file = Program(working, "Bin/Run");
    EXPECT_EQ(Resolve("bin\\run.exe").program->file, file);
    EXPECT_EQ(Resolve((working.Path() / "Bin/Run").string()).program->file, file);
    EXPECT_EQ(Resolve("bin/missing").error, ERROR_FILE_NOT_FOUND);
    // A missing folder is told apart from a missing file in an existing folder, which the line
    // before covers.
    EXPECT_EQ(Resolve("nowhere/run").error, ERROR_PATH_NOT_FOUND);
    Program(working, "Bin/data", 0600);
    EXPECT_EQ(Resolve("bin/data").error, ERROR_ACCESS_DENIED);
    EXPECT_EQ(Resolve("").error, ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(Resolve("bin\\").error, ERROR_FILE_NOT_FOUND);
}

TEST(CurrentProgramSearch, TakesOnlyAbsoluteFoldersOfThePath) {
    const char* old = getenv("PATH");
    const std::string saved = old != nullptr ? old : "";
    // Holds an empty entry in the middle, a relative one and an empty one at the end; all three
    // must be dropped.
    setenv("PATH", "/usr/bin::relative:/bin:", 1);
    const ProgramSearch search = process::CurrentProgramSearch();
    setenv("PATH", saved.c_str(), 1);
    EXPECT_EQ(search.pathFolders, (std::vector<fs::path>{"/usr/bin", "/bin"}));
    EXPECT_EQ(search.workingFolder, fs::current_path());
    ASSERT_TRUE(search.programFolder);
}

}  // namespace
