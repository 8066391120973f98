/*
 * Runs one Open or Save As dialog from its template to a stored choice. Run registers the object
 * and RunDialogBox calls Procedure, which offers messages to the caller's hook and then handles
 * WM_COMMAND through Command. The lists are filled from folder and pattern, so pattern has to be
 * set before ChangeFolder is called. Confirm sorts the typed text into pattern, folder or file;
 * for a file, Accepts runs the checks and fills choice, and EndDialog then closes the dialog with
 * IDOK.
 */
#include "commdlg/file_dialog.h"

#include <algorithm>
#include <cstring>

#include "commdlg/disk_entries.h"
#include "commdlg/file_dialog_items.h"
#include "commdlg/file_path.h"
#include "commdlg/folder_label.h"
#include "dialog/modal_loop.h"

namespace win::commdlg {

namespace {

// The resource script names the items by the numbers the code knows them by.
static_assert(FILE_DIALOG_READ_ONLY == chx1 && FILE_DIALOG_TYPES == cmb1 &&
              FILE_DIALOG_NAME == edt1 && FILE_DIALOG_FILES == lst1 &&
              FILE_DIALOG_FOLDERS == lst2 && FILE_DIALOG_FOLDER == stc1 &&
              FILE_DIALOG_TYPES_LABEL == stc2 && FILE_DIALOG_NAME_LABEL == stc3 &&
              FILE_DIALOG_OK == IDOK && FILE_DIALOG_CANCEL == IDCANCEL);

// What the dialog says about a name it cannot take; each text follows the name.
constexpr const char* kFileNotFound =
    "\nFile not found.\nPlease verify the correct file name was given.";
constexpr const char* kPathNotFound =
    "\nPath not found.\nPlease verify the correct path was given.";
constexpr const char* kInvalidName =
    "\nThe file name is not valid.\nPlease verify the correct file name was given.";
constexpr const char* kCannotCreate =
    "\nThe file cannot be created.\nPlease verify the path and your access rights.";
constexpr const char* kCreatePrompt = "\nThis file does not exist.\nDo you want to create it?";
constexpr const char* kReplacePrompt = " already exists.\nDo you want to replace it?";

// The folder list shows each folder this many blanks further in than the one it is in.
constexpr std::size_t kIndent = 3;

// The characters the platform's programs never allowed in a file name; on this platform they
// would be legal, but a name holding them was mistyped.
bool ValidName(const std::string& name) {
    // strchr also finds the terminator of its string, but a null character is already caught by
    // the test for values below 0x20. The cast matters where char is signed: 0xE9 would be
    // negative and count as a control character.
    return std::none_of(name.begin(), name.end(), [](char c) {
        return static_cast<unsigned char>(c) < 0x20 || std::strchr("\"<>|", c) != nullptr;
    });
}

// A file type without patterns lists every file.
std::string PatternOf(const FileFilter& filter) {
    if (filter.patterns.empty()) {
        return std::string(1, '*');
    }
    return filter.patterns;
}

// The dialogs in progress, newest last; there can be several, as a hook may open another file
// dialog while one runs. The pointers are not owned: Run adds its own and takes it out again.
std::vector<FileDialog*>& Running() {
    static std::vector<FileDialog*> dialogs;
    return dialogs;
}

}  // namespace

FileDialog::FileDialog(OPENFILENAMEA& openFileName, bool save)
    : request(openFileName), saving(save) {}

INT_PTR FileDialog::Run(const resource::DialogTemplate& dialogTemplate, HINSTANCE instance) {
    // Registered before the window exists, so that Find can match this object as soon as
    // WM_INITDIALOG has set its window. The entry has to go before Run returns, or Find would read
    // a dead object.
    Running().push_back(this);
    const INT_PTR result = dialog::RunDialogBox(dialogTemplate, instance, request.hwndOwner,
                                                &Procedure, reinterpret_cast<LPARAM>(this));
    Running().erase(std::find(Running().begin(), Running().end(), this));
    return result;
}

FileDialog* FileDialog::Find(HWND dialog) {
    for (FileDialog* running : Running()) {
        if (running->window == dialog) {
            return running;
        }
    }
    return nullptr;
}

INT_PTR FileDialog::Procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        // lParam carries the pointer Run gave to RunDialogBox. window has to be stored before
        // Initialise, which reaches the items through it.
        auto* self = reinterpret_cast<FileDialog*>(lParam);
        self->window = dialog;
        self->Initialise();
        // The hook hears nothing before WM_INITDIALOG. Without a hook the answer is FALSE:
        // Initialise has put the focus on the name.
        self->hooked = true;
        return static_cast<INT_PTR>(
            self->Hook(message, wParam, reinterpret_cast<LPARAM>(&self->request)));
    }
    // Messages before WM_INITDIALOG (the font) need nothing of the dialog.
    FileDialog* self = Find(dialog);
    if (self == nullptr) {
        return FALSE;
    }
    // A nonzero answer from the hook ends the handling here, so a hook can take over a WM_COMMAND
    // such as OK before Command sees it.
    if (const UINT_PTR answer = self->Hook(message, wParam, lParam); answer != 0) {
        return static_cast<INT_PTR>(answer);
    }
    if (message == WM_COMMAND) {
        self->Command(LOWORD(wParam), HIWORD(wParam));
        return TRUE;
    }
    return FALSE;
}

