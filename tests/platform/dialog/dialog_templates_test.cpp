// Every template of the program at its real size: every text of a static or button item fits
// its item's width in the dialog font, every panel item (1000, 1001, ...) lies where the toolkit
// computes it from the frame metrics, and a screenshot of each is saved (into
// QUORVEL_SCREENSHOT_DIR when set, else the test's own folder).
#include <cstdlib>
#include <string>

#include "dialog/dialog_font.h"
#include "dialog_fixture.h"
#include "gdi/window_canvas.h"
#include "temp_folder.h"
#include "window/window_painting.h"

namespace dialog_test {
namespace {

using namespace win;

constexpr int kProgramTemplates[] = {5001, 5002, 5003, 5004, 5006, 8003, 8004, 8005, 8008, 8009};
// A push button's text keeps clear of its 3D edges; a radio button's or check box's text lies
// beside its 13-pixel mark and a gap.
constexpr int kButtonEdges = 2 * 3;
constexpr int kMarkAndGap = 13 + 4;

class DialogTemplates : public DialogFixture {};

bool IsButton(const resource::DialogItemTemplate& item) {
    return resource::ClassNameOf(item.windowClass) == "Button";
}

bool IsTextStatic(const resource::DialogItemTemplate& item) {
    const DWORD type = item.style & SS_TYPEMASK;
    return resource::ClassNameOf(item.windowClass) == "Static" && !item.text.isOrdinal &&
           (type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT || type == SS_SIMPLE ||
            type == SS_LEFTNOWORDWRAP);
}

// The room the item leaves its text, in pixels.
int TextRoom(const resource::DialogItemTemplate& item, SIZE baseUnits) {
    const RECT pixels = dialog::DialogUnitsToPixels(
        RECT{item.x, item.y, item.x + item.cx, item.y + item.cy}, baseUnits);
    const int width = pixels.right - pixels.left;
    if (!IsButton(item)) {
        return width;
    }
    const DWORD type = item.style & BS_TYPEMASK;
    const bool pushed = type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON || type == BS_OWNERDRAW;
    return width - (pushed ? kButtonEdges : kMarkAndGap);
}

int TextWidth(const std::string& text, HFONT font, bool prefixes) {
    const HDC dc = GetDC(nullptr);
    const HGDIOBJ previous = SelectObject(dc, font);
    RECT rect{0, 0, 0, 0};
    DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &rect,
              DT_SINGLELINE | DT_CALCRECT | (prefixes ? 0 : DT_NOPREFIX));
    SelectObject(dc, previous);
    ReleaseDC(nullptr, dc);
    return rect.right - rect.left;
}

TEST_F(DialogTemplates, EveryTextFitsItsItemInTheDialogFont) {
    int measured = 0;
    for (const int id : kProgramTemplates) {
        const auto dialogTemplate = ProgramTemplate(id);
        ASSERT_TRUE(dialogTemplate) << id;
        const dialog::DialogFontChoice font = dialog::ChooseDialogFont(dialogTemplate->font);
        for (const auto& item : dialogTemplate->items) {
            if ((!IsButton(item) && !IsTextStatic(item)) || item.text.text.empty()) {
                continue;
            }
            const bool prefixes = (item.style & SS_NOPREFIX) == 0 || IsButton(item);
            const int width = TextWidth(item.text.text, font.font, prefixes);
            EXPECT_LE(width, TextRoom(item, font.baseUnits))
                << "template " << id << ", item " << static_cast<int>(item.id) << " \""
                << item.text.text << "\"";
            ++measured;
        }
        if (font.owned) {
            DeleteObject(font.font);
        }
    }
    EXPECT_GT(measured, 100);
}

TEST_F(DialogTemplates, ScreenshotsAtRealSizeWithEveryPanelOnItsItem) {
    quorvel::testing::TempFolder folder;
    const char* keep = std::getenv("QUORVEL_SCREENSHOT_DIR");
    const std::string where = keep != nullptr ? std::string(keep) : folder.Path().string();
    for (const int id : kProgramTemplates) {
        const HWND dialog = OpenProgramDialog(id);
        ASSERT_NE(dialog, nullptr) << id;
        session.Pump();
        RECT window{};
        GetWindowRect(dialog, &window);
        const POINT origin{
            window.left + GetSystemMetrics(SM_CXFRAME),
            window.top + GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYFRAME)};
        const auto dialogTemplate = ProgramTemplate(id);
        for (const auto& item : dialogTemplate->items) {
            if (item.id < 1000 || item.id > 1010) {
                continue;
            }
            RECT expected{item.x, item.y, item.x + item.cx, item.y + item.cy};
            MapDialogRect(dialog, &expected);
            RECT panel{};
            GetWindowRect(GetDlgItem(dialog, static_cast<int>(item.id)), &panel);
            OffsetRect(&panel, -origin.x, -origin.y);
            EXPECT_TRUE(EqualRect(&panel, &expected)) << "template " << id << " panel " << item.id;
        }
        const std::string file = where + "/template_" + std::to_string(id) + ".png";
        EXPECT_TRUE(harness::Session::SavePng(dialog, file)) << file;
        DestroyWindow(dialog);
    }
}

}  // namespace
}  // namespace dialog_test
