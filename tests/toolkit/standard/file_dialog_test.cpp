// The toolkit's file dialogs over the common dialogs: the '|' filter made the list of strings
// the dialog reads, the hook that gives the dialog the toolkit's look, and the answers for a
// chosen file, a new name and a cancelled run, on real files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "../dialog/dialog_fixture.h"
#include "temp_folder.h"
#include "toolkit/application/application.h"
#include "toolkit/standard/file_dialog.h"
#include "toolkit/window/window.h"
#include "win/commdlg.h"
#include "win/ctl3d.h"

namespace {

using namespace win;
using harness::Session;
using toolkit::FileOpenDialog;
using toolkit::FileSaveDialog;
using toolkit::kFileDialogText;

// The comparison covers the bytes up to the closing zeros and nothing behind them. An empty filter
// and a null one both have to give a list of just two zero bytes.
TEST(FileFilterList, EachBarBecomesAZeroByteAndTheListEndsEmpty) {
    struct Case {
        const char* filter;
        std::string list;  // up to and with the two zero bytes that end it
    };
    // The lengths are explicit because a string built from a plain literal would stop at its first
    // zero byte. "Logs|*.log" takes 4 + 1 + 5 characters and two end bytes, 12 in all. A filter
    // with a bar at its end gets one zero more, from that bar, which makes the first case 33.
    const Case cases[] = {
        {"Text files|*.txt|All files|*.*|", std::string("Text files\0*.txt\0All files\0*.*\0\0", 33)},
        {"Logs|*.log", std::string("Logs\0*.log\0\0", 12)},
        {"", std::string("\0\0", 2)},
        {nullptr, std::string("\0\0", 2)},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.filter != nullptr ? test.filter : "(null)");
        char list[kFileDialogText];
        // Filled with a visible character, the buffer cannot supply a zero byte that the function
        // failed to write.
        std::memset(list, '#', sizeof list);
        toolkit::FileFilterList(test.filter, list);
        EXPECT_EQ(std::string(list, test.list.size()), test.list);
    }
    // Cut to fit, the list still ends with two zero bytes.
    const std::string longFilter(400, 'x');
    char list[kFileDialogText];
    toolkit::FileFilterList(longFilter.c_str(), list);
    EXPECT_EQ(list[kFileDialogText - 3], 'x');
    EXPECT_EQ(list[kFileDialogText - 2], '\0');
    EXPECT_EQ(list[kFileDialogText - 1], '\0');
}

class FileDialogs : public toolkit_test::DialogTest {
  protected:
    // The initializer reads the working folder before the body changes it. The owner window is a
    // member, so it already exists when the controls are registered.
    FileDialogs() : workingBefore(std::filesystem::current_path()) {
        std::filesystem::current_path(folder.Path());
        // As the program's entry does: the hook's three-dimensional controls need it.
        Ctl3dRegister(toolkit::Application::Instance());
    }
    // The body runs before the members are destroyed, so the process has left the temporary folder
    // by the time that folder object goes.
    ~FileDialogs() override {
        Ctl3dUnregister(toolkit::Application::Instance());
        std::filesystem::current_path(workingBefore);
    }

    std::string MakeFile(const std::string& name) const {
        return folder.Write(name, {}).string();
    }
    // CB_GETLBTEXT takes no buffer size, so the buffer must be large enough beforehand. A name in
    // the list is a piece of a filter that itself fits kFileDialogText characters, and so it fits
    // here too.
    static std::vector<std::string> FileTypes(HWND dialog) {
        const HWND types = GetDlgItem(dialog, cmb1);
        std::vector<std::string> lines;
        const auto count = static_cast<int>(SendMessageA(types, CB_GETCOUNT, 0, 0));
        for (int line = 0; line < count; ++line) {
            char text[kFileDialogText] = {};
            SendMessageA(types, CB_GETLBTEXT, static_cast<WPARAM>(line),
                         reinterpret_cast<LPARAM>(text));
            lines.emplace_back(text);
        }
        return lines;
    }
    // The click gives the field the focus, the new text replaces whatever stood there, and Enter
    // then goes to the focused field and confirms the dialog. Without the click the key could land
    // in another control.
    static void Type(HWND dialog, const std::string& name) {
        const HWND field = GetDlgItem(dialog, edt1);
        Session::Click(field, POINT{4, 4});
        SetWindowTextA(field, name.c_str());
        Session::TypeKey(VK_RETURN);
    }
    // Halving whole pixels drops a remainder, which is why the comparison of two centres allows a
    // difference of one.
    static POINT Centre(HWND window) {
        RECT placed{};
        GetWindowRect(window, &placed);
        return {(placed.left + placed.right) / 2, (placed.top + placed.bottom) / 2};
    }

