/*
 * Runs WinExec for real against fake programs and checks what they received. A recorder script in
 * the PATH folder writes down its name, arguments and session, and the test reads these back once
 * the record file appears. The fixture changes the working directory and PATH of the whole test
 * process and restores both afterwards. Failure cases check the returned code and that no child
 * process is left behind.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "program_fixture.h"
#include "win/kernel.h"

namespace {

namespace fs = std::filesystem;
using namespace win;
using quorvel::testing::ReadFileBytes;
using quorvel::testing::TempFolder;
using quorvel::testing::WriteRecorder;

constexpr UINT kShow = 5;

// The test runs in a working directory of its own with PATH set to a folder of fake programs.
class WinExecCall : public ::testing::Test {
  protected:
    WinExecCall() {
        EXPECT_EQ(chdir(working.Path().c_str()), 0);
        const char* path = getenv("PATH");
        savedPath = path != nullptr ? path : "";
        setenv("PATH", programs.Path().c_str(), 1);
    }
    // This body runs before the members are destroyed, so the process has left the working folder
    // by the time that folder's destructor runs.
    ~WinExecCall() override {
        setenv("PATH", savedPath.c_str(), 1);
        EXPECT_EQ(chdir(original.c_str()), 0);
    }

    // What the recorder wrote, once it has: its name, its arguments, its session.
    std::string Recorded() const {
        // WinExec does not wait for the program to finish, so the record is polled for, up to 1000
        // times 10 ms, or about ten seconds.
        for (int i = 0; i < 1000 && !fs::exists(record); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return ReadFileBytes(record);
    }

    // Call Recorded first: the script writes the session file before it moves the record into
    // place.
    std::string RecordedSession() const { return ReadFileBytes(record.string() + ".session"); }

    // Initialized before the constructor body calls chdir, so it holds the directory to return to.
    fs::path original = fs::current_path();
    TempFolder working;
    TempFolder programs;
    fs::path record = programs.Path() / "record";
    std::string savedPath;
};

TEST_F(WinExecCall, StartsExactlyOneProgramWithShellCharactersAsPlainArguments) {
    WriteRecorder(programs, "recorder", record);
    const UINT result =
        WinExec("RECORDER.EXE a;touch made-by-shell | b $(touch made-too) \"two words\" *", kShow);
    // Results up to 31 are error codes; anything above means the program was started.
    EXPECT_GT(result, 31u);
    EXPECT_EQ(Recorded(),
              "[recorder]\n[a;touch]\n[made-by-shell]\n[|]\n[b]\n[$(touch]\n[made-too)]\n"
              "[two words]\n[*]\n");
    EXPECT_FALSE(fs::exists(working.Path() / "made-by-shell"));
    EXPECT_FALSE(fs::exists(working.Path() / "made-too"));
    // Detached: a session of its own, and no child of ours left to reap.
    EXPECT_NE(RecordedSession(), "");
    EXPECT_NE(RecordedSession(), std::to_string(getsid(0)) + "\n");
    // A result of -1 with ECHILD means there is no child at all, whereas a child still running
    // would give 0.
    EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);
}

TEST_F(WinExecCall, NotepadOpensTheLogInOurEditorWhateverTheLetterCase) {
    WriteRecorder(programs, "quorvel-notepad", record);
    working.Write("Quorvel.Txt", {'x'});
    // The first file exists under another letter case and is passed as its full, correctly spelled
    // path. The second does not exist and is passed as typed.
    EXPECT_GT(WinExec("notepad quorvel.txt new.txt", kShow), 31u);
    EXPECT_EQ(Recorded(), "[quorvel-notepad]\n[" + (working.Path() / "Quorvel.Txt").string() +
                              "]\n[new.txt]\n");
}

TEST_F(WinExecCall, ArgumentsLeaveInUtf8) {
    WriteRecorder(programs, "recorder", record);
    // The literal is split because the hex escape would otherwise take in the A as a further
    // digit.
    EXPECT_GT(WinExec("recorder \xB5"
                      "A",
                      kShow),
              31u);
    EXPECT_EQ(Recorded(),
              "[recorder]\n[\xC2\xB5"
              "A]\n");
}

TEST_F(WinExecCall, FailsWithThePlatformsCodes) {
    // Has the execute permission and the ELF signature but ends after six bytes, so it is found
    // and then cannot be loaded.
    const auto notAProgram = programs.Write("garbage", {'\x7f', 'E', 'L', 'F', 0, 1});
    fs::permissions(notAProgram, fs::perms::owner_all);
    programs.Write("notexec", {'x'});
    struct Case {
        const char* line;
        UINT expected;
    };
    const Case cases[] = {
        {"no-such-program arg", ERROR_FILE_NOT_FOUND},
        {"nowhere\\prog.exe", ERROR_PATH_NOT_FOUND},
        {"notexec", ERROR_ACCESS_DENIED},
        {"garbage", ERROR_BAD_FORMAT},
        {"", ERROR_FILE_NOT_FOUND},
        {"   ", ERROR_FILE_NOT_FOUND},
        {"notepad quorvel.txt", ERROR_FILE_NOT_FOUND},  // no editor on this PATH
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(WinExec(c.line, kShow), c.expected);
    }
    EXPECT_EQ(WinExec(nullptr, kShow), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
}

}  // namespace
