/*
 * Drives a message log in a fresh temporary folder and compares the bytes of its file with the
 * exact text expected. Each entry goes through the log's public calls, then the file is read back
 * from its path and the headless display is asked which bells rang. The bells outlive a test, so
 * the fixture clears them before each one. Two scoped guards, one taking away root's rights and
 * one capping file size, make writes fail on purpose and restore the process when their block
 * ends.
 */
#include "log/message_log.h"

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <fstream>

#include <gtest/gtest.h>

#include <string>

#include "display/headless_display.h"
#include "station/fixed_text.h"
#include "temp_folder.h"
#include "win/user.h"

namespace quorvel {
namespace {

using testing::ReadFileBytes;
using testing::TempFolder;

// Ends with an empty line, so the first entry starts directly after it and expected contents are
// plain concatenations.
const std::string kTitle = "Quorvel Messages:\r\n============================\r\n\r\n";

// Root writes to any file whatever its mode; the test takes the rights of a plain user while it
// checks a write-protected log.
class PlainUserRights {
  public:
    // Only the effective user changes. The real one stays root, which is what lets the destructor
    // switch back. For a test run by a plain user both do nothing.
    PlainUserRights() : wasRoot(geteuid() == 0) {
        if (wasRoot) {
            EXPECT_EQ(seteuid(65534), 0);
        }
    }
    ~PlainUserRights() {
        if (wasRoot) {
            EXPECT_EQ(seteuid(0), 0);
        }
    }

  private:
    bool wasRoot;
};

// Files of this process can grow only to a few bytes past their present size while it lives, as
// on a disk about to fill: the write that crosses the limit is cut short, the next one fails.
class FileSizeLimit {
  public:
    // SIGXFSZ would end the process by default; ignored, it turns into a failed write. It is
    // therefore ignored before the limit drops, and the destructor lifts the limit before it
    // restores the handler. Only the soft limit changes, so raising it again needs no privilege.
    explicit FileSizeLimit(rlim_t bytes) {
        EXPECT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
        previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved;
        limit.rlim_cur = bytes;
        EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    }
    ~FileSizeLimit() {
        EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &saved), 0);
        std::signal(SIGXFSZ, previousHandler);
    }

  private:
    rlimit saved{};
    void (*previousHandler)(int) = nullptr;
};

class MessageLogTest : public ::testing::Test {
  protected:
    MessageLogTest() : log(folder.File("Quorvel.Txt")) { win::display::Headless().ForgetBells(); }

    std::string Contents() const { return ReadFileBytes(log.Path()); }
    std::size_t Beeps() const { return win::display::Headless().Bells().size(); }

    // Pass one text for each of the kGroupLineCount rows: fewer leave rows uninitialised, more run
    // past the array.
    static void Fill(char (&lines)[kGroupLineCount][kLineSize],
                     std::initializer_list<const char*> texts) {
        int i = 0;
        for (const char* text : texts) {
            CopyText(lines[i++], text);
        }
    }

    // Declared before the log, whose path is built from it.
    TempFolder folder;
    MessageLog log;
};

// The second CreateLog must empty the file, not append a second title. An entry is date, two
// spaces, time, then its line and an empty line, each ended by CR LF.
TEST_F(MessageLogTest, CreatingTheLogWritesTheTitleAndDropsAnEarlierRun) {
    log.CreateLog();
    log.WriteLineEntry("Mon 25.Oct.1995", "12:00:00", "first run");
    log.CreateLog();
    EXPECT_EQ(Contents(), kTitle);
    log.WriteLineEntry("Mon 25.Oct.1995", "12:00:01", "second run");
    EXPECT_EQ(Contents(), kTitle + "Mon 25.Oct.1995  12:00:01\r\nsecond run\r\n\r\n");
}

// The row of six spaces vanishes, while the trailing spaces of "Injektor 1 : on  " are kept:
// blankness decides about whole rows, and nothing is trimmed.
TEST_F(MessageLogTest, GroupEntryLeavesOutBlankLines) {
    log.CreateLog();
    char lines[kGroupLineCount][kLineSize];
    Fill(lines, {"Injektor 1 : on  ", "      ", "Injektor 2 : off", "", "", ""});
    log.WriteGroupEntry("Mon 25.Oct.1995", "12:00:00", lines);
    EXPECT_EQ(Contents(), kTitle +
                              "Mon 25.Oct.1995  12:00:00\r\nInjektor 1 : on  \r\n"
                              "Injektor 2 : off\r\n\r\n");
}

// With date and time empty, the two spaces between them are all that is left of the first line.
TEST_F(MessageLogTest, GroupEntryOfBlankLinesIsJustItsTime) {
    char lines[kGroupLineCount][kLineSize];
    Fill(lines, {"", " ", "", "", "", ""});
    log.WriteGroupEntry("", "", lines);
    EXPECT_EQ(Contents(), "  \r\n\r\n") << "an entry creates a missing log, without a title";
}

TEST_F(MessageLogTest, LineEntriesWriteTheLineAsReceived) {
    struct Case {
        const char* line;
        const char* written;
    };
    const Case cases[] = {{"", "(empty)"},
                          {"    ", "(empty)"},
                          {"\t", "\t"},
                          {"Not connected to Varex.", "Not connected to Varex."},
                          {"ends in a return\r", "ends in a return\r"}};
    // CreateLog starts every case on an empty log, so Contents holds the title and this one entry.
    for (const Case& c : cases) {
        log.CreateLog();
        log.WriteLineEntry("Mon 25.Oct.1995", "12:00:00", c.line);
        EXPECT_EQ(Contents(), kTitle + "Mon 25.Oct.1995  12:00:00\r\n" + c.written + "\r\n\r\n")
            << c.line;
    }
}

