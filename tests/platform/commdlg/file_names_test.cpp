// The file dialog's names as texts: typed names made into paths, the parts of a path, and the
// lists of file types.
#include <gtest/gtest.h>

#include <cstring>

#include "commdlg/file_filters.h"
#include "commdlg/file_path.h"

namespace commdlg_test {
namespace {

using namespace win::commdlg;

TEST(FileNames, TypedNamesBecomeAbsolutePathsFromTheFolder) {
    struct Case {
        const char* typed;
        const char* path;
    };
    const Case cases[] = {
        {"a.txt", "/data/log/a.txt"},
        {"sub\\a.txt", "/data/log/sub/a.txt"},
        {"C:\\etc\\hosts", "/etc/hosts"},
        {"c:a.txt", "/data/log/a.txt"},
        {"..\\..\\..\\x", "/x"},
        {"./sub//b/../c", "/data/log/sub/c"},
        {"/", "/"},
        {"..", "/data"},
        {"", "/data/log"},
        {"1:x", "/data/log/1:x"},  // no drive: a colon is a letter of the name
    };
    for (const Case& test : cases) {
        EXPECT_EQ(JoinPath("/data/log", PlatformName(test.typed)), test.path) << test.typed;
    }
}

TEST(FileNames, NameAndExtensionOffsetsFollowTheLastPart) {
    struct Case {
        const char* path;
        std::size_t name;
        std::size_t extension;
    };
    const Case cases[] = {
        {"/data/log/a.txt", 10, 12},
        {"/data/log.d/readme", 12, 18},  // a dot in a folder is no extension: the terminator
        {"/data/report.", 6, 0},         // ending in a dot
        {"/home/.profile", 6, 14},       // a hidden name
        {"/home/.cache.old", 6, 13},
        {"/top", 1, 4},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(NameOffset(test.path), test.name) << test.path;
        EXPECT_EQ(ExtensionOffset(test.path), test.extension) << test.path;
    }
    EXPECT_EQ(FolderOf("/data/log/a.txt"), "/data/log");
    EXPECT_EQ(FolderOf("/top"), "/");
    EXPECT_EQ(FolderChain("/data/log"), (std::vector<std::string>{"/", "/data", "/data/log"}));
    EXPECT_EQ(FolderChain("/"), std::vector<std::string>{"/"});
    EXPECT_TRUE(HasWildcard("sub/*.txt"));
    EXPECT_TRUE(HasWildcard("file?.log"));
    EXPECT_FALSE(HasWildcard("what*/name"));
}

TEST(FileNames, AFilterListIsReadInPairsUpToItsEmptyText) {
    const char list[] = "Text\0*.txt\0Logs\0*.log;*.old\0\0Ignored\0*.x\0";
    const std::vector<FileFilter> filters = ReadFilterList(list);
    ASSERT_EQ(filters.size(), 2u);
    EXPECT_EQ(filters[1].description, "Logs");
    EXPECT_EQ(filters[1].patterns, "*.log;*.old");
    // A description left without a pattern ends the list.
    EXPECT_EQ(ReadFilterList("Only\0\0").size(), 0u);
    EXPECT_TRUE(ReadFilterList(nullptr).empty());
    EXPECT_EQ(SplitPatterns(" *.log ; *.old;"), (std::vector<std::string>{"*.log", "*.old"}));
    EXPECT_EQ(SplitPatterns(""), std::vector<std::string>{"*"});
}

TEST(FileNames, TheCustomPairIsReadAndWrittenWithinItsBuffer) {
    char buffer[16];
    std::memset(buffer, 'x', sizeof buffer);
    std::memcpy(buffer, "Mine\0*.a\0", 10);
    const FileFilter read = ReadCustomFilter(buffer, 12);
    EXPECT_EQ(read.description, "Mine");
    EXPECT_EQ(read.patterns, "*.a");
    // Cut to the room: "Mine", the pattern's first 5 bytes and two terminators in 12 bytes.
    WriteCustomPattern(buffer, 12, "*.longer");
    EXPECT_EQ(std::string(buffer, 12), std::string("Mine\0*.lon\0\0", 12));
    EXPECT_EQ(buffer[12], 'x');
    // No description, or one that fills the buffer: nothing read, nothing written.
    char unterminated[4] = {'a', 'b', 'c', 'd'};
    EXPECT_TRUE(ReadCustomFilter(unterminated, 4).description.empty());
    WriteCustomPattern(unterminated, 4, "*");
    EXPECT_EQ(std::string(unterminated, 4), "abcd");
    EXPECT_TRUE(ReadCustomFilter(nullptr, 10).description.empty());
}

}  // namespace
}  // namespace commdlg_test
