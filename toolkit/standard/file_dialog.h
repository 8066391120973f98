// The platform's common dialogs for choosing a file to open or a name to save under, with the
// toolkit's look: three-dimensional controls, button-face colours (edit fields included) and the
// dialog centred over its owner. Each runs to its end inside the constructor; the object then
// only holds the answer.
//
// A filter is a list of description|pattern| pairs, each part followed by '|':
// "Text files|*.txt|All files|*.*|".
#pragma once

#include <cstddef>
#include <cstdint>

#include "win/user.h"

namespace toolkit {

constexpr std::size_t kFileDialogText = 256;

class FileOpenDialog {
  public:
    // The file must exist. A null title gives "Open file".
    FileOpenDialog(win::HWND owner, const char* initialDirectory, const char* filter,
                   const char* initialFile, const char* title);

    // Non-zero when a file was chosen.
    int GetResult() const { return result; }
    // The chosen path; the initial file name when nothing was chosen.
    const char* GetFileName() const { return fileName; }

  private:
    std::int32_t result;
    char fileName[kFileDialogText];
};

class FileSaveDialog {
  public:
    // A null title gives "Save file".
    FileSaveDialog(win::HWND owner, const char* initialDirectory, const char* filter,
                   const char* initialFile, const char* title);

    int GetResult() const { return result; }
    const char* GetFileName() const { return fileName; }

  private:
    std::int32_t result;
    char fileName[kFileDialogText];
};

// The filter as the common dialog reads it: each '|' made a zero byte, so that the list ends
// with an empty string. Cut to fit list, which always ends with two zero bytes.
void FileFilterList(const char* filter, char (&list)[kFileDialogText]);

// The hook of both dialogs, valid only while one of them runs: it centres the dialog over its
// owner, makes its controls three-dimensional and paints them in the button-face colour.
win::UINT_PTR FileDialogHook(win::HWND dialog, win::UINT message, win::WPARAM wParam,
                             win::LPARAM lParam);

}  // namespace toolkit
