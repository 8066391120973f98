/*
 * Checks how a datagram's text becomes station state, panel texts, log entries and bells, and how
 * its lines and words are cut apart. The fixture feeds whole texts to one parser that shares its
 * state, panel and log with the tests, so what one Parse leaves behind decides what the next one
 * shows or logs. The first character picks the kind: A for a status page, T for a status text, D
 * for a data datagram. The tests without the fixture drive the line and word readers and the
 * number conversion on their own.
 */
#include "datagram/datagram_parser.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "datagram/datagram_words.h"
#include "display/headless_display.h"
#include "log_title.h"
#include "recorded_panel.h"
#include "sample_datagrams.h"
#include "temp_folder.h"

namespace quorvel {
namespace {

using testing::DataDatagram;
using testing::Datagram;
using testing::ReadFileBytes;
using testing::RecordedPanel;
using testing::StatusPage;
using testing::StatusText;
using testing::TempFolder;

const std::string kTitle = testing::LogTitle();

class DatagramParserTest : public ::testing::Test {
  protected:
    DatagramParserTest() : log(folder.File("Quorvel.Txt")), parser(state, panel, log) {
        state.Reset();
        log.CreateLog();
        // The headless display is shared by the tests of the process, so bells left by an earlier
        // one are dropped before any are counted.
        win::display::Headless().ForgetBells();
    }

    void Parse(const std::string& text) { parser.ParseDatagram(text.c_str()); }
    std::string Entries() const { return ReadFileBytes(log.Path()).substr(kTitle.size()); }
    std::size_t Alerts() const { return win::display::Headless().Bells().size(); }

