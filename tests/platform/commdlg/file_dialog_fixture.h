// What the file dialog tests share: a headless session, a temporary folder of real files that
// the working directory is moved into for the test, a request filled the way callers fill it,
// and a run of the dialog that a script drives once it is on the screen.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "harness/script.h"
#include "harness/session.h"
#include "temp_folder.h"
#include "win/commdlg.h"
#include "win/user.h"

namespace commdlg_test {

using namespace win;

class FileDialogTest : public testing::Test {
  protected:
    FileDialogTest();
    ~FileDialogTest() override;

    // An empty file in the test's folder (folders on the way are made); its absolute path.
    std::string MakeFile(const std::string& relative) const;
    void MakeFolder(const std::string& relative) const;
    std::string Root() const { return root; }

    // A request as a program fills one: its own buffers, the filter given with '|' for the zero
    // bytes, filter index 1, the test's folder as initial directory.
    OPENFILENAMEA Request(DWORD flags, const std::string& filter = "All files|*.*|");

    // Runs the open (or save) dialog with the steps build adds to a script, which starts once
    // the dialog is on the screen (then in dialog). A script that failed fails the test.
    BOOL Run(OPENFILENAMEA& request, bool save, const std::function<void(harness::Script&)>& build);

    // What the steps do with the dialog and its message boxes.
    HWND Item(int id) const { return GetDlgItem(dialog, id); }
    // Into the name field, then Enter.
    void Type(const std::string& name) const;
    void PressOk() const;
    void PressCancel() const;
    static std::vector<std::string> Lines(HWND list);
    static int LineOf(HWND list, const std::string& text);
    static void ClickLine(HWND list, int line);
    static void DoubleClickLine(HWND list, int line);
    // The message box over the dialog, null while there is none.
    HWND Box() const;
    static std::string BoxText(HWND box);
    // Waits for the box, checks its text and that the dialog is disabled, answers with a key.
    void AnswerBox(harness::Script& script, const std::string& text, int key);

    HWND dialog = nullptr;
    harness::Session session;
    quorvel::testing::TempFolder folder;
    std::string fileBuffer = std::string(256, '\0');
    std::string titleBuffer = std::string(256, '\0');
    std::string filterBuffer;
    std::string scriptFailure;

  private:
    std::string root;
    std::string workingBefore;
};

}  // namespace commdlg_test
