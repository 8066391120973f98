// What the dialog and menu tests share: the program's resources linked in and registered, the
// stand-in controls, a headless session, a dialog procedure that writes down the commands it
// gets and lets a test answer messages itself, and a pump that runs messages through
// IsDialogMessageA as a dialog's loop does.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "dialog/dialog_builder.h"
#include "harness/session.h"
#include "resource/dialog_template.h"
#include "win/user.h"

namespace dialog_test {

// The answer of the test's hook; unset leaves the message to the default procedure (FALSE).
using Hook = std::function<win::INT_PTR(win::HWND, win::UINT, win::WPARAM, win::LPARAM)>;

class DialogFixture : public testing::Test {
  protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    static win::HINSTANCE Instance() { return instance; }
    // The ids of the commands (WM_COMMAND with notification code 0) the recording procedure
    // received, in order.
    static std::vector<int>& Commands();
    static void SetHook(Hook hook);
    static win::DLGPROC Recording() { return &RecordingProcedure; }

    // A modeless dialog from a template of the program's resources, shown.
    static win::HWND OpenProgramDialog(int templateId);
    static std::optional<win::resource::DialogTemplate> ProgramTemplate(int templateId);
    // A modeless dialog from a template built by the test, shown.
    static win::HWND OpenDialog(const win::resource::DialogTemplate& dialogTemplate);
    // Dispatches everything waiting, through IsDialogMessageA for the dialog.
    static void PumpDialog(win::HWND dialog);
    static void Type(win::HWND dialog, int virtualKey);
    static void TypeWith(win::HWND dialog, int modifier, int virtualKey);
    // Whether the edit field holds text and all of it is selected.
    static bool SelectsAllItsText(win::HWND edit);

    harness::Session session;

  private:
    static win::INT_PTR RecordingProcedure(win::HWND, win::UINT, win::WPARAM, win::LPARAM);
    static win::HINSTANCE instance;
};

// The pop-up menu on the screen, null when none is.
win::HWND FindPopupMenu();

// Items are made as the platform's own boxes make theirs.
using win::resource::MakeDialogItem;
win::resource::DialogTemplate MakeTemplate(win::DWORD style, win::RECT units,
                                           std::vector<win::resource::DialogItemTemplate> items);

}  // namespace dialog_test