UINT_PTR FileDialog::Hook(UINT message, WPARAM wParam, LPARAM lParam) const {
    if (!hooked || (request.Flags & OFN_ENABLEHOOK) == 0 || request.lpfnHook == nullptr) {
        return 0;
    }
    return request.lpfnHook(window, message, wParam, lParam);
}

// ---- Setting up ----

void FileDialog::Initialise() {
    const char* title = request.lpstrTitle != nullptr ? request.lpstrTitle
                        : saving                      ? "Save As"
                                                      : "Open";
    SetWindowTextA(window, title);
    // Comes before the other steps because it sets pattern; ReadInitialName may replace it, and
    // ChangeFolder then lists the files by it.
    FillFilterList();
    const std::string working = WorkingFolder();
    const std::string initialDir = request.lpstrInitialDir != nullptr
                                       ? JoinPath(working, PlatformName(request.lpstrInitialDir))
                                       : working;
    // An initial folder that cannot be found gives way to the working directory. This is a first
    // value only, for ReadInitialName to join a relative name to.
    folder = LookUpEntry(initialDir).kind == EntryKind::Folder ? initialDir : working;
    ReadInitialName();
    // Tried in turn: the wanted folder, the working directory, the root. A failed ChangeFolder
    // leaves everything as it was, so the next try starts clean.
    if (!ChangeFolder(folder) && !ChangeFolder(working)) {
        ChangeFolder("/");
    }
    SetField(initialName.empty() ? pattern : initialName);
    const HWND readOnly = Item(chx1);
    if ((request.Flags & OFN_HIDEREADONLY) != 0) {
        ShowWindow(readOnly, SW_HIDE);
    }
    CheckDlgButton(window, chx1, static_cast<UINT>((request.Flags & OFN_READONLY) != 0));
    SetFocus(Item(edt1));
}

// A name given with a folder opens the dialog in that folder; a pattern becomes the pattern.
void FileDialog::ReadInitialName() {
    if (request.lpstrFile == nullptr) {
        return;
    }
    const std::string given(
        Trimmed(std::string_view(request.lpstrFile, strnlen(request.lpstrFile, request.nMaxFile))));
    if (given.empty()) {
        return;
    }
    const std::string name = PlatformName(given);
    const std::string path = JoinPath(folder, name);
    // With folder "/work", the name "docs/a.txt" gives the path "/work/docs/a.txt". If
    // "/work/docs" exists it becomes the folder, and "a.txt" is left as the name.
    if (name.find('/') != std::string::npos &&
        LookUpEntry(FolderOf(path)).kind == EntryKind::Folder) {
        folder = FolderOf(path);
    }
    initialName = name.substr(NameOffset(name));
    if (HasWildcard(initialName)) {
        pattern = initialName;
    }
}

