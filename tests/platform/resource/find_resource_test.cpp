// The kernel's resource calls over registered modules: lookups by number and by name, and the
// ways they fail.
#include <gtest/gtest.h>

#include "resource/module_registry.h"
#include "win/kernel.h"

namespace {

using win::MAKEINTRESOURCEA;
using win::resource::ModuleRole;
using win::resource::ResourceEntry;
using win::resource::ResourceTable;

// Five bytes here, four in the sound and one in the other array: the differing lengths let a size
// check tell which entry a lookup reached.
constexpr win::BYTE kDialogBytes[] = {1, 2, 3, 4, 5};
constexpr win::BYTE kSoundBytes[] = {'R', 'I', 'F', 'F'};
constexpr win::BYTE kOtherBytes[] = {9};

// Each entry gives its type first and its name second, while FindResourceA takes the name first. A
// pair with a null string is a number, and a pair with a string is a name: {5, nullptr} is the
// dialog type and {2, nullptr} the bitmap type.
constexpr ResourceEntry kEntries[] = {
    {{5, nullptr}, {8009, nullptr}, 0, kDialogBytes, sizeof kDialogBytes},
    {{0, "WAVE"}, {0, "QUORVEL.WAV"}, 0, kSoundBytes, sizeof kSoundBytes},
    {{2, nullptr}, {0, "MYBACK"}, 0, kOtherBytes, sizeof kOtherBytes},
};
constexpr ResourceTable kTable{kEntries, 3};

// The same type and number as the program's dialog, but one byte long instead of five, so an
// answer from the wrong module shows in its size.
constexpr ResourceEntry kLibraryEntries[] = {
    {{5, nullptr}, {8009, nullptr}, 0, kOtherBytes, sizeof kOtherBytes},
};
constexpr ResourceTable kLibraryTable{kLibraryEntries, 1};

class FindResource : public ::testing::Test {
  protected:
    // Each test registers both modules afresh, so handles from one test mean nothing to the next.
    void SetUp() override {
        program = win::resource::RegisterModuleResources(kTable, ModuleRole::Program);
        library = win::resource::RegisterModuleResources(kLibraryTable, ModuleRole::Library);
    }
    void TearDown() override {
        win::resource::UnregisterModuleResources(library);
        win::resource::UnregisterModuleResources(program);
    }