    // The order matters: members are built as declared, and log needs the folder's path while
    // parser needs state, panel and log.
    TempFolder folder;
    StationState state;
    RecordedPanel panel;
    MessageLog log;
    DatagramParser parser;
};

TEST_F(DatagramParserTest, StatusPageFillsPanelAndCurrentsButLeavesPowerAndLog) {
    Parse(StatusPage());

    EXPECT_STREQ(state.dateText, "Fri 22.Sept.1995");
    EXPECT_STREQ(state.timeText, "17:40:52");
    // In channel order, which is Inj1, Inj2, IP2, targets, NA and differs from the order of the
    // panel checks below.
    const std::int32_t expected[kBeamChannelCount] = {100, 1500, 98, 1450, 20};
    for (int channel = 0; channel < kBeamChannelCount; ++channel) {
        EXPECT_EQ(state.beamCurrent[channel], expected[channel]) << "channel " << channel;
    }
    EXPECT_EQ(panel.Text(kPanelOutsideTemperature), "-3");
    EXPECT_EQ(panel.Text(kPanelTotalPower), "11.9");
    EXPECT_EQ(panel.Text(kPanelInj1Current), "100");
    EXPECT_EQ(panel.Text(kPanelIP2Current), "98");
    EXPECT_EQ(panel.Text(kPanelNACurrent), "20");
    EXPECT_EQ(panel.Text(kPanelInj2Current), "1500");
    EXPECT_EQ(panel.Text(kPanelTargetsCurrent), "1450");
    EXPECT_EQ(panel.Text(StatusLineField(1)), "Injektor 1 : beam on");
    EXPECT_EQ(panel.Text(StatusLineField(2)), "");
    EXPECT_EQ(panel.Text(StatusLineField(5)), "Ring : stored");
    EXPECT_EQ(panel.Text(StatusLineField(7)), "Shift leader: B. Meier");

    EXPECT_EQ(Entries(), "");
    EXPECT_EQ(Alerts(), 0u);
    for (const auto& line : state.lastMessage) {
        EXPECT_STREQ(line, "");
    }
}

// Here the header stays in the date. A status text that starts with the same word loses its first
// four characters.
TEST_F(DatagramParserTest, StatusPageKeepsItsFirstWordWholeInTheDate) {
    Parse(StatusPage("5", "T123Mon 25.Oct.1995 12:00:00"));
    EXPECT_STREQ(state.dateText, "T123Mon 25.Oct.1995");
}

// The unit is the degree byte and C. The literals are split after \xB0 because C is a hex digit
// and would be read as part of the escape. A data datagram shows the same word uncut.
TEST_F(DatagramParserTest, TemperatureUnitIsStrippedOnlyFromStatusPages) {
    struct Case {
        std::string word;
        std::string shown;
    };
    // The last two rows are too short for a whole unit: they lose what they have of it.
    const Case cases[] = {{"-3\xB0"
                           "C",
                           "-3"},
                          {"12", "12"},
                          {"21.5\xB0"
                           "C",
                           "21.5"},
                          {"\xB0"
                           "C",
                           ""},
                          {"C", ""}};
    for (const Case& c : cases) {
        Parse(StatusPage(c.word));
        EXPECT_EQ(panel.Text(kPanelOutsideTemperature), c.shown) << c.word;
    }
    Parse(DataDatagram());
    EXPECT_EQ(panel.Text(kPanelOutsideTemperature),
              "-3\xB0"
              "C");
}

TEST_F(DatagramParserTest, StatusPageWithoutTemperatureWordShowsEmptyField) {
    Parse(Datagram({{0, "A"}, {5, "Outside temperature:"}}, 6));
    EXPECT_EQ(panel.Text(kPanelOutsideTemperature), "");
}

TEST_F(DatagramParserTest, DataDatagramStoresFourthWordsInTheirChannels) {
    Parse(DataDatagram("1480.7"));

    EXPECT_STREQ(state.dateText, "Tue 26.Oct.1995");
    EXPECT_STREQ(state.timeText, "08:15:30");
    const std::int32_t expected[kBeamChannelCount] = {101, 1480, 97, 1420, 19};
    for (int channel = 0; channel < kBeamChannelCount; ++channel) {
        EXPECT_EQ(state.beamCurrent[channel], expected[channel]) << "channel " << channel;
    }
    EXPECT_EQ(panel.Text(kPanelInj2Current), "1480.7");
    EXPECT_EQ(panel.Text(kPanelTargetsCurrent), "1420");
    EXPECT_EQ(panel.Text(kPanelTotalPower), "12.4");
    EXPECT_EQ(Entries(), "");
}

TEST_F(DatagramParserTest, ValueWordThatIsNoNumberIsShownButKeepsTheStoredCurrent) {
    Parse(DataDatagram("1480"));
    Parse(DataDatagram("n/a"));
    EXPECT_EQ(state.beamCurrent[kInj2], 1480);
    EXPECT_EQ(panel.Text(kPanelInj2Current), "n/a");
}

TEST_F(DatagramParserTest, DataDatagramLeavesStatusLinesAlone) {
    const std::string line1 = panel.Text(StatusLineField(1));
    Parse(DataDatagram());
    EXPECT_EQ(panel.Text(StatusLineField(1)), line1);
}

// The last status line is logged apart from the lines above it, which form one group. A change in
// one line of the group logs the whole group without its empty lines, and a change in the last
// line logs that line alone. Each entry has its own date line and rings once, so the first text
// gives two bells and the two later changes one each, four in all.
TEST_F(DatagramParserTest, StatusTextLogsOnlyWhatChanged) {
    const std::string group =
        "Mon 25.Oct.1995  12:00:00\r\nInjektor 1 : beam on\r\nInjektor 2 : tuning\r\n"
        "Ring : stored\r\n\r\n";
    const std::string line = "Mon 25.Oct.1995  12:00:00\r\noperator call\r\n\r\n";

    Parse(StatusText());
    EXPECT_EQ(Entries(), group + line);
    EXPECT_EQ(Alerts(), 2u);

    Parse(StatusText());
    EXPECT_EQ(Entries(), group + line) << "an unchanged datagram logs nothing";

    Parse(StatusText("Injektor 2 : tuning", "shift change"));
    const std::string onlyLine = "Mon 25.Oct.1995  12:00:00\r\nshift change\r\n\r\n";
    EXPECT_EQ(Entries(), group + line + onlyLine);

    Parse(StatusText("Injektor 2 : off", "shift change"));
    const std::string wholeGroup =
        "Mon 25.Oct.1995  12:00:00\r\nInjektor 1 : beam on\r\nInjektor 2 : off\r\n"
        "Ring : stored\r\n\r\n";
    EXPECT_EQ(Entries(), group + line + onlyLine + wholeGroup);
    EXPECT_EQ(Alerts(), 4u);

    EXPECT_STREQ(state.lastMessage[2], "Injektor 2 : off");
    EXPECT_EQ(panel.Text(StatusLineField(3)), "Injektor 2 : off");
    EXPECT_EQ(panel.Text(StatusLineField(7)), "shift change");
}

TEST_F(DatagramParserTest, StatusTextLeavesCurrentsAndValuesAlone) {
    Parse(DataDatagram());
    Parse(StatusText());
    EXPECT_EQ(state.beamCurrent[kInj1], 101);
    EXPECT_EQ(panel.Text(kPanelTotalPower), "12.4");
}

// The header is the first four characters of the first word, or the whole word if it is shorter:
// T123Mon leaves Mon, while T123 and T leave nothing. The space that joins the two words of the
// date stays, so those dates begin with a space.
TEST_F(DatagramParserTest, HeaderOfStatusTextAndDataIsDropped) {
    struct Case {
        std::string line0;
        std::string date;
    };
    const Case cases[] = {{"T123Mon 25.Oct.1995 12:00:00", "Mon 25.Oct.1995"},
                          {"TxyzFri 05.Jan.1996 12:00:00", "Fri 05.Jan.1996"},
                          {"T123 25.Oct.1995 12:00:00", " 25.Oct.1995"},
                          {"T 25.Oct.1995 12:00:00", " 25.Oct.1995"}};
    for (const Case& c : cases) {
        Parse(c.line0);
        EXPECT_STREQ(state.dateText, c.date.c_str()) << c.line0;
        EXPECT_STREQ(state.timeText, "12:00:00") << c.line0;
    }
}

TEST_F(DatagramParserTest, TimeFieldIsAlwaysWrittenOtherFieldsOnlyWhenChanged) {
    Parse(DataDatagram());
    panel.ForgetWrites();
    Parse(DataDatagram());
    EXPECT_EQ(panel.Writes(), std::vector<PanelField>{kPanelTime});
}

// The kind depends on the very first character and its case: a leading line feed or a lower-case t
// makes the text unknown, even when a usable header follows. memcmp covers the whole state, so a
// change to a field that the panel does not show is caught too.
TEST_F(DatagramParserTest, OtherDatagramsAreIgnored) {
    const std::string ignored[] = {
        "",    "\nT123Mon 25.Oct.1995 12:00:00", "a full page", "t123Mon 25.Oct.1995 12:00:00", "X",
        "\xC1"};
    Parse(DataDatagram());
    const StationState before = state;
    panel.ForgetWrites();
    for (const std::string& text : ignored) {
        Parse(text);
        EXPECT_TRUE(panel.Writes().empty()) << text;
        EXPECT_EQ(std::memcmp(&before, &state, sizeof state), 0) << text;
    }
    EXPECT_EQ(Entries(), "");
}

TEST_F(DatagramParserTest, CarriageReturnStaysInStatusLinesButNotInWords) {
    Parse("T123Mon 25.Oct.1995 12:00:00\r\nInjektor 1 : on\r\n\n\n\n\n\n\r");
    EXPECT_STREQ(state.timeText, "12:00:00");
    EXPECT_EQ(panel.Text(StatusLineField(1)), "Injektor 1 : on\r");
    EXPECT_EQ(panel.Text(StatusLineField(7)), "\r");
    EXPECT_EQ(Entries(),
              "Mon 25.Oct.1995  12:00:00\r\nInjektor 1 : on\r\r\n\r\n"
              "Mon 25.Oct.1995  12:00:00\r\n\r\r\n\r\n");
}

TEST_F(DatagramParserTest, OverlongLinesAndWordsAreCutToTheirFields) {
    const std::string longLine(200, 'x');
    Parse("T123Mon " + std::string(40, 'd') + " " + std::string(40, 't') + "\n" + longLine +
          "\nsecond line");
    // Other words keep 19 characters, the date 29.
    EXPECT_STREQ(state.dateText, ("Mon " + std::string(19, 'd')).c_str());
    EXPECT_STREQ(state.timeText, std::string(19, 't').c_str());
    // A line keeps 79 characters and the line after it stays in place.
    EXPECT_EQ(panel.Text(StatusLineField(1)), std::string(79, 'x'));
    EXPECT_EQ(panel.Text(StatusLineField(2)), "second line");

    // The value word is cut to 11 digits first, and 12345678901 is still above INT32_MAX, so the
    // stored current stops at the limit instead of wrapping.
    Parse(DataDatagram("123456789012345"));
    EXPECT_EQ(panel.Text(kPanelInj2Current), "12345678901");
    EXPECT_EQ(state.beamCurrent[kInj2], INT32_MAX);
}

// Three cuts in turn: the first word keeps 19 characters, T123 and 15 w, and dropping the header
// leaves the 15. With the space and the 19 d of the second word that makes 35, which the field
// cuts to 29, leaving 13 d.
TEST_F(DatagramParserTest, DateTextIsCutAtItsField) {
    Parse("T123" + std::string(19, 'w') + " " + std::string(19, 'd') + " 12:00:00");
    EXPECT_EQ(std::strlen(state.dateText), 29u);
    EXPECT_EQ(std::string(state.dateText), std::string(15, 'w') + " " + std::string(13, 'd'));
}

// The space after the first word is written even when no second word follows, so the date ends in
// one. The first datagram stored 1480, which the empty word leaves alone although the panel field
// is emptied.
TEST_F(DatagramParserTest, MissingLinesAndWordsGiveEmptyTexts) {
    Parse(DataDatagram());
    Parse("D001Tue");
    EXPECT_STREQ(state.dateText, "Tue ");
    EXPECT_STREQ(state.timeText, "");
    EXPECT_EQ(panel.Text(kPanelInj2Current), "");
    EXPECT_EQ(state.beamCurrent[kInj2], 1480) << "an empty word is no number";
}

TEST(DatagramLines, SplitsAtLineFeedsAndKeepsTwentyFiveLines) {
    std::map<int, std::string> numbered;
    for (int i = 0; i < 26; ++i) {
        numbered[i] = "line " + std::to_string(i);
    }
    const std::string datagram = Datagram(numbered, 26);
    const DatagramLines lines(datagram.c_str());
    EXPECT_STREQ(lines.Line(0), "line 0");
    EXPECT_STREQ(lines.Line(24), "line 24");

    const DatagramLines trailing("T\nlast\n");
    EXPECT_STREQ(trailing.Line(1), "last");
    EXPECT_STREQ(trailing.Line(2), "");
}

// Line feeds at every place of the eight-byte blocks the lines are searched in, lines asked in
// any order: each line reads as the text between its line feeds, cut to 79 characters.
TEST(DatagramLines, EveryLineReadsAsSplitAtItsLineFeedsWhereverTheFeedsFall) {
    for (int seed = 0; seed < 200; ++seed) {
        std::string text = "T";
        std::vector<std::string> expected(kDatagramMaxLines);
        expected[0] = text;
        const int lineCount = 1 + seed % 30;
        for (int line = 1; line < lineCount; ++line) {
            const int length = (seed * 7 + line * 13) % (seed % 3 == 0 ? 90 : 17);
            const std::string content(static_cast<std::size_t>(length),
                                      static_cast<char>('a' + line % 26));
            text += "\n" + content;
            if (line < kDatagramMaxLines) {
                expected[static_cast<std::size_t>(line)] = content.substr(0, kLineSize - 1);
            }
        }
        if (seed % 4 == 1) {
            text += "\n";
        }
        SCOPED_TRACE("seed " + std::to_string(seed));
        const DatagramLines forwards(text.c_str());
        for (int line = 0; line < kDatagramMaxLines; ++line) {
            EXPECT_EQ(std::string(forwards.Line(line)), expected[static_cast<std::size_t>(line)])
                << "line " << line;
        }
        // A fresh object, so that nothing found by the forward pass can help: the first line asked
        // for is the last one. Steps of 1 to 5 leave gaps between the lines asked for.
        const DatagramLines backwards(text.c_str());
        for (int line = kDatagramMaxLines - 1; line >= 0; line -= 1 + seed % 5) {
            EXPECT_EQ(std::string(backwards.Line(line)), expected[static_cast<std::size_t>(line)])
                << "line " << line;
        }
    }
}

// The result is the length before the cut, 100 against the 79 stored, so a caller can step past a
// long line to the next one.
TEST(DatagramLines, ReadLineCountsTheWholeLine) {
    char line[kLineSize];
    EXPECT_EQ(ReadLine("abc\ndef", line), 3u);
    EXPECT_STREQ(line, "abc");
    EXPECT_EQ(ReadLine("\nabc", line), 0u);
    EXPECT_STREQ(line, "");
    EXPECT_EQ(ReadLine("", line), 0u);
    EXPECT_EQ(ReadLine(std::string(100, 'y').c_str(), line), 100u);
    EXPECT_EQ(std::strlen(line), 79u);
}

TEST(DatagramWords, ValueWordsConvertUpToTheFirstOtherCharacter) {
    struct Case {
        const char* word;
        bool converts;
        std::int32_t value;
    };
    const Case cases[] = {
        {"1480", true, 1480},
        {"12.5", true, 12},
        {"1500uA", true, 1500},
        {"-7", true, -7},
        {"+8", true, 8},
        {"007", true, 7},
        {"2147483647", true, INT32_MAX},
        {"99999999999", true, INT32_MAX},
        {"-2147483648", true, INT32_MIN},
        {"-99999999999", true, INT32_MIN},
        {"", false, 0},
        {"-", false, 0},
        {"+x", false, 0},
        {"n/a", false, 0},
        {".5", false, 0},
        {"uA12", false, 0},
    };
    for (const Case& c : cases) {
        // The 42 plays a value stored earlier: a word with no digit at its start, or right after
        // its sign, must leave it untouched. Numbers beyond 32 bits stop at the nearer limit.
        std::int32_t stored = 42;
        EXPECT_EQ(ConvertValueWord(c.word, stored), c.converts) << c.word;
        EXPECT_EQ(stored, c.converts ? c.value : 42) << c.word;
    }
}

TEST(DatagramWords, WordsAreReadInTurnAcrossAnyWhiteSpace) {
    WordReader words(" \tInj1:\v100\f uA\r");
    char word[kValueWordSize];
    words.Read(word);
    EXPECT_STREQ(word, "Inj1:");
    words.Skip();
    words.Read(word);
    EXPECT_STREQ(word, "uA");
    words.Read(word);
    EXPECT_STREQ(word, "") << "past the last word";
    words.Skip(3);
    words.Read(word);
    EXPECT_STREQ(word, "");
}

TEST(DatagramWords, LongWordsKeepTheirFirstCharacters) {
    WordReader words("123456789012345 next");
    char value[kValueWordSize];
    char other[kWordSize];
    words.Read(value);
    words.Read(other);
    EXPECT_STREQ(value, "12345678901");
    EXPECT_STREQ(other, "next") << "the rest of a long word is no word of its own";
}

}  // namespace
}  // namespace quorvel