void FileDialog::FillFilterList() {
    const FileFilter custom = ReadCustomFilter(request.lpstrCustomFilter, request.nMaxCustFilter);
    hasCustomFilter = !custom.description.empty();
    if (hasCustomFilter) {
        filters.push_back(custom);
    }
    for (FileFilter& filter : ReadFilterList(request.lpstrFilter)) {
        filters.push_back(std::move(filter));
    }
    const HWND combo = Item(cmb1);
    // SelectFilter and FilterIndexOf use line numbers as positions in filters, so the combo box
    // has to keep this order; with CBS_SORT, CB_ADDSTRING would sort the lines.
    for (const FileFilter& filter : filters) {
        SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(filter.description.c_str()));
    }
    // Index 0 is the custom pair, 1 the list's first; one out of range takes the first line.
    std::size_t line = request.nFilterIndex;
    // Without a custom pair an nFilterIndex of 2 means filters[1]; with one it means filters[2],
    // as the pair takes position 0. A 0 without a custom pair stays 0, the first line.
    if (!hasCustomFilter && line > 0) {
        --line;
    }
    if (line >= filters.size()) {
        line = 0;
    }
    if (filters.empty()) {
        pattern.assign(1, '*');
        return;
    }
    SendMessageA(combo, CB_SETCURSEL, line, 0);
    pattern = PatternOf(filters[line]);
}

DWORD FileDialog::FilterIndexOf(int line) const {
    if (line < 0 || filters.empty()) {
        return 0;
    }
    return static_cast<DWORD>(hasCustomFilter ? line : line + 1);
}

// ---- Items ----

std::string FileDialog::FieldText() const {
    const HWND field = Item(edt1);
    // The extra character is room for the terminator GetWindowTextA writes: a text of 4 gets a
    // buffer of 5, and resize cuts it back to 4.
    std::string text(static_cast<std::size_t>(std::max(GetWindowTextLengthA(field), 0)) + 1, '\0');
    const int length = GetWindowTextA(field, text.data(), static_cast<int>(text.size()));
    text.resize(static_cast<std::size_t>(std::max(length, 0)));
    return text;
}

void FileDialog::SetField(const std::string& text) const {
    const HWND field = Item(edt1);
    SetWindowTextA(field, text.c_str());
    SendMessageA(field, EM_SETSEL, 0, -1);
}

void FileDialog::Command(int id, WORD code) {
    switch (id) {
        case IDOK:
            Confirm();
            break;
        case IDCANCEL:
            EndDialog(window, IDCANCEL);
            break;
        case lst1:
            if (code == LBN_SELCHANGE || code == LBN_DBLCLK) {
                const HWND list = Item(lst1);
                // LB_GETCURSEL answers LB_ERR, which is -1, when no line is selected. Both results
                // are tested before the length is used to size a buffer.
                const LRESULT line = SendMessageA(list, LB_GETCURSEL, 0, 0);
                const LRESULT length =
                    SendMessageA(list, LB_GETTEXTLEN, static_cast<WPARAM>(line), 0);
                if (line >= 0 && length >= 0) {
                    std::string name(static_cast<std::size_t>(length) + 1, '\0');
                    SendMessageA(list, LB_GETTEXT, static_cast<WPARAM>(line),
                                 reinterpret_cast<LPARAM>(name.data()));
                    name.resize(static_cast<std::size_t>(length));
                    SetField(name);
                    if (code == LBN_DBLCLK) {
                        Confirm();
                    }
                }
            }
            break;
        case lst2:
            if (code == LBN_DBLCLK) {
                OpenFolderAt(static_cast<int>(SendMessageA(Item(lst2), LB_GETCURSEL, 0, 0)));
            }
            break;
        case cmb1:
            if (code == CBN_SELCHANGE) {
                SelectFilter(static_cast<int>(SendMessageA(Item(cmb1), CB_GETCURSEL, 0, 0)));
            }
            break;
        default:
            break;
    }
}

// ---- The folder and the lists ----

bool FileDialog::ChangeFolder(const std::string& path) {
    // Nothing changes until the lookup has found a folder, so a false return leaves folder and
    // both lists as they were. entry.path is kept rather than path because it has the spelling on
    // the disk.
    const DiskEntry entry = LookUpEntry(path);
    if (entry.kind != EntryKind::Folder) {
        return false;
    }
    folder = entry.path;
    const HWND label = Item(stc1);
    SetWindowTextA(label, FittedFolderText(label, folder).c_str());
    FillFolderList();
    FillFileList();
    return true;
}

