// One run of the file dialog: its folder, the file types and the pattern in force, the events of
// its items, the checks a chosen name passes, and what was chosen.
#pragma once

#include <string>
#include <vector>

#include "commdlg/file_filters.h"
#include "resource/dialog_template.h"
#include "win/commdlg.h"
#include "win/user.h"

namespace win::commdlg {

// What the dialog ended with when the user chose a file.
struct FileChoice {
    std::string path;  // absolute, as file_path.h writes paths
    DWORD filterIndex = 0;
    std::string pattern;  // the pattern in force
    bool readOnly = false;
};

class FileDialog {
  public:
    FileDialog(OPENFILENAMEA& request, bool saving);

    FileDialog(const FileDialog&) = delete;
    FileDialog& operator=(const FileDialog&) = delete;

    // Runs the dialog modally from the template, its items belonging to instance: IDOK when a
    // file was chosen, IDCANCEL when not, -1 when the dialog could not be made.
    INT_PTR Run(const resource::DialogTemplate& dialogTemplate, HINSTANCE instance);
    const FileChoice& Choice() const { return choice; }
    const std::string& Folder() const { return folder; }

  private:
    static INT_PTR Procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
    // The running dialog of that window; null before its WM_INITDIALOG.
    static FileDialog* Find(HWND dialog);
    UINT_PTR Hook(UINT message, WPARAM wParam, LPARAM lParam) const;

    void Initialise();
    void ReadInitialName();
    void FillFilterList();
    void Command(int id, WORD code);

    // The folder and the lists.
    bool ChangeFolder(const std::string& path);
    void FillFolderList();
    void FillFileList();
    void OpenFolderAt(int line);
    void SelectFilter(int index);
    void ShowPattern();

    // OK, Enter and a double click on a file: the name in the field is a pattern, a folder or
    // the file chosen.
    void Confirm();
    void UsePattern(const std::string& typed, const std::string& path);
    bool Accepts(const std::string& typed, std::string path);
    // Message boxes over the dialog, with its caption: name followed by text. The name field
    // has the focus again afterwards.
    bool Ask(const char* text, const std::string& name, UINT type) const;
    void Complain(const char* text, const std::string& name) const;
    int Say(const char* text, const std::string& name, UINT type) const;

    HWND Item(int id) const { return GetDlgItem(window, id); }
    std::string FieldText() const;
    void SetField(const std::string& text) const;
    DWORD FilterIndexOf(int comboIndex) const;

    OPENFILENAMEA& request;
    const bool saving;
    HWND window = nullptr;
    bool hooked = false;              // the hook has had its WM_INITDIALOG
    std::vector<FileFilter> filters;  // the custom pair first when there is one
    bool hasCustomFilter = false;
    std::string folder;
    std::string pattern;
    std::string initialName;
    std::vector<std::string> folderLines;  // the folder each line of the folder list opens
    int currentFolderLine = -1;
    FileChoice choice;
};

}  // namespace win::commdlg
