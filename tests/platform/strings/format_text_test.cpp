/*
 * Checks the text, the returned count and the memory limits of wnsprintfA and wsprintfA. Most
 * bounded calls go through a small class that formats into a guarded buffer and keeps the results
 * for the test to compare. The unbounded form is given a buffer larger than its own limit, so that
 * an overrun would show inside it.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "win/kernel.h"

namespace {

using namespace win;

// Formats into a buffer with guard bytes behind its room, and checks that none was touched.
class Formatted {
  public:
    // room must not be negative here, as it is cast to an unsigned size; the test of a negative
    // room calls wnsprintfA directly.
    template <typename... Arguments>
    explicit Formatted(int room, LPCSTR format, Arguments... arguments)
        : buffer(static_cast<std::size_t>(room) + kGuard, '#') {
        count = wnsprintfA(buffer.data(), room, format, arguments...);
        // The search starts at index room, the first guard byte, so the unused part of the room
        // isn't examined.
        guardKept =
            buffer.find_first_not_of('#', static_cast<std::size_t>(room)) == std::string::npos;
    }

    std::string Text() const { return std::string(buffer.c_str()); }

    static constexpr std::size_t kGuard = 8;
    std::string buffer;
    int count = 0;
    bool guardKept = false;
};

struct FormatCase {
    const char* format;
    int value;
    const char* expected;
};

TEST(FormatText, FormatsIntegersAsThePlatformDoes) {
    // Each row passes one value, even where the format takes none. A precision switches off zero
    // padding, so %06.3d of 7 gives three spaces and 007. In %#06x the width counts the prefix: 26
    // becomes 0x001a. Zero gets no prefix, the unknown %f leaves its letter, and a lone %
    // vanishes.
    const FormatCase cases[] = {
        {"%d", 0, "0"},           {"%d", -42, "-42"},
        {"%i", 1995, "1995"},     {"%ld", INT_MIN, "-2147483648"},
        {"%u", -1, "4294967295"}, {"%lu", 7, "7"},
        {"%x", 255, "ff"},        {"%X", 255, "FF"},
        {"%lx", 0xABCD, "abcd"},  {"%#x", 255, "0xff"},
        {"%#X", 255, "0XFF"},     {"%#x", 0, "0"},
        {"%5d", 42, "   42"},     {"%-5d|", 42, "42   |"},
        {"%05d", -42, "-0042"},   {"%-05d|", 42, "42   |"},
        {"%.3d", 7, "007"},       {"%6.3d", -7, "  -007"},
        {"%06.3d", 7, "   007"},  {"%#06x", 26, "0x001a"},
        {"%c", 'A', "A"},         {"%3c|", 'A', "  A|"},
        {"%-3c|", 'A', "A  |"},   {"100%%", 0, "100%"},
        {"%f", 0, "f"},           {"%", 0, ""},
    };
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(c.format);
        const Formatted out(64, c.format, c.value);
        EXPECT_EQ(out.Text(), c.expected);
        // The count leaves out the terminating zero.
        EXPECT_EQ(out.count, static_cast<int>(std::string(c.expected).size()));
    }
}

TEST(FormatText, FormatsTextsWithWidthAndPrecision) {
    const char unterminated[3] = {'a', 'b', 'c'};
    EXPECT_EQ(Formatted(64, "[%s]", "Quorvel").Text(), "[Quorvel]");
    EXPECT_EQ(Formatted(64, "[%10s]", "Quorvel").Text(), "[   Quorvel]");
    EXPECT_EQ(Formatted(64, "[%-10s]", "Quorvel").Text(), "[Quorvel   ]");
    EXPECT_EQ(Formatted(64, "[%.3s]", "Quorvel").Text(), "[Quo]");
    EXPECT_EQ(Formatted(64, "[%5.2s]", "Quorvel").Text(), "[   Qu]");
    // The precision must also bound the reading: the array has no terminating zero, so looking for
    // one would run past its end.
    EXPECT_EQ(Formatted(64, "[%.3s]", unterminated).Text(), "[abc]");
    EXPECT_EQ(Formatted(64, "[%s]", static_cast<const char*>(nullptr)).Text(), "[(null)]");
    EXPECT_EQ(Formatted(64, "%02d:%02d:%02d", 17, 4, 9).Text(), "17:04:09");
    EXPECT_EQ(Formatted(64, "%s %s.%s.%s", "Mon", "05", "Oct", "1995").Text(), "Mon 05.Oct.1995");
    EXPECT_EQ(Formatted(64, ">> Error Binding Socket, errno = %d <<", 10048).Text(),
              ">> Error Binding Socket, errno = 10048 <<");
    EXPECT_EQ(Formatted(64, "\xB5%s", "A").Text(),
              "\xB5"
              "A");  // bytes above 0x7F pass through
}

TEST(FormatText, NeverWritesPastTheRoomGiven) {
    // The full text, abcdef-12, has 9 characters. A room of 6 keeps 5 and the terminating zero,
    // and the count is what was written, not the full length as with snprintf.
    const Formatted cut(6, "%s-%d", "abcdef", 12);
    EXPECT_EQ(cut.Text(), "abcde");
    EXPECT_EQ(cut.count, 5);
    EXPECT_TRUE(cut.guardKept);

    // The width is far beyond the room, so padding has to respect the limit just as copied text
    // does.
    const Formatted padded(4, "%100000d", 1);
    EXPECT_EQ(padded.Text(), "   ");
    EXPECT_TRUE(padded.guardKept);

    const Formatted one(1, "%s", "abc");
    EXPECT_EQ(one.Text(), "");
    EXPECT_EQ(one.count, 0);
    EXPECT_TRUE(one.guardKept);

    const Formatted none(0, "%s", "abc");
    // With no room not even the terminating zero may be written.
    EXPECT_EQ(none.buffer, std::string(Formatted::kGuard, '#'));
    EXPECT_EQ(none.count, 0);
    EXPECT_EQ(wnsprintfA(nullptr, 10, "%d", 1), 0);
    std::string untouched = "##";
    EXPECT_EQ(wnsprintfA(untouched.data(), -5, "%d", 1), 0);
    EXPECT_EQ(untouched, "##");
}

TEST(FormatText, TheUnboundedFormsStopAt1024Bytes) {
    std::string buffer(1100, '#');
    const std::string longText(2000, 'x');
    // The limit of 1024 bytes includes the terminating zero, which leaves 1023 characters.
    // Everything from index 1024 on must still be filler.
    EXPECT_EQ(wsprintfA(buffer.data(), "%s", longText.c_str()), 1023);
    EXPECT_EQ(std::string(buffer.c_str()), longText.substr(0, 1023));
    EXPECT_EQ(buffer.find_first_not_of('#', 1024), std::string::npos);
    EXPECT_EQ(wsprintfA(buffer.data(), "%s is %u", "port", 43981u), 13);
    EXPECT_STREQ(buffer.c_str(), "port is 43981");
}

}  // namespace