// The folders from the root down to the dialog's folder, then the folders in it, each further
// in than the one it is in.
void FileDialog::FillFolderList() {
    const HWND list = Item(lst2);
    // The list and folderLines are emptied together, because the item data of each line is an
    // index into folderLines.
    SendMessageA(list, LB_RESETCONTENT, 0, 0);
    folderLines.clear();
    auto add = [&](const std::string& path, std::size_t depth) {
        const std::string label = std::string(depth * kIndent, ' ') +
                                  (path == "/" ? path : path.substr(NameOffset(path)));
        // LB_INSERTSTRING with -1 appends without sorting, even in a list with LBS_SORT, so the
        // order of the tree is kept.
        const LRESULT line = SendMessageA(list, LB_INSERTSTRING, static_cast<WPARAM>(-1),
                                          reinterpret_cast<LPARAM>(label.c_str()));
        SendMessageA(list, LB_SETITEMDATA, static_cast<WPARAM>(line),
                     static_cast<LPARAM>(folderLines.size()));
        folderLines.push_back(path);
    };
    const std::vector<std::string> chain = FolderChain(folder);
    for (std::size_t depth = 0; depth < chain.size(); ++depth) {
        add(chain[depth], depth);
    }
    currentFolderLine = static_cast<int>(chain.size()) - 1;
    for (const std::string& name : ListSubfolders(folder)) {
        add(JoinPath(folder, name), chain.size());
    }
    SendMessageA(list, LB_SETCURSEL, static_cast<WPARAM>(currentFolderLine), 0);
}

void FileDialog::FillFileList() {
    const HWND list = Item(lst1);
    SendMessageA(list, LB_RESETCONTENT, 0, 0);
    for (const std::string& name : ListFiles(folder, SplitPatterns(pattern))) {
        SendMessageA(list, LB_INSERTSTRING, static_cast<WPARAM>(-1),
                     reinterpret_cast<LPARAM>(name.c_str()));
    }
}

void FileDialog::OpenFolderAt(int line) {
    const LRESULT data = SendMessageA(Item(lst2), LB_GETITEMDATA, static_cast<WPARAM>(line), 0);
    if (line < 0 || data < 0 || static_cast<std::size_t>(data) >= folderLines.size()) {
        return;
    }
    // A copy, because ChangeFolder refills folderLines and a reference into it would be left
    // dangling.
    const std::string target = folderLines[static_cast<std::size_t>(data)];
    if (!ChangeFolder(target)) {
        // The folder went away since it was listed.
        Complain(kPathNotFound, target);
        FillFolderList();
        return;
    }
    ShowPattern();
}

void FileDialog::SelectFilter(int line) {
    if (line < 0 || static_cast<std::size_t>(line) >= filters.size()) {
        return;
    }
    pattern = PatternOf(filters[static_cast<std::size_t>(line)]);
    FillFileList();
    ShowPattern();
}

void FileDialog::ShowPattern() {
    SetField(pattern);
}

// ---- Choosing ----

void FileDialog::Confirm() {
    // Enter on a folder of the list opens it.
    const HWND folders = Item(lst2);
    if (folders != nullptr && GetFocus() == folders) {
        const auto line = static_cast<int>(SendMessageA(folders, LB_GETCURSEL, 0, 0));
        // The current folder's line is selected whenever the list is filled, so Enter there goes
        // on to the name field instead of opening the same folder again.
        if (line >= 0 && line != currentFolderLine) {
            OpenFolderAt(line);
            return;
        }
    }
    const std::string typed(Trimmed(FieldText()));
    if (typed.empty()) {
        return;
    }
    const std::string name = PlatformName(typed);
    const std::string path = JoinPath(folder, name);
    if (HasWildcard(name)) {
        UsePattern(typed, path);
        return;
    }
    const DiskEntry entry = LookUpEntry(path);
    if (entry.kind == EntryKind::Folder) {
        ChangeFolder(entry.path);
        ShowPattern();
        return;
    }
    if (name.back() == '/') {
        Complain(kPathNotFound, typed);
    } else if (Accepts(typed, path)) {
        EndDialog(window, IDOK);
    }
}