    win::HINSTANCE program = nullptr;
    win::HINSTANCE library = nullptr;
};

TEST_F(FindResource, FindsByNumberAndLoadsTheBytes) {
    const win::HRSRC found = win::FindResourceA(program, MAKEINTRESOURCEA(8009), win::RT_DIALOG);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(win::SizeofResource(program, found), sizeof kDialogBytes);
    const win::HGLOBAL loaded = win::LoadResource(program, found);
    ASSERT_NE(loaded, nullptr);
    // The addresses are compared, not the contents: locking must give the registered array itself
    // and not a copy.
    EXPECT_EQ(win::LockResource(loaded), static_cast<const void*>(kDialogBytes));
    // FreeResource reports success as FALSE. TRUE is its answer for a handle it does not know, as
    // with null further down.
    EXPECT_EQ(win::FreeResource(loaded), win::FALSE);
    // Finding it again gives the same handle: lookups do not pile up handles.
    EXPECT_EQ(win::FindResourceA(program, MAKEINTRESOURCEA(8009), win::RT_DIALOG), found);
}

TEST_F(FindResource, NamesAndTypesMatchWithoutRegardToCase) {
    for (const char* name : {"MyBack", "myback", "MYBACK"}) {
        EXPECT_NE(win::FindResourceA(program, name, win::RT_BITMAP), nullptr) << name;
    }
    EXPECT_NE(win::FindResourceA(program, "quorvel.wav", "wave"), nullptr);
    // A '#' before decimal digits turns a string into a number, so this asks for the same dialog
    // as MAKEINTRESOURCEA(8009) with RT_DIALOG.
    EXPECT_NE(win::FindResourceA(program, "#8009", "#5"), nullptr);
}

TEST_F(FindResource, ANullModuleIsTheProgram) {
    const win::HRSRC found = win::FindResourceA(nullptr, MAKEINTRESOURCEA(8009), win::RT_DIALOG);
    EXPECT_EQ(found, win::FindResourceA(program, MAKEINTRESOURCEA(8009), win::RT_DIALOG));
    EXPECT_EQ(win::SizeofResource(nullptr, found), sizeof kDialogBytes);
}

TEST_F(FindResource, EachModuleHasItsOwnResources) {
    const win::HRSRC own = win::FindResourceA(library, MAKEINTRESOURCEA(8009), win::RT_DIALOG);
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(win::SizeofResource(library, own), sizeof kOtherBytes);
    // A resource of one module is not the other's.
    EXPECT_EQ(win::LoadResource(program, own), nullptr);
    EXPECT_EQ(win::SizeofResource(program, own), 0u);
    EXPECT_EQ(win::FindResourceA(library, "MYBACK", win::RT_BITMAP), nullptr);
}

TEST_F(FindResource, MissingResourcesAreNotFound) {
    struct Miss {
        const char* what;
        win::LPCSTR name;
        win::LPCSTR type;
    };
    // Numbers and names are separate keys: "8009" without '#' is a name that no entry has. Numbers
    // have 16 bits, and 70000 must be refused rather than cut down to 70000 - 65536 = 4464.
    const Miss misses[] = {
        {"unknown number", MAKEINTRESOURCEA(8010), win::RT_DIALOG},
        {"right number, wrong type", MAKEINTRESOURCEA(8009), win::RT_MENU},
        {"a name where a number is", "8009", win::RT_DIALOG},
        {"a number where a name is", MAKEINTRESOURCEA(1), win::RT_BITMAP},
        {"unknown name", "MyFront", win::RT_BITMAP},
        {"prefix of a name", "MyBac", win::RT_BITMAP},
        {"longer than a name", "MyBackground", win::RT_BITMAP},
        {"a '#' number out of range", "#70000", win::RT_DIALOG},
        {"a '#' that is no number", "#80x9", win::RT_DIALOG},
        {"no name", nullptr, win::RT_DIALOG},
        {"no type", MAKEINTRESOURCEA(8009), nullptr},
    };
    for (const Miss& miss : misses) {
        EXPECT_EQ(win::FindResourceA(program, miss.name, miss.type), nullptr) << miss.what;
    }
}

TEST_F(FindResource, HandlesOfNoResourceFailEveryCall) {
    // A value that no lookup returned. The calls must answer with null or 0 without following it
    // as a pointer.
    const win::HRSRC madeUp = reinterpret_cast<win::HRSRC>(std::uintptr_t{0x1234});
    EXPECT_EQ(win::LoadResource(program, madeUp), nullptr);
    EXPECT_EQ(win::LoadResource(program, nullptr), nullptr);
    EXPECT_EQ(win::SizeofResource(program, madeUp), 0u);
    EXPECT_EQ(win::LockResource(nullptr), nullptr);
    EXPECT_EQ(win::FreeResource(nullptr), win::TRUE);
    // A module handle used as a resource handle names nothing.
    EXPECT_EQ(win::SizeofResource(program, reinterpret_cast<win::HRSRC>(program)), 0u);
}

// Both handles are taken while the library is registered and tried again after it is gone. The
// resource handle and the loaded handle must each stop working, although the bytes behind them are
// constants that still exist.
TEST_F(FindResource, AnUnregisteredModuleTakesItsHandlesWithIt) {
    const win::HRSRC found = win::FindResourceA(library, MAKEINTRESOURCEA(8009), win::RT_DIALOG);
    const win::HGLOBAL loaded = win::LoadResource(library, found);
    ASSERT_NE(loaded, nullptr);
    ASSERT_TRUE(win::resource::UnregisterModuleResources(library));
    EXPECT_EQ(win::FindResourceA(library, MAKEINTRESOURCEA(8009), win::RT_DIALOG), nullptr);
    // A null module means the program, which is still registered, so this shows that the stale
    // handle does not pass over to another module.
    EXPECT_EQ(win::LoadResource(nullptr, found), nullptr);
    EXPECT_EQ(win::LockResource(loaded), nullptr);
    EXPECT_EQ(win::SizeofResource(library, found), 0u);
    EXPECT_FALSE(win::resource::UnregisterModuleResources(library));
    // Registered again, the library is a new module with a new handle.
    const win::HINSTANCE again =
        win::resource::RegisterModuleResources(kLibraryTable, ModuleRole::Library);
    EXPECT_NE(again, library);
    EXPECT_EQ(win::SizeofResource(again, found), 0u);
    // TearDown unregisters whatever this member holds, so it has to hold the new handle or the
    // second registration would outlive the test.
    library = again;
}

TEST_F(FindResource, WithoutAProgramANullModuleFindsNothing) {
    win::resource::UnregisterModuleResources(program);
    EXPECT_EQ(win::FindResourceA(nullptr, MAKEINTRESOURCEA(8009), win::RT_DIALOG), nullptr);
    // The program is put back so that TearDown has a registered module to remove.
    program = win::resource::RegisterModuleResources(kTable, ModuleRole::Program);
}

}  // namespace
