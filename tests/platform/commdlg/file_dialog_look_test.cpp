// The file dialog on the screen: placed over its owner, which it disables, in the Windows 95 look
// (a screenshot is saved into QUORVEL_SCREENSHOT_DIR when set, else the test's folder), and made
// from a template of the program's own when asked.
#include <cstdlib>
#include <filesystem>

#include "file_dialog_fixture.h"
#include "harness/message_log.h"
#include "resource/module_registry.h"
#include "win/gdi.h"

// The table of custom_template.rc.
const win::resource::ResourceTable& CustomTemplateResources();

namespace commdlg_test {
namespace {

using harness::Script;
using harness::Session;

TEST_F(FileDialogTest, OpensOverItsOwnerModallyInTheWindows95Look) {
    for (const char* name : {"alpha.txt", "beta.log", "gamma.dat", "sub/inner.txt"}) {
        MakeFile(name);
    }
    MakeFolder("another folder");
    const HWND owner =
        harness::MakeLogWindow("Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {120, 90, 760, 560});
    OPENFILENAMEA request = Request(OFN_HIDEREADONLY | OFN_FILEMUSTEXIST,
                                    "All files (*.*)|*.*|Text files (*.txt)|*.txt|");
    request.hwndOwner = owner;
    request.lpstrTitle = "Open file";
    quorvel::testing::TempFolder pictures;
    const char* keep = std::getenv("QUORVEL_SCREENSHOT_DIR");
    const std::string where = keep != nullptr ? std::string(keep) : pictures.Path().string();
    const BOOL result = Run(request, false, [&](Script& script) {
        script.Then([&] {
            EXPECT_FALSE(IsWindowEnabled(owner));
            EXPECT_EQ(GetWindow(dialog, GW_OWNER), owner);
            // The client area at the template's place, counted from the owner's client area.
            POINT ownerOrigin{0, 0};
            ClientToScreen(owner, &ownerOrigin);
            POINT origin{0, 0};
            ClientToScreen(dialog, &origin);
            RECT place{36, 24, 0, 0};
            MapDialogRect(dialog, &place);
            EXPECT_EQ(origin.x, ownerOrigin.x + place.left);
            EXPECT_EQ(origin.y, ownerOrigin.y + place.top);
            EXPECT_FALSE(IsWindowVisible(Item(chx1)));
            ClickLine(Item(lst1), 0);
        });
        script.Then([&] {
            UpdateWindow(dialog);
            EXPECT_EQ(Session::PixelAt(dialog, POINT{3, 3}), GetSysColor(COLOR_BTNFACE));
            RECT list{};
            GetClientRect(Item(lst2), &list);
            // A sunken list: a shadow line outside, the window colour inside.
            EXPECT_EQ(Session::PixelAt(Item(lst2), POINT{0, list.bottom / 2}),
                      GetSysColor(COLOR_BTNSHADOW));
            EXPECT_EQ(Session::PixelAt(Item(lst2), POINT{list.right - 20, list.bottom - 4}),
                      GetSysColor(COLOR_WINDOW));
            // The chosen file in the highlight colour.
            EXPECT_EQ(Session::PixelAt(Item(lst1), POINT{60, 4}), GetSysColor(COLOR_HIGHLIGHT));
            const std::string file = where + "/file_dialog.png";
            EXPECT_TRUE(Session::SavePng(dialog, file)) << file;
            PressCancel();
        });
    });
    EXPECT_FALSE(result);
    EXPECT_TRUE(IsWindowEnabled(owner));
    DestroyWindow(owner);
}

TEST_F(FileDialogTest, AProgramTemplateWithFewerItemsServesToo) {
    const std::string chosen = MakeFile("only.txt");
    const HINSTANCE module =
        resource::RegisterModuleResources(CustomTemplateResources(), resource::ModuleRole::Library);
    OPENFILENAMEA request = Request(OFN_ENABLETEMPLATE | OFN_FILEMUSTEXIST);
    request.hInstance = module;
    request.lpTemplateName = "SMALLFILEDIALOG";
    request.lpstrTitle = "Pick";
    const BOOL result = Run(request, false, [&](Script& script) {
        script.Then([&] {
            EXPECT_EQ(Item(lst2), nullptr);
            EXPECT_EQ(Lines(Item(lst1)), std::vector<std::string>{"only.txt"});
            DoubleClickLine(Item(lst1), 0);
        });
    });
    EXPECT_TRUE(result);
    EXPECT_STREQ(request.lpstrFile, chosen.c_str());
    resource::UnregisterModuleResources(module);
}

}  // namespace
}  // namespace commdlg_test
