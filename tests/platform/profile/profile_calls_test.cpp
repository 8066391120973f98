/*
 * Drives the profile calls of the Windows API against a real file in a temporary folder. The
 * fixture points QUORVEL_PROFILE at that file, Profile fills it, Get reads through
 * GetProfileStringA into a guarded buffer, and Content shows the raw bytes after a write. The
 * tests cover cut results, defaults, numbers, damaged or oversized files, and writes that must be
 * refused. A last test leaves the fixture aside and checks how the file's location follows from
 * three environment variables.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>

#include "profile/profile_location.h"
#include "temp_folder.h"
#include "win/kernel.h"

namespace {

namespace fs = std::filesystem;
using namespace win;
using quorvel::testing::ReadFileBytes;
using quorvel::testing::TempFolder;

// Sets an environment variable for one test and puts back what was there.
class ScopedEnvironment {
  public:
    // The old value is copied before Set runs, because setenv may invalidate the pointer that
    // getenv returned. A variable that was not set leaves previous empty, which is different from
    // one set to an empty string.
    ScopedEnvironment(const char* variable, const char* value) : name(variable) {
        if (const char* old = getenv(variable)) {
            previous = old;
        }
        Set(value);
    }
    // Objects for the same variable may be nested: destroyed in reverse order, each puts back the
    // value that the outer one had set.
    ~ScopedEnvironment() { Set(previous ? previous->c_str() : nullptr); }

    // A copy would restore the variable a second time, possibly after another object had changed
    // it.
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

  private:
    void Set(const char* value) const {
        if (value != nullptr) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }

    // Only the pointer is kept, so the text must outlive the object. The callers here pass string
    // literals.
    const char* name;
    std::optional<std::string> previous;
};

class ProfileCalls : public ::testing::Test {
  protected:
    // Nothing exists at the profile path until a test calls this, so a test that skips it starts
    // without a file.
    void Profile(const std::string& content) const {
        folder.Write(profile, quorvel::testing::Bytes(content.begin(), content.end()));
    }

    std::string Get(LPCSTR section, LPCSTR key, LPCSTR fallback, DWORD size = 80) {
        // Eight more bytes are allocated than the call is told about, so a write past size would
        // destroy a '#'.
        buffer.assign(size + 8, '#');
        result = GetProfileStringA(section, key, fallback, buffer.data(), size);
        return std::string(buffer.c_str());
    }

    std::string Content() const { return ReadFileBytes(folder.Path() / profile); }

    TempFolder folder;
    fs::path profile = "config/quorvel/win.ini";
    // Declared after folder and profile because its initializer uses both. The temporary path may
    // vanish afterwards, since setenv copies the value.
    ScopedEnvironment chosen{"QUORVEL_PROFILE", (folder.Path() / profile).c_str()};
    std::string buffer;
    DWORD result = 0;
};

TEST_F(ProfileCalls, ReadsThePrinterEntry) {
    Profile("[windows]\r\nDevice=Laser, PS, LPT1:\r\n");
    EXPECT_EQ(Get("windows", "Device", ""), "Laser, PS, LPT1:");
    EXPECT_EQ(result, 16u);
    EXPECT_EQ(Get("windows", "Device", "", 6), "Laser");  // cut to size - 1
    EXPECT_EQ(result, 5u);
    // With size 6 the call writes five characters and a NUL, so the eight guard bytes from index 6
    // on must be intact.
    EXPECT_EQ(buffer.substr(6), std::string(8, '#'));
}

TEST_F(ProfileCalls, GivesTheDefaultWithoutItsTrailingBlanks) {
    Profile("[windows]\nDevice=Laser\n");
    EXPECT_EQ(Get("windows", "Missing", "fallback  "), "fallback");
    EXPECT_EQ(result, 8u);
    EXPECT_EQ(Get("windows", "Missing", ""), "");
    EXPECT_EQ(result, 0u);
    EXPECT_EQ(Get("windows", "Missing", nullptr), "");
    EXPECT_EQ(Get("other", "Device", "x"), "x");
    EXPECT_EQ(GetProfileStringA("windows", "Device", "", nullptr, 80), 0u);
    // With size 0 not even a NUL is written, so the text read back is the eight guard bytes.
    EXPECT_EQ(Get("windows", "Device", "", 0), "########");
    EXPECT_EQ(result, 0u);
}

TEST_F(ProfileCalls, ListsKeysAndSections) {
    Profile("[windows]\nDevice=Laser\nload=\n[Ports]\nCOM1:=9600\n");
    Get("windows", nullptr, "ignored");
    // Each name ends in a NUL and one more NUL ends the list. The result counts 6 + 1 + 4 + 1 = 12
    // and leaves out the last one. A key with an empty value is still listed.
    EXPECT_EQ(buffer.substr(0, 13), std::string("Device\0load\0\0", 13));
    EXPECT_EQ(result, 12u);
    // A size of 10 leaves eight characters beside the two closing NULs, just enough for "windows"
    // and its own NUL; Ports is dropped.
    Get(nullptr, nullptr, "ignored", 10);
    EXPECT_EQ(buffer.substr(0, 10), std::string("windows\0\0\0", 10));
    EXPECT_EQ(result, 8u);
}

TEST_F(ProfileCalls, ReadsNumbers) {
    Profile("[s]\na=42\nb=  -7\nc=12abc\nd=abc\ne=\nf=99999999999\ng=+5\n");
    struct Case {
        const char* key;
        UINT expected;
    };
    // The default of 17 appears only for a missing key. Values without leading digits give 0, as
    // does the negative one; digits are read up to the first other character, and a number too
    // large for 32 bits stops at the maximum.
    const Case cases[] = {{"a", 42}, {"b", 0},          {"c", 12}, {"d", 0},
                          {"e", 0},  {"f", 0xFFFFFFFF}, {"g", 5},  {"missing", 17}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(GetProfileIntA("S", c.key, 17), c.expected);
    }
    // A negative default comes back as its unsigned bit pattern.
    EXPECT_EQ(GetProfileIntA("none", "a", -3), static_cast<UINT>(-3));
}

TEST_F(ProfileCalls, AMissingMalformedOrUnreadableFileGivesTheDefaults) {
    EXPECT_EQ(Get("windows", "Device", "none"), "none");
    Get(nullptr, nullptr, "");
    EXPECT_EQ(buffer.substr(0, 2), std::string("\0\0", 2));

    std::string garbage;
    // Since 131 is odd, each run of 256 steps produces every byte value once, including NUL, line
    // breaks and brackets.
    for (int i = 0; i < 4096; ++i) {
        garbage += static_cast<char>((i * 131) % 256);
    }
    Profile(garbage + "\n[windows\n=\n[]\n]]]=[[[\n");
    EXPECT_EQ(Get("windows", "Device", "none"), "none");
    EXPECT_EQ(GetProfileIntA("windows", "Device", 3), 3u);

    fs::remove(folder.Path() / profile);
    fs::create_directories(folder.Path() / profile);  // a folder where the file should be
    EXPECT_EQ(Get("windows", "Device", "none"), "none");
    // The write must fail without removing or replacing the folder that stands in the file's
    // place.
    EXPECT_FALSE(WriteProfileStringA("windows", "Device", "Laser"));
    EXPECT_TRUE(fs::is_directory(folder.Path() / profile));
}

TEST_F(ProfileCalls, AnOversizedFileIsNeitherReadNorReplaced) {
    // The entry stands at the very start, so getting the default shows that the file is refused as
    // a whole and not read up to a limit.
    const std::string huge = "[windows]\nDevice=Laser\n" + std::string(1 << 20, ';');
    Profile(huge);
    EXPECT_EQ(Get("windows", "Device", "none"), "none");
    EXPECT_FALSE(WriteProfileStringA("windows", "Device", "Other"));
    EXPECT_EQ(Content().size(), huge.size());
}

TEST_F(ProfileCalls, WritingCreatesTheFolderAndFileAndKeepsTheRest) {
    EXPECT_TRUE(WriteProfileStringA("windows", "Device", "Laser, PS, LPT1:"));
    EXPECT_EQ(Content(), "[windows]\nDevice=Laser, PS, LPT1:\n");
    EXPECT_TRUE(WriteProfileStringA("Meter", "Unit",
                                    "\xB5"
                                    "A"));
    EXPECT_EQ(Get("meter", "unit", ""),
              "\xB5"
              "A");
    EXPECT_EQ(Content(),
              "[windows]\nDevice=Laser, PS, LPT1:\n[Meter]\nUnit=\xC2\xB5"
              "A\n");

    // A null value deletes the key but keeps the section header; a null key, as below, deletes the
    // whole section.
    EXPECT_TRUE(WriteProfileStringA("WINDOWS", "device", nullptr));
    EXPECT_EQ(Get("windows", "Device", "gone"), "gone");
    EXPECT_TRUE(WriteProfileStringA("meter", nullptr, nullptr));
    EXPECT_EQ(Content(), "[windows]\n");
    // Deleting something absent counts as success and leaves the file as it was.
    EXPECT_TRUE(WriteProfileStringA("absent", "key", nullptr));
    EXPECT_EQ(Content(), "[windows]\n");
    EXPECT_TRUE(WriteProfileStringA(nullptr, nullptr, nullptr));
}

TEST_F(ProfileCalls, RefusesWritesThatWouldBreakTheFile) {
    Profile("[windows]\nDevice=Laser\n");
    struct Case {
        const char* section;
        const char* key;
        const char* value;
    };
    // Each text would be read back as something else: a bracket ends the header early, '=' splits
    // the key sooner, ';' makes the line a comment, and the line break in the last value would add
    // a key b. A key also needs a section and a character that is not blank.
    const Case cases[] = {
        {nullptr, "Device", "x"},        {"win]dows", "Device", "x"},  {"win\ndows", "Device", "x"},
        {"windows", "De=vice", "x"},     {"windows", "Dev\rice", "x"}, {"windows", ";Device", "x"},
        {"windows", "[Device", "x"},     {"windows", "  ", "x"},       {"windows", "", "x"},
        {"windows", "Device", "a\nb=c"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.section ? c.section : "(null)") << "/" << c.key);
        EXPECT_FALSE(WriteProfileStringA(c.section, c.key, c.value));
    }
    EXPECT_EQ(Content(), "[windows]\nDevice=Laser\n");
}

TEST_F(ProfileCalls, WritesThroughALinkToTheFileItNames) {
    Profile("[windows]\nDevice=Laser\n");
    const fs::path link = folder.Path() / "link.ini";
    fs::create_symlink(folder.Path() / profile, link);
    // Overrides the fixture's setting until the test ends, then hands it back. Content still reads
    // the real file, so it shows whether the write reached the link's target.
    const ScopedEnvironment viaLink("QUORVEL_PROFILE", link.c_str());
    EXPECT_TRUE(WriteProfileStringA("windows", "Device", "Other"));
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(Content(), "[windows]\nDevice=Other\n");
}

TEST(ProfileLocation, FollowsTheVariablesInOrder) {
    struct Case {
        const char* profile;
        const char* config;
        const char* home;
        std::optional<fs::path> expected;
    };
    // An empty QUORVEL_PROFILE counts as not set, and a relative XDG_CONFIG_HOME is passed over in
    // favour of HOME. With none of the three there is no location.
    const Case cases[] = {
        {"/tmp/x/mine.ini", "/cfg", "/home/op", fs::path("/tmp/x/mine.ini")},
        {"", "/cfg", "/home/op", fs::path("/cfg/quorvel/win.ini")},
        {nullptr, "/cfg", "/home/op", fs::path("/cfg/quorvel/win.ini")},
        {nullptr, "relative", "/home/op", fs::path("/home/op/.config/quorvel/win.ini")},
        {nullptr, nullptr, "/home/op", fs::path("/home/op/.config/quorvel/win.ini")},
        {nullptr, nullptr, nullptr, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << (c.profile ? c.profile : "-") << " " << (c.config ? c.config : "-") << " "
                     << (c.home ? c.home : "-"));
        // Null removes the variable for this round, so the values of the machine running the test
        // cannot leak in.
        const ScopedEnvironment profile("QUORVEL_PROFILE", c.profile);
        const ScopedEnvironment config("XDG_CONFIG_HOME", c.config);
        const ScopedEnvironment home("HOME", c.home);
        EXPECT_EQ(win::profile::ProfileLocation(), c.expected);
    }
}

}  // namespace
