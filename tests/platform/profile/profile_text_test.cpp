/*
 * Tests the profile text in memory, without files, together with the two routines that copy
 * results into a caller's buffer. ProfileText is built from the file's bytes, answers lookups and
 * lists, and gives the edited bytes back through Utf8. Callers pass and receive Windows-1252 while
 * the text itself holds UTF-8. Lookups ignore letter case and use the first section of a name, and
 * edits must leave unrelated lines byte for byte as they were.
 */
#include "profile/profile_text.h"

#include <gtest/gtest.h>

#include "profile/profile_buffer.h"
#include "strings/bounded_copy.h"

namespace {

using win::profile::CopyList;
using win::profile::ProfileText;
using win::strings::CopyBounded;

// Gathers the awkward forms in one text: an entry before any section, a repeated section, a header
// without its closing bracket, and a last line without a line break.
const char* const kProfile =
    "; the printers\n"
    "stray=before any section\n"
    "[windows]\n"
    "Device = Laser, PS, LPT1:\n"
    "load=\n"
    ";Device=commented out\n"
    "no equals sign here\n"
    "\n"
    "[Ports]\n"
    "COM1:=\"9600,n,8,1\"\n"
    "  spaced key  =   'quoted value'  \n"
    "half=\"open\n"
    "Unit=\xC2\xB5"
    "A\n"
    "[windows]\n"
    "Device=Second section\n"
    "Extra=1\n"
    "[Empty]\n"
    "[Unclosed\n"
    "k=v";

TEST(ProfileText, FindsValuesWithoutRegardToCaseOrBlanks) {
    const ProfileText text(kProfile);
    struct Case {
        const char* section;
        const char* key;
        std::optional<std::string> value;
    };
    // A matching pair of single or double quotes around a value is removed, but a lone opening
    // quote stays. An empty value is found as an empty string, which differs from a key that is
    // absent. The header without a bracket still opens its section.
    const Case cases[] = {
        {"windows", "Device", "Laser, PS, LPT1:"},
        {"WINDOWS", "device", "Laser, PS, LPT1:"},
        {" windows ", " Device ", "Laser, PS, LPT1:"},
        {"windows", "load", ""},
        {"windows", "Extra", std::nullopt},  // only the first section of a name counts
        {"ports", "com1:", "9600,n,8,1"},
        {"Ports", "spaced key", "quoted value"},
        {"Ports", "half", "\"open"},
        {"Ports", "unit",
         "\xB5"
         "A"},  // UTF-8 in the file, Windows-1252 to the caller
        {"windows", "stray", std::nullopt},
        {"windows", "no equals sign here", std::nullopt},
        {"windows", ";Device", std::nullopt},
        {"Empty", "Device", std::nullopt},
        {"Unclosed", "k", "v"},
        {"missing", "Device", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.section) + "/" + c.key);
        EXPECT_EQ(text.Value(c.section, c.key), c.value);
    }
}

TEST(ProfileText, ListsSectionsAndTheKeysOfTheFirstSectionOfAName) {
    const ProfileText text(kProfile);
    // The repeated section is listed twice here, although its keys are never reached by name.
    EXPECT_EQ(text.Sections(),
              (std::vector<std::string>{"windows", "Ports", "windows", "Empty", "Unclosed"}));
    EXPECT_EQ(text.Keys("WINDOWS"), (std::vector<std::string>{"Device", "load"}));
    EXPECT_EQ(text.Keys("ports"),
              (std::vector<std::string>{"COM1:", "spaced key", "half", "Unit"}));
    EXPECT_TRUE(text.Keys("Empty").empty());
    EXPECT_TRUE(text.Keys("missing").empty());
}