// A test by isspace would not do, since it counts tab and carriage return as blank.
TEST(MessageLogBlank, OnlySpacesAreBlank) {
    EXPECT_TRUE(MessageLog::IsBlank(""));
    EXPECT_TRUE(MessageLog::IsBlank("   "));
    EXPECT_FALSE(MessageLog::IsBlank("\t"));
    EXPECT_FALSE(MessageLog::IsBlank("  x  "));
    EXPECT_FALSE(MessageLog::IsBlank("\r"));
    EXPECT_FALSE(MessageLog::IsBlank("\xA0"));
}

// Exactly two bells for one group and one line entry also show that CreateLog itself rings none.
TEST_F(MessageLogTest, EachEntryIsFollowedByTheAlertOrTheBeepWithoutTheWave) {
    // There is no wave file in the working folder nor beside the test: every alert is the beep.
    log.CreateLog();
    char lines[kGroupLineCount][kLineSize];
    Fill(lines, {"a", "", "", "", "", ""});
    log.WriteGroupEntry("d", "t", lines);
    log.WriteLineEntry("d", "t", "b");
    EXPECT_EQ(win::display::Headless().Bells(), (std::vector<win::UINT>{win::MB_OK, win::MB_OK}));
}

TEST_F(MessageLogTest, LogInAMissingFolderIsSkippedSilently) {
    MessageLog nowhere(folder.File("missing/Quorvel.Txt"));
    nowhere.CreateLog();
    nowhere.WriteLineEntry("d", "t", "lost");
    EXPECT_EQ(ReadFileBytes(nowhere.Path()), "");
    EXPECT_EQ(Beeps(), 0u) << "a dropped entry sounds no alert";
}

TEST_F(MessageLogTest, WriteProtectedLogDropsEntriesWithoutAlert) {
    log.CreateLog();
    // Opens the folder to other users, so that the log's own mode is what refuses the write once
    // root's rights are gone.
    ASSERT_EQ(chmod(folder.Path().c_str(), 0755), 0);
    ASSERT_EQ(chmod(log.Path().c_str(), 0444), 0);
    {
        const PlainUserRights plainUser;
        char lines[kGroupLineCount][kLineSize];
        Fill(lines, {"a", "", "", "", "", ""});
        log.WriteGroupEntry("d", "t", lines);
        log.WriteLineEntry("d", "t", "b");
        log.CreateLog();
    }
    EXPECT_EQ(Contents(), kTitle);
    EXPECT_EQ(Beeps(), 0u);
}

// A folder at the log's path cannot be opened for writing, so neither call may ring.
TEST_F(MessageLogTest, LogThatIsAFolderDropsEntries) {
    ASSERT_EQ(mkdir(log.Path().c_str(), 0755), 0);
    log.CreateLog();
    log.WriteLineEntry("d", "t", "b");
    EXPECT_EQ(Beeps(), 0u);
}

TEST_F(MessageLogTest, AnEntryThatDoesNotFitIsTakenBackWholeAndTheNextOneFollowsOnceThereIsRoom) {
    log.CreateLog();
    log.WriteLineEntry("d", "t", "before");
    const std::string before = Contents();
    // The entry "before" has rung already; forgetting it lets the count of 0 below speak for the
    // dropped entries alone.
    win::display::Headless().ForgetBells();
    {
        // Room for a part of the next entry only.
        const FileSizeLimit nearlyFull(before.size() + 5);
        log.WriteLineEntry("d", "t", "a line that cannot fit");
        char lines[kGroupLineCount][kLineSize];
        Fill(lines, {"a group", "", "", "", "", ""});
        log.WriteGroupEntry("d", "t", lines);
    }
    EXPECT_EQ(Contents(), before) << "nothing torn is left";
    EXPECT_EQ(Beeps(), 0u) << "a dropped entry sounds no alert";
    log.WriteLineEntry("d", "t", "after");
    EXPECT_EQ(Contents(), before + "d  t\r\nafter\r\n\r\n");
}

// An entry has to reach the file that stands at the path now. Through a handle kept open since
// CreateLog, "one" would go to the unlinked file and "two" to the replaced one. The recreated log
// gets no title, and the text of the renamed file stays in front.
TEST_F(MessageLogTest, ALogDeletedOrReplacedWhileRunningTakesTheNextEntries) {
    log.CreateLog();
    ASSERT_EQ(unlink(log.Path().c_str()), 0);
    log.WriteLineEntry("d", "t", "one");
    EXPECT_EQ(Contents(), "d  t\r\none\r\n\r\n");
    std::ofstream(folder.File("other.txt"), std::ios::binary) << "kept\r\n";
    ASSERT_EQ(rename(folder.File("other.txt").c_str(), log.Path().c_str()), 0);
    log.WriteLineEntry("d", "t", "two");
    EXPECT_EQ(Contents(), "kept\r\nd  t\r\ntwo\r\n\r\n");
}

}  // namespace
}  // namespace quorvel