// A pattern lists the files of its folder that match it.
void FileDialog::UsePattern(const std::string& typed, const std::string& path) {
    const std::string previous = pattern;
    pattern = path.substr(NameOffset(path));
    if (!ChangeFolder(FolderOf(path))) {
        pattern = previous;
        Complain(kPathNotFound, typed);
        return;
    }
    ShowPattern();
}

// The checks the flags ask for, each with its message; true when the name is taken.
bool FileDialog::Accepts(const std::string& typed, std::string path) {
    const DWORD flags = request.Flags;
    std::string shown = typed;
    if ((flags & OFN_NOVALIDATE) == 0 && !ValidName(typed)) {
        Complain(kInvalidName, shown);
        return false;
    }
    DiskEntry entry = LookUpEntry(path);
    const char* extension = request.lpstrDefExt;
    // Only a name that is not on the disk and has no extension gets the default one: with "txt",
    // "notes" becomes "notes.txt", while an existing file "notes" is taken as it is. The longer
    // name may exist too, so it is looked up again.
    if (entry.kind == EntryKind::Missing && extension != nullptr && *extension != '\0' &&
        ExtensionOffset(path) == path.size()) {
        path += std::string(".") + extension;
        shown += std::string(".") + extension;
        entry = LookUpEntry(path);
    }
    // Confirm has already opened any folder of the name as typed, so a folder here comes from the
    // added extension, such as one called "notes.txt".
    if (entry.kind == EntryKind::Folder) {
        Complain(kInvalidName, shown);
        return false;
    }
    if (entry.kind == EntryKind::NoFolder &&
        (flags & (OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST)) != 0) {
        Complain(kPathNotFound, shown);
        return false;
    }
    const bool exists = entry.kind == EntryKind::File;
    if (!exists && (flags & OFN_FILEMUSTEXIST) != 0) {
        Complain(kFileNotFound, shown);
        return false;
    }
    bool creating = saving && !exists;
    // In an Open dialog a yes makes this a new file, which then goes through the same create trial
    // as one being saved.
    if (!exists && !saving && (flags & OFN_CREATEPROMPT) != 0) {
        if (!Ask(kCreatePrompt, shown, MB_YESNO | MB_ICONQUESTION)) {
            return false;
        }
        creating = true;
    }
    if (exists && saving && (flags & OFN_OVERWRITEPROMPT) != 0 &&
        !Ask(kReplacePrompt, shown, MB_YESNO | MB_ICONEXCLAMATION)) {
        return false;
    }
    if (creating && (flags & OFN_NOTESTFILECREATE) == 0) {
        // The trial comes after the other checks and questions, so no file is made for a name they
        // refuse. It opens the path as spelled, hence entry.path, whose existing folders have
        // their letter case from the disk.
        const CreateResult trial = TryCreating(entry.path);
        if (trial != CreateResult::Created) {
            Complain(trial == CreateResult::NoFolder ? kPathNotFound : kCannotCreate, shown);
            return false;
        }
    }
    // Filled only once the checks have passed; RunFileDialog takes an empty choice.path to mean
    // that nothing was chosen.
    choice.path = entry.path;
    choice.filterIndex =
        FilterIndexOf(static_cast<int>(SendMessageA(Item(cmb1), CB_GETCURSEL, 0, 0)));
    choice.pattern = pattern;
    choice.readOnly = IsDlgButtonChecked(window, chx1) == static_cast<UINT>(BST_CHECKED);
    return true;
}

bool FileDialog::Ask(const char* text, const std::string& name, UINT type) const {
    return Say(text, name, type) == IDYES;
}

void FileDialog::Complain(const char* text, const std::string& name) const {
    Say(text, name, MB_OK | MB_ICONEXCLAMATION);
}

int FileDialog::Say(const char* text, const std::string& name, UINT type) const {
    char caption[256] = {};
    GetWindowTextA(window, caption, sizeof caption);
    const int answer = MessageBoxA(window, (name + text).c_str(), caption, type);
    // Back to the name, all of it selected, to be typed again.
    const HWND field = Item(edt1);
    SetFocus(field);
    SendMessageA(field, EM_SETSEL, 0, -1);
    return answer;
}

}  // namespace win::commdlg