TEST(ProfileText, EditsChangeOnlyTheirLines) {
    // The bytes FF FE cannot be decoded as UTF-8, so they survive only if untouched lines are kept
    // raw. The last line has no line break, and one must be added before anything is appended.
    const std::string before =
        "; keep \xFF\xFE bytes that are no UTF-8\n"
        "[windows]\n"
        "Device = Laser, PS, LPT1:\n"
        "; trailing comment\n"
        "\n"
        "[other]\n"
        "a=1";
    struct Case {
        const char* label;
        // A plain function pointer is enough because the lambdas below capture nothing. A null
        // after means that the text must not change.
        void (*edit)(ProfileText&);
        const char* after;
    };
    // Replacing keeps the file's own spelling of the key and the blanks around '='. A new key goes
    // after the section's last entry, ahead of trailing comments and blank lines, whereas deleting
    // a section takes those lines along.
    const Case cases[] = {
        {"replace a value", [](ProfileText& t) { t.Set("WINDOWS", "device", "Pdf,PDF,out.pdf"); },
         "; keep \xFF\xFE bytes that are no UTF-8\n[windows]\nDevice = Pdf,PDF,out.pdf\n"
         "; trailing comment\n\n[other]\na=1"},
        {"add a key after the section's last",
         [](ProfileText& t) { t.Set("windows", "load", "x"); },
         "; keep \xFF\xFE bytes that are no UTF-8\n[windows]\nDevice = Laser, PS, LPT1:\nload=x\n"
         "; trailing comment\n\n[other]\na=1"},
        {"add to a section ending the file", [](ProfileText& t) { t.Set("other", "b", "2"); },
         "; keep \xFF\xFE bytes that are no UTF-8\n[windows]\nDevice = Laser, PS, LPT1:\n"
         "; trailing comment\n\n[other]\na=1\nb=2\n"},
        {"add a section",
         [](ProfileText& t) {
             // The blanks around both names are trimmed before they are written, and the byte B5
             // becomes C2 B5.
             t.Set(" new ", " unit ",
                   "\xB5"
                   "A");
         },
         "; keep \xFF\xFE bytes that are no UTF-8\n[windows]\nDevice = Laser, PS, LPT1:\n"
         "; trailing comment\n\n[other]\na=1\n[new]\nunit=\xC2\xB5"
         "A\n"},
        {"delete a key", [](ProfileText& t) { EXPECT_TRUE(t.DeleteKey("windows", "DEVICE")); },
         "; keep \xFF\xFE bytes that are no UTF-8\n[windows]\n"
         "; trailing comment\n\n[other]\na=1"},
        {"delete a section", [](ProfileText& t) { EXPECT_TRUE(t.DeleteSection("Windows")); },
         "; keep \xFF\xFE bytes that are no UTF-8\n[other]\na=1"},
        {"delete what is not there",
         [](ProfileText& t) {
             EXPECT_FALSE(t.DeleteKey("windows", "load"));
             EXPECT_FALSE(t.DeleteKey("nowhere", "a"));
             EXPECT_FALSE(t.DeleteSection("nowhere"));
         },
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ProfileText text(before);
        c.edit(text);
        EXPECT_EQ(text.Utf8(), c.after != nullptr ? c.after : before);
    }
}

TEST(ProfileText, DeletingRemovesEveryCopyAndNewLinesFollowTheFilesLineBreaks) {
    ProfileText duplicated("[s]\r\nk=1\r\nk=2\r\n[t]\r\n[S]\r\nk=3\r\n");
    // Removes k=1 and k=2 but not k=3, which is in the second section of that name. DeleteSection
    // further down removes both sections.
    EXPECT_TRUE(duplicated.DeleteKey("s", "K"));
    EXPECT_EQ(duplicated.Utf8(), "[s]\r\n[t]\r\n[S]\r\n");
    // With no entry left in the section, the new key goes directly below the header. Its line ends
    // in CR LF like the rest of the text.
    duplicated.Set("s", "new", "v");
    duplicated.Set("u", "w", "x");
    EXPECT_EQ(duplicated.Utf8(), "[s]\r\nnew=v\r\n[t]\r\n[S]\r\n[u]\r\nw=x\r\n");
    EXPECT_TRUE(duplicated.DeleteSection("S"));
    EXPECT_EQ(duplicated.Utf8(), "[t]\r\n[u]\r\nw=x\r\n");

    ProfileText empty("");
    // Without an existing line break to follow, LF is used.
    empty.Set("windows", "Device", "Laser,PS,LPT1:");
    EXPECT_EQ(empty.Utf8(), "[windows]\nDevice=Laser,PS,LPT1:\n");
}

TEST(ProfileBuffer, CutsTextsAndListsTheWayThePlatformDoes) {
    struct Case {
        std::size_t size;
        std::size_t result;
        std::string bytes;
    };
    const std::vector<std::string> names{"Device", "load"};
    // Both names need 12 characters plus the closing NUL, so 13 is the smallest size that fits.
    // Below that the list is cut to size - 2 characters and two NULs follow: 12 leaves 10, which
    // cuts "load" to "loa". Size 1 has room for a single NUL.
    const Case lists[] = {
        {20, 12, std::string("Device\0load\0\0", 13)},
        {13, 12, std::string("Device\0load\0\0", 13)},
        {12, 10, std::string("Device\0loa\0\0", 12)},
        {9, 7, std::string("Device\0\0\0", 9)},
        {8, 6, std::string("Device\0\0", 8)},
        {5, 3, std::string("Dev\0\0", 5)},
        {2, 0, std::string("\0\0", 2)},
        {1, 0, std::string("\0", 1)},
    };
    for (const Case& c : lists) {
        SCOPED_TRACE(c.size);
        std::string buffer(c.size + 4, '#');
        EXPECT_EQ(CopyList(names, buffer.data(), c.size), c.result);
        // The four bytes beyond the given size, and unused bytes within it, must still be '#'.
        EXPECT_EQ(buffer, c.bytes + std::string(buffer.size() - c.bytes.size(), '#'));
    }
    std::string buffer(8, '#');
    // An empty list still writes two NULs, so a caller walking it finds the end at once.
    EXPECT_EQ(CopyList({}, buffer.data(), 4), 0u);
    EXPECT_EQ(buffer, std::string("\0\0##", 4) + "####");
    // A single text needs only one NUL, so size 5 keeps four characters.
    EXPECT_EQ(CopyBounded("Laser, PS", buffer.data(), 5), 4u);
    EXPECT_EQ(buffer, std::string("Lase\0", 5) + "###");
    EXPECT_EQ(CopyBounded("abc", buffer.data(), 0), 0u);
}

}  // namespace
