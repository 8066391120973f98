/*
 * Drives the real open and save dialogs from inside their own modal loop. Run queues a script on
 * the session's manual clock before it calls the dialog function, which returns only when the
 * dialog closes; the script's steps find the dialog, store it in the dialog member and act on it
 * through the other helpers. Those helpers therefore make sense only within a step. Request lends
 * out the fixture's own buffers, so a request is valid as long as the fixture lives and until the
 * next Request call.
 */
#include "file_dialog_fixture.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "window/window_tree.h"

namespace commdlg_test {

namespace fs = std::filesystem;

// The canonical path has symbolic links resolved, so paths built from it can be compared as text
// with those the dialog derives from the working directory.
FileDialogTest::FileDialogTest() : root(fs::canonical(folder.Path()).string()) {
    workingBefore = fs::current_path().string();
    fs::current_path(root);
}

FileDialogTest::~FileDialogTest() {
    // Runs before the members are destroyed, so the process has left the temporary folder by the
    // time that goes.
    fs::current_path(workingBefore);
}

std::string FileDialogTest::MakeFile(const std::string& relative) const {
    const fs::path path = fs::path(root) / relative;
    fs::create_directories(path.parent_path());
    std::ofstream(path) << "";
    return path.string();
}

void FileDialogTest::MakeFolder(const std::string& relative) const {
    fs::create_directories(fs::path(root) / relative);
}

OPENFILENAMEA FileDialogTest::Request(DWORD flags, const std::string& filter) {
    fileBuffer.assign(fileBuffer.size(), '\0');
    filterBuffer = filter;
    // The filter is a list of zero-terminated strings closed by an empty one. "All files|*.*|"
    // ends in a zero of its own, and the one c_str() adds after it closes the list.
    std::replace(filterBuffer.begin(), filterBuffer.end(), '|', '\0');
    OPENFILENAMEA request{};
    request.lStructSize = sizeof request;
    request.lpstrFilter = filterBuffer.c_str();
    request.nFilterIndex = 1;
    request.lpstrFile = fileBuffer.data();
    // One byte less than the buffer has, 255 of 256, so its last byte stays zero.
    request.nMaxFile = static_cast<DWORD>(fileBuffer.size() - 1);
    request.lpstrFileTitle = titleBuffer.data();
    request.nMaxFileTitle = static_cast<DWORD>(titleBuffer.size() - 1);
    request.lpstrInitialDir = root.c_str();
    request.Flags = flags;
    return request;
}

BOOL FileDialogTest::Run(OPENFILENAMEA& request, bool save,
                         const std::function<void(harness::Script&)>& build) {
    // The caption is how the script finds the dialog, so it must match the title the dialog gives
    // itself when the request has none.
    const std::string caption = request.lpstrTitle != nullptr ? request.lpstrTitle
                                : save                        ? "Save As"
                                                              : "Open";
    dialog = nullptr;
    harness::Script script(session.Clock());
    script
        .WaitUntil(
            [&] {
                const HWND shown = harness::Session::FindTopLevel(caption);
                return shown != nullptr && IsWindowVisible(shown) != FALSE;
            },
            1000, "the dialog")
        .Then([&] { dialog = harness::Session::FindTopLevel(caption); });
    build(script);
    script.Start();
    // Blocks until a step closes the dialog, which is why the script has to be started before this
    // call.
    const BOOL result = save ? GetSaveFileNameA(&request) : GetOpenFileNameA(&request);
    EXPECT_TRUE(script.Failure().empty()) << script.Failure();
    EXPECT_TRUE(script.Finished());
    return result;
}

void FileDialogTest::Type(const std::string& name) const {
    const HWND field = Item(edt1);
    harness::Session::Click(field, POINT{4, 4});
    SetWindowTextA(field, name.c_str());
    harness::Session::TypeKey(VK_RETURN);
}

void FileDialogTest::PressOk() const {
    harness::Session::Click(Item(IDOK), POINT{5, 5});
}

void FileDialogTest::PressCancel() const {
    harness::Session::Click(Item(IDCANCEL), POINT{5, 5});
}

std::vector<std::string> FileDialogTest::Lines(HWND list) {
    std::vector<std::string> lines;
    const auto count = static_cast<int>(SendMessageA(list, LB_GETCOUNT, 0, 0));
    for (int line = 0; line < count; ++line) {
        char text[256] = {};
        // The message carries no buffer size, so lines must be shorter than 256 characters.
        SendMessageA(list, LB_GETTEXT, static_cast<WPARAM>(line), reinterpret_cast<LPARAM>(text));
        lines.emplace_back(text);
    }
    return lines;
}

int FileDialogTest::LineOf(HWND list, const std::string& text) {
    const std::vector<std::string> lines = Lines(list);
    const auto found = std::find(lines.begin(), lines.end(), text);
    return found == lines.end() ? -1 : static_cast<int>(found - lines.begin());
}

void FileDialogTest::ClickLine(HWND list, int line) {
    // Scrolls first, because a line outside the visible part has a rectangle outside the list, and
    // a click there would miss it.
    SendMessageA(list, LB_SETTOPINDEX, static_cast<WPARAM>(line), 0);
    RECT rect{};
    SendMessageA(list, LB_GETITEMRECT, static_cast<WPARAM>(line), reinterpret_cast<LPARAM>(&rect));
    harness::Session::Click(list, POINT{rect.left + 4, (rect.top + rect.bottom) / 2});
}

void FileDialogTest::DoubleClickLine(HWND list, int line) {
    // Nothing here moves the manual clock between the two clicks, so they fall at the same time
    // and place and count as a double click.
    ClickLine(list, line);
    ClickLine(list, line);
}

HWND FileDialogTest::Box() const {
    for (const HWND window : win::window::Tree().TopLevels()) {
        if (window != dialog && GetWindow(window, GW_OWNER) == dialog &&
            IsWindowVisible(window) != FALSE) {
            return window;
        }
    }
    return nullptr;
}

std::string FileDialogTest::BoxText(HWND box) {
    for (HWND child = GetWindow(box, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        char name[16] = {};
        GetClassNameA(child, name, sizeof name);
        const std::string text = harness::Session::TextOf(child);
        // Statics without text, such as one that shows an icon, are passed over to reach the
        // message.
        if (std::string(name) == "Static" && !text.empty()) {
            return text;
        }
    }
    return {};
}

void FileDialogTest::AnswerBox(harness::Script& script, const std::string& text, int key) {
    // The steps run after this function has returned, so text and key are captured by value; a
    // reference would dangle by then.
    script.WaitUntil([this] { return Box() != nullptr; }, 1000, "the message box: " + text)
        .Then([this, text, key] {
            EXPECT_EQ(BoxText(Box()), text);
            EXPECT_FALSE(IsWindowEnabled(dialog));
            harness::Session::TypeKey(key);
        });
}

}  // namespace commdlg_test