    quorvel::testing::TempFolder folder;
    std::filesystem::path workingBefore;
    toolkit::Window owner{SW_SHOW, "Owner", 300, 200, 600, 500, nullptr, nullptr,
                          WS_OVERLAPPEDWINDOW};
};

TEST_F(FileDialogs, TheOpenDialogListsTheFilterHasTheToolkitsLookAndAnswersTheChosenFile) {
    const std::string chosen = MakeFile("notes.txt");
    MakeFile("other.log");
    std::vector<std::string> types;
    WORD subclassed = 0;
    POINT dialogCentre{};
    COLORREF nameField = CLR_INVALID;
    // The dialog is gone when its constructor returns, so everything about its look is read in
    // here and kept in locals for the checks below. Typing the name comes last because it ends the
    // dialog.
    WhenShown("Pick a file", [&](HWND dialog) {
        types = FileTypes(dialog);
        subclassed = Ctl3dIsSubclassed(dialog);
        dialogCentre = Centre(dialog);
        // Right of the selected name, the field's own background.
        const HWND field = GetDlgItem(dialog, edt1);
        RECT area{};
        GetClientRect(field, &area);
        nameField = Session::PixelAt(field, POINT{area.right - 4, area.bottom / 2});
        Type(dialog, "notes.txt");
    });
    script.Start();
    const FileOpenDialog dialog(owner.GetWindowHandle(), folder.Path().c_str(),
                                "Text files|*.txt|All files|*.*|", "", "Pick a file");
    EXPECT_TRUE(script.Failure().empty()) << script.Failure();
    EXPECT_NE(dialog.GetResult(), 0);
    EXPECT_EQ(std::filesystem::path(dialog.GetFileName()), std::filesystem::path(chosen));
    EXPECT_EQ(types, (std::vector<std::string>{"Text files", "All files"}));
    EXPECT_EQ(subclassed, CTL3D_ALL);
    const POINT ownerCentre = Centre(owner.GetWindowHandle());
    EXPECT_LE(std::abs(dialogCentre.x - ownerCentre.x), 1);
    EXPECT_LE(std::abs(dialogCentre.y - ownerCentre.y), 1);
    EXPECT_EQ(nameField, GetSysColor(COLOR_BTNFACE)) << "edit fields too in the button face";
}

// With a null title the dialog appears as "Open file", the caption the script waits for. Escape
// gives result 0 and leaves the name that was passed in.
TEST_F(FileDialogs, CancelledOrMissingTheAnswerIsTheInitialFileName) {
    WhenShown("Open file", [](HWND) { Session::TypeKey(VK_ESCAPE); });
    script.Start();
    const FileOpenDialog cancelled(owner.GetWindowHandle(), folder.Path().c_str(), "All|*.*|",
                                   "start.txt", nullptr);
    EXPECT_TRUE(script.Failure().empty()) << script.Failure();
    EXPECT_EQ(cancelled.GetResult(), 0);
    EXPECT_STREQ(cancelled.GetFileName(), "start.txt");
}

// A bare name typed into the field comes back as a full path in the initial folder. The null title
// becomes "Save file" here.
TEST_F(FileDialogs, TheSaveDialogTakesANewName) {
    WhenShown("Save file", [](HWND dialog) { Type(dialog, "fresh.txt"); });
    script.Start();
    const FileSaveDialog dialog(owner.GetWindowHandle(), folder.Path().c_str(), "All|*.*|",
                                "", nullptr);
    EXPECT_TRUE(script.Failure().empty()) << script.Failure();
    EXPECT_NE(dialog.GetResult(), 0);
    EXPECT_EQ(std::filesystem::path(dialog.GetFileName()), folder.Path() / "fresh.txt");
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "fresh.txt")) << "the caller saves";
}

}  // namespace
