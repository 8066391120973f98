/*
 * Covers finding, loading and unloading libraries by their old-style names. The FindLibrary tests
 * need just empty files in temporary folders, since they check which path is chosen. The
 * LibraryCalls tests load real libraries built beside the test program and call into them. A
 * module value above 32 is a handle and a lower one is an error code, so the tests compare against
 * 32 before they use a module.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include "loader/library_file.h"
#include "temp_folder.h"
#include "win/kernel.h"

namespace {

namespace fs = std::filesystem;
using namespace win;
using quorvel::testing::TempFolder;

using InitialiseEntry = LONG (*)(HWND, LONG, LONG, LONG);
using QueryEntry = HWND (*)();
using DeviceModeEntry = int (*)(HWND, HMODULE, LPSTR, LPSTR);

// GetProcAddress takes an ordinal in place of a name as a small number cast to a pointer. Ordinal
// 0 is therefore the same as a null name.
LPCSTR Ordinal(UINT_PTR ordinal) {
    return reinterpret_cast<LPCSTR>(ordinal);
}

UINT_PTR ValueOf(HMODULE module) {
    return reinterpret_cast<UINT_PTR>(module);
}

// Goes by the running program's own path, so the result doesn't depend on the folder the tests are
// started from.
fs::path BesideTheTests(const char* file) {
    return fs::read_symlink("/proc/self/exe").parent_path() / file;
}

// Loads a library for one test and unloads it at the end.
class Library {
  public:
    explicit Library(LPCSTR name) : module(LoadLibraryA(name)) {}
    ~Library() {
        // A failed load leaves an error code of 32 or less here, and there is nothing to unload
        // for it.
        if (ValueOf(module) > 32) {
            FreeLibrary(module);
        }
    }
    // A copy would unload the same module a second time and upset its load count.
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;

    HMODULE module;
};

// The file a library name finds is its last part in lower case with ".so". The folder also holds
// the files a wrong reading of the name would find (another letter case, another extension); an
// exact name is found before one in another letter case.
TEST(FindLibrary, FindsTheNameInLowerCaseWithSo) {
    struct Case {
        const char* name;
        const char* file;
        std::vector<const char*> others;
    };
    // A name with an extension keeps it and gains ".so", one without gets ".dll.so", and a final
    // dot means no extension at all, so "ANAMTR." gives "anamtr.so". The last name is in the
    // Windows code page: its \xC9 becomes the lower-case letter in UTF-8, \xC3\xA9.
    const Case cases[] = {
        {"ANAMTR.DLL", "anamtr.dll.so", {"ANAMTR.DLL.SO", "anamtr.dll"}},
        {"PDF.DRV", "pdf.drv.so", {"PDF.DRV.SO", "pdf.drv.dll.so"}},
        {"PS", "ps.dll.so", {"PS.DLL.SO", "ps.so"}},
        {"ANAMTR.", "anamtr.so", {"ANAMTR.SO", "anamtr..so", "anamtr.dll.so"}},
        {"\xC9T\xC9.DLL", "\xC3\xA9t\xC3\xA9.dll.so", {"\xC3\x89T\xC3\x89.DLL.SO"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TempFolder folder;
        for (const char* other : c.others) {
            folder.Write(other, {});
        }
        const fs::path library = folder.Write(c.file, {});
        const std::vector<fs::path> folders{folder.Path()};
        EXPECT_EQ(loader::FindLibrary(c.name, folders), library);
    }
}

// A name with a folder part ("C:\\LIB\\X.DLL") is looked up in that folder alone.
TEST(FindLibrary, LooksOnlyInTheFolderTheNameGives) {
    const TempFolder named;
    const TempFolder searched;
    const fs::path library = named.Write("LIB/x.dll.so", {});
    // The same file name in the searched folder must not be picked, since the name gives a folder
    // of its own.
    searched.Write("x.dll.so", {});
    const std::vector<fs::path> folders{searched.Path()};
    EXPECT_EQ(loader::FindLibrary(named.Path().string() + "\\LIB\\X.DLL", folders), library);
    EXPECT_EQ(loader::FindLibrary(named.Path().string() + "\\LIB\\Y.DLL", folders), std::nullopt);
}

TEST(LibraryCalls, CallsTheEntriesByOrdinalAndByName) {
    const Library sample("SAMPLE.DLL");
    ASSERT_GT(ValueOf(sample.module), 32u);
    const auto initialise =
        reinterpret_cast<InitialiseEntry>(GetProcAddress(sample.module, Ordinal(5)));
    const auto query = reinterpret_cast<QueryEntry>(GetProcAddress(sample.module, Ordinal(6)));
    ASSERT_NE(initialise, nullptr);
    ASSERT_NE(query, nullptr);
    const HWND window = reinterpret_cast<HWND>(UINT_PTR{0x1234});
    // The sample adds up the three numbers and keeps the window, which the query at ordinal 6 then
    // returns. This call has to come first, because both later results depend on what it stored.
    EXPECT_EQ(initialise(window, 0, 0, 0), 1);
    EXPECT_EQ(query(), window);

    const auto deviceMode =
        reinterpret_cast<DeviceModeEntry>(GetProcAddress(sample.module, "DEVICEMODE"));
    ASSERT_NE(deviceMode, nullptr);
    char device[] = "Laser";
    char port[] = "LPT1:";
    // The sample returns its stored sum plus 100, so 0 + 100 = 100. Its sum starts at -1, so
    // without the call to ordinal 5 this would be 99.
    EXPECT_EQ(deviceMode(window, sample.module, device, port), 100);
}

TEST(LibraryCalls, FindsOnlyWhatTheLibraryItselfExports) {
    const Library sample("sample.dll");
    SetLastError(0);
    // A plain dlsym also searches the libraries a module depends on, so "malloc" would be found
    // unless the lookup is limited to the module's own exports.
    const struct {
        const char* label;
        LPCSTR name;
    } missing[] = {
        {"the entry's name, not exported", "Initialise"},
        {"a name of the C library it uses", "malloc"},
        {"a name of another letter case", "devicemode"},
        {"an ordinal not in the table", Ordinal(7)},
        {"ordinal 0", nullptr},
    };
    for (const auto& c : missing) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(GetProcAddress(sample.module, c.name), nullptr);
        EXPECT_EQ(GetLastError(), ERROR_PROC_NOT_FOUND);
    }
    // Without an ordinal table, a lookup by ordinal has to fail cleanly while lookup by name still
    // works.
    const Library bare("BARE.DRV");
    ASSERT_GT(ValueOf(bare.module), 32u);
    EXPECT_EQ(GetProcAddress(bare.module, "DEVICEMODE"), nullptr);
    EXPECT_EQ(GetProcAddress(bare.module, Ordinal(5)), nullptr);
    EXPECT_NE(GetProcAddress(bare.module, "SomethingElse"), nullptr);
}

TEST(LibraryCalls, CountsLoadsAndUnloadsWithTheLast) {
    const HMODULE first = LoadLibraryA("SAMPLE.DLL");
    // Another spelling of the same library gives the same handle and raises its load count to two.
    const HMODULE second = LoadLibraryA("Sample");
    ASSERT_GT(ValueOf(first), 32u);
    EXPECT_EQ(second, first);
    EXPECT_TRUE(FreeLibrary(first));
    // One load is still counted after the first FreeLibrary, so the entries stay reachable. The
    // second brings the count to zero and the handle goes bad.
    EXPECT_NE(GetProcAddress(first, Ordinal(5)), nullptr);
    EXPECT_TRUE(FreeLibrary(first));
    EXPECT_EQ(GetProcAddress(first, Ordinal(5)), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    EXPECT_FALSE(FreeLibrary(first));
    // A small value such as 2 is what a failed load returns, and callers may pass it on unchecked.
    EXPECT_FALSE(FreeLibrary(reinterpret_cast<HMODULE>(UINT_PTR{2})));
    EXPECT_FALSE(FreeLibrary(nullptr));
}

TEST(LibraryCalls, FailsWithAValueOf32OrLess) {
    TempFolder folder;
    // The file is found but holds plain text, which separates a bad format from a missing file.
    folder.Write("broken.dll.so", {'n', 'o', ' ', 'l', 'i', 'b'});
    const std::string broken = folder.Path().string() + "/BROKEN.DLL";
    struct Case {
        std::string name;
        UINT_PTR expected;
    };
    const Case cases[] = {
        {"MISSING.DLL", ERROR_FILE_NOT_FOUND},
        {"PDF.DRV", ERROR_FILE_NOT_FOUND},
        {"", ERROR_FILE_NOT_FOUND},
        {broken, ERROR_BAD_FORMAT},
        {folder.Path().string() + "/nowhere/SAMPLE.DLL", ERROR_FILE_NOT_FOUND},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const HMODULE module = LoadLibraryA(c.name.c_str());
        EXPECT_EQ(ValueOf(module), c.expected);
        // The error is reported twice, as the returned value and as the last error, and the two
        // must agree.
        EXPECT_EQ(GetLastError(), c.expected);
        EXPECT_EQ(GetProcAddress(module, "DEVICEMODE"), nullptr);
    }
    EXPECT_EQ(ValueOf(LoadLibraryA(nullptr)), ERROR_FILE_NOT_FOUND);
}

TEST(LibraryCalls, LooksInTheFolderNamedOrOnTheLibraryPath) {
    TempFolder named;
    TempFolder onPath;
    // The mixed-case copy also checks that a file is found when its name is not in lower case.
    // Each copy is a file of its own, so the two load as separate modules.
    fs::copy_file(BesideTheTests("sample.dll.so"), named.Path() / "Meter.Dll.so");
    fs::copy_file(BesideTheTests("sample.dll.so"), onPath.Path() / "other.dll.so");

    const Library inFolder((named.Path().string() + "\\METER.DLL").c_str());
    ASSERT_GT(ValueOf(inFolder.module), 32u);
    EXPECT_NE(GetProcAddress(inFolder.module, Ordinal(5)), nullptr);

    EXPECT_EQ(ValueOf(LoadLibraryA("OTHER.DLL")), ERROR_FILE_NOT_FOUND);
    // The path is set while the program runs, so it must be read at the time of the call. Its
    // first entry is a relative folder, which must not stop the search before the second.
    setenv("LD_LIBRARY_PATH", ("relative:" + onPath.Path().string()).c_str(), 1);
    const Library viaPath("OTHER.DLL");
    // Cleared before the assertion below, which would otherwise return early on failure and leave
    // the path set for later tests.
    unsetenv("LD_LIBRARY_PATH");
    ASSERT_GT(ValueOf(viaPath.module), 32u);
    EXPECT_NE(viaPath.module, inFolder.module);
}

}  // namespace
