// The common file dialogs: a modal dialog of the platform's own for choosing a file to open or a
// name to save under, with its folder and file lists, the file-name field and the list of file
// types, and the error of the last run.
//
// Names on this platform: a typed name may use '\' or '/' between folders; a leading drive
// letter ("C:") names the one drive there is, the root, so "C:\data\a.log" is "/data/a.log" and
// "C:a.log" is "a.log" in the dialog's folder. Folders and files are found in any letter case.
// The chosen path comes back absolute, with '/' between folders, in Windows-1252 (the files on
// disk are named in UTF-8; names the code page cannot spell are not listed).
#pragma once

#include "win/base.h"

namespace win {

using LPOFNHOOKPROC = UINT_PTR (*)(HWND, UINT, WPARAM, LPARAM);

struct OPENFILENAMEA {
    DWORD lStructSize;  // sizeof(OPENFILENAMEA), or OPENFILENAME_SIZE_VERSION_400A
    HWND hwndOwner;     // disabled while the dialog runs; the dialog is placed relative to it
    // With OFN_ENABLETEMPLATE the module of lpTemplateName; with OFN_ENABLETEMPLATEHANDLE a
    // global memory block (HGLOBAL) holding a dialog template.
    HINSTANCE hInstance;
    // Pairs of zero-terminated texts, a description and its patterns ("*.txt;*.log"), ended by
    // an empty text. Null: every file.
    LPCSTR lpstrFilter;
    // Null, or a description and a pattern, as above, listed before lpstrFilter's pairs (filter
    // index 0); the pattern last used is written back into it, cut to nMaxCustFilter.
    LPSTR lpstrCustomFilter;
    DWORD nMaxCustFilter;
    DWORD nFilterIndex;  // in and out: 1 for lpstrFilter's first pair, 0 for the custom one
    // In: the initial name (a name, a path, a pattern, or empty). Out: the chosen path; when it
    // does not fit, its size with the terminator in the first two bytes.
    LPSTR lpstrFile;
    DWORD nMaxFile;
    LPSTR lpstrFileTitle;  // null, or receives the chosen name without its folders (cut to fit)
    DWORD nMaxFileTitle;
    LPCSTR lpstrInitialDir;  // used when lpstrFile names no folder; null: the working directory
    LPCSTR lpstrTitle;       // null: "Open" or "Save As"
    DWORD Flags;             // OFN_ flags; OFN_READONLY and OFN_EXTENSIONDIFFERENT come back
    WORD nFileOffset;        // out: where the name starts in lpstrFile
    // Out: where the extension starts (after the dot); at the terminator for a name with no
    // extension, 0 for a name ending in a dot.
    WORD nFileExtension;
    LPCSTR lpstrDefExt;  // added (after a dot) to a typed name with no extension that is missing
    LPARAM lCustData;
    LPOFNHOOKPROC lpfnHook;
    LPCSTR lpTemplateName;
};
using LPOPENFILENAMEA = OPENFILENAMEA*;

// The size the structure had on the 32-bit platform, which callers written for it still give.
constexpr DWORD OPENFILENAME_SIZE_VERSION_400A = 76;

// Flags.
constexpr DWORD OFN_READONLY = 0x00000001;         // the read-only box is (or was) checked
constexpr DWORD OFN_OVERWRITEPROMPT = 0x00000002;  // saving: ask before replacing a file
constexpr DWORD OFN_HIDEREADONLY = 0x00000004;     // no read-only box
constexpr DWORD OFN_NOCHANGEDIR = 0x00000008;      // the working directory stays as it was
constexpr DWORD OFN_SHOWHELP = 0x00000010;         // no effect: there is no help button
constexpr DWORD OFN_ENABLEHOOK = 0x00000020;
constexpr DWORD OFN_ENABLETEMPLATE = 0x00000040;
constexpr DWORD OFN_ENABLETEMPLATEHANDLE = 0x00000080;
constexpr DWORD OFN_NOVALIDATE = 0x00000100;          // names with "<>| or controls pass too
constexpr DWORD OFN_ALLOWMULTISELECT = 0x00000200;    // no effect: one file is chosen
constexpr DWORD OFN_EXTENSIONDIFFERENT = 0x00000400;  // out: the extension is not lpstrDefExt
constexpr DWORD OFN_PATHMUSTEXIST = 0x00000800;
constexpr DWORD OFN_FILEMUSTEXIST = 0x00001000;     // implies OFN_PATHMUSTEXIST
constexpr DWORD OFN_CREATEPROMPT = 0x00002000;      // opening a missing file: ask to create it
constexpr DWORD OFN_SHAREAWARE = 0x00004000;        // no effect: files are not locked here
constexpr DWORD OFN_NOREADONLYRETURN = 0x00008000;  // no effect
constexpr DWORD OFN_NOTESTFILECREATE = 0x00010000;  // no trial creation of a new file
constexpr DWORD OFN_NONETWORKBUTTON = 0x00020000;   // no effect: there is no network button
constexpr DWORD OFN_NOLONGNAMES = 0x00040000;       // no effect

// CommDlgExtendedError codes.
constexpr DWORD CDERR_GENERALCODES = 0x0000;
constexpr DWORD CDERR_STRUCTSIZE = 0x0001;
constexpr DWORD CDERR_INITIALIZATION = 0x0002;  // no lpstrFile, or nMaxFile 0
constexpr DWORD CDERR_NOTEMPLATE = 0x0003;      // OFN_ENABLETEMPLATE without lpTemplateName
constexpr DWORD CDERR_NOHINSTANCE = 0x0004;     // a template flag without hInstance
constexpr DWORD CDERR_LOADSTRFAILURE = 0x0005;
constexpr DWORD CDERR_FINDRESFAILURE = 0x0006;  // the module has no such dialog template
constexpr DWORD CDERR_LOADRESFAILURE = 0x0007;  // a template that cannot be read
constexpr DWORD CDERR_LOCKRESFAILURE = 0x0008;  // a template block that cannot be locked
constexpr DWORD CDERR_MEMALLOCFAILURE = 0x0009;
constexpr DWORD CDERR_MEMLOCKFAILURE = 0x000A;
constexpr DWORD CDERR_NOHOOK = 0x000B;  // OFN_ENABLEHOOK without lpfnHook
constexpr DWORD CDERR_REGISTERMSGFAIL = 0x000C;
constexpr DWORD CDERR_DIALOGFAILURE = 0xFFFF;  // the dialog could not be made (a bad owner)
constexpr DWORD FNERR_FILENAMECODES = 0x3000;
constexpr DWORD FNERR_SUBCLASSFAILURE = 0x3001;
constexpr DWORD FNERR_INVALIDFILENAME = 0x3002;
constexpr DWORD FNERR_BUFFERTOOSMALL = 0x3003;

// The items of the file dialog, for hooks and for templates of the program's own
// (OFN_ENABLETEMPLATE), which need not have them all.
constexpr int chx1 = 0x0410;  // the read-only check box
constexpr int cmb1 = 0x0470;  // the list of file types
constexpr int edt1 = 0x0480;  // the file name
constexpr int lst1 = 0x0460;  // the files
constexpr int lst2 = 0x0461;  // the folders
constexpr int stc1 = 0x0440;  // the dialog's folder
constexpr int stc2 = 0x0441;  // "List Files of Type:"
constexpr int stc3 = 0x0442;  // "File Name:"

// Runs the dialog modally. The hook (OFN_ENABLEHOOK) is offered every message of the dialog
// first: WM_INITDIALOG after the dialog has set itself up, with the structure's address in
// lParam; a non-zero answer is the dialog's answer (for the WM_CTLCOLOR* messages, the brush),
// zero leaves the message to the dialog. TRUE when a file was chosen; FALSE when the dialog was
// cancelled (CommDlgExtendedError 0) or failed (its error).
BOOL GetOpenFileNameA(LPOPENFILENAMEA openFileName);
BOOL GetSaveFileNameA(LPOPENFILENAMEA openFileName);
// The error of the last file dialog run, 0 when it succeeded or was cancelled.
DWORD CommDlgExtendedError();

}  // namespace win
