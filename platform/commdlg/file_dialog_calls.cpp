// GetOpenFileNameA, GetSaveFileNameA and CommDlgExtendedError: the checks of the caller's
// structure, the template the dialog is made from, and the answer written back.
#include <algorithm>
#include <cstring>
#include <optional>

#include "commdlg/common_dialog_module.h"
#include "commdlg/disk_entries.h"
#include "commdlg/file_dialog.h"
#include "commdlg/file_path.h"
#include "dialog/dialog_builder.h"
#include "strings/letter_case.h"
#include "win/commdlg.h"
#include "win/kernel.h"

namespace win::commdlg {

namespace {

// One value for all callers, not one per thread. RunFileDialog sets it from CheckRequest at the
// start, so a cancelled dialog leaves 0 and CommDlgExtendedError can tell a cancel from a failure.
DWORD& LastError() {
    static DWORD error = 0;
    return error;
}

DWORD CheckRequest(const OPENFILENAMEA* request) {
    if (request == nullptr) {
        return CDERR_INITIALIZATION;
    }
    // The second size is that of the older, shorter structure; the fields it lacks are not read
    // here.
    if (request->lStructSize != sizeof(OPENFILENAMEA) &&
        request->lStructSize != OPENFILENAME_SIZE_VERSION_400A) {
        return CDERR_STRUCTSIZE;
    }
    if (request->lpstrFile == nullptr || request->nMaxFile == 0) {
        return CDERR_INITIALIZATION;
    }
    if ((request->Flags & OFN_ENABLEHOOK) != 0 && request->lpfnHook == nullptr) {
        return CDERR_NOHOOK;
    }
    if (request->hwndOwner != nullptr && IsWindow(request->hwndOwner) == FALSE) {
        return CDERR_DIALOGFAILURE;
    }
    return 0;
}

// Holds either a template with error 0, or an error code and no template.
struct DialogSource {
    std::optional<resource::DialogTemplate> dialogTemplate;
    HINSTANCE instance = nullptr;  // the module the dialog's items belong to
    DWORD error = 0;
};

DialogSource Failed(DWORD error) {
    return DialogSource{std::nullopt, nullptr, error};
}

// A template in a global memory block, read no further than the block goes.
DialogSource TemplateInBlock(HGLOBAL block) {
    const void* bytes = GlobalLock(block);
    if (bytes == nullptr) {
        return Failed(CDERR_LOCKRESFAILURE);
    }
    auto dialogTemplate = resource::ParseDialogTemplate(
        std::span<const BYTE>(static_cast<const BYTE*>(bytes), GlobalSize(block)));
    // From here on the block may move or be freed, so the parsed template must not point into it.
    GlobalUnlock(block);
    if (!dialogTemplate) {
        return Failed(CDERR_LOADRESFAILURE);
    }
    // A memory block belongs to no module, so the items get a null instance.
    return DialogSource{std::move(dialogTemplate), nullptr, 0};
}

DialogSource TemplateOf(const OPENFILENAMEA& request) {
    const bool ownTemplate = (request.Flags & (OFN_ENABLETEMPLATE | OFN_ENABLETEMPLATEHANDLE)) != 0;
    // hInstance has two meanings: with OFN_ENABLETEMPLATEHANDLE it is the memory block that holds
    // the template, with OFN_ENABLETEMPLATE the module that has it as a resource. Both need it
    // set, and when both flags are given the block is used.
    if (ownTemplate && request.hInstance == nullptr) {
        return Failed(CDERR_NOHINSTANCE);
    }
    if ((request.Flags & OFN_ENABLETEMPLATEHANDLE) != 0) {
        return TemplateInBlock(reinterpret_cast<HGLOBAL>(request.hInstance));
    }
    HINSTANCE module = CommonDialogModule();
    LPCSTR name = kFileDialogTemplate;
    if ((request.Flags & OFN_ENABLETEMPLATE) != 0) {
        if (request.lpTemplateName == nullptr) {
            return Failed(CDERR_NOTEMPLATE);
        }
        module = request.hInstance;
        name = request.lpTemplateName;
    }
    // Looked up separately first, so that a resource that is missing and one that cannot be loaded
    // give different error codes.
    if (FindResourceA(module, name, RT_DIALOG) == nullptr) {
        return Failed(CDERR_FINDRESFAILURE);
    }
    auto dialogTemplate = dialog::LoadDialogTemplate(module, name);
    if (!dialogTemplate) {
        return Failed(CDERR_LOADRESFAILURE);
    }
    return DialogSource{std::move(dialogTemplate), module, 0};
}

void CopyCut(LPSTR buffer, DWORD size, const std::string& text) {
    if (buffer == nullptr || size == 0) {
        return;
    }
    // One byte is kept for the terminator: "report.txt" in a buffer of 7 becomes "report".
    const std::size_t length = std::min<std::size_t>(text.size(), size - 1);
    std::memcpy(buffer, text.data(), length);
    buffer[length] = '\0';
}

DWORD WriteChoice(OPENFILENAMEA& request, const FileChoice& choice) {
    const std::string& path = choice.path;
    // Offsets into the path travel as 16-bit words.
    if (path.size() >= 0xFFFF) {
        return FNERR_INVALIDFILENAME;
    }
    // The terminator has to fit as well: a path of 10 bytes needs an nMaxFile of at least 11.
    if (path.size() >= request.nMaxFile) {
        // The size needed, terminator included, in the first two bytes (as many as there are).
        const auto needed = static_cast<WORD>(path.size() + 1);
        // Low byte first: a path of 299 bytes needs 300, 0x012C, stored as 2C 01. The size is
        // below 0xFFFF here, so one more still fits a WORD.
        const BYTE bytes[2] = {static_cast<BYTE>(needed & 0xFF), static_cast<BYTE>(needed >> 8)};
        std::memcpy(request.lpstrFile, bytes, std::min<std::size_t>(request.nMaxFile, 2));
        return FNERR_BUFFERTOOSMALL;
    }
    std::memcpy(request.lpstrFile, path.c_str(), path.size() + 1);
    request.nFileOffset = static_cast<WORD>(NameOffset(path));
    request.nFileExtension = static_cast<WORD>(ExtensionOffset(path));
    CopyCut(request.lpstrFileTitle, request.nMaxFileTitle, path.substr(request.nFileOffset));
    request.nFilterIndex = choice.filterIndex;
    WriteCustomPattern(request.lpstrCustomFilter, request.nMaxCustFilter, choice.pattern);
    // These two flags carry part of the answer back, so what the caller passed in is cleared
    // first.
    request.Flags &= ~(OFN_READONLY | OFN_EXTENSIONDIFFERENT);
    if (choice.readOnly) {
        request.Flags |= OFN_READONLY;
    }
    const char* defaultExtension = request.lpstrDefExt;
    // A path without an extension compares as an empty one, so it too gets OFN_EXTENSIONDIFFERENT
    // when the caller gave a default extension.
    const std::string extension =
        request.nFileExtension != 0 ? path.substr(request.nFileExtension) : std::string();
    if (defaultExtension != nullptr && *defaultExtension != '\0' &&
        !strings::EqualIgnoringCase(extension, defaultExtension)) {
        request.Flags |= OFN_EXTENSIONDIFFERENT;
    }
    return 0;
}

BOOL RunFileDialog(LPOPENFILENAMEA request, bool saving) {
    DWORD& error = LastError();
    error = CheckRequest(request);
    if (error != 0) {
        return FALSE;
    }
    DialogSource source = TemplateOf(*request);
    if (source.error != 0) {
        error = source.error;
        return FALSE;
    }
    FileDialog dialog(*request, saving);
    // The template can be dereferenced because TemplateOf reports error 0 only together with one.
    const INT_PTR result = dialog.Run(*source.dialogTemplate, source.instance);
    if (result == -1) {
        error = CDERR_DIALOGFAILURE;
        return FALSE;
    }
    // A hook may end the dialog with IDOK before anything was chosen.
    if (result != IDOK || dialog.Choice().path.empty()) {
        return FALSE;
    }
    error = WriteChoice(*request, dialog.Choice());
    if (error != 0) {
        return FALSE;
    }
    // Done last, so a call that fails to write its answer does not move the working directory.
    // Choosing "/work/a.txt" makes it "/work".
    if ((request->Flags & OFN_NOCHANGEDIR) == 0) {
        SetWorkingFolder(FolderOf(dialog.Choice().path));
    }
    return TRUE;
}

}  // namespace

}  // namespace win::commdlg

namespace win {

BOOL GetOpenFileNameA(LPOPENFILENAMEA openFileName) {
    return commdlg::RunFileDialog(openFileName, false);
}

BOOL GetSaveFileNameA(LPOPENFILENAMEA openFileName) {
    return commdlg::RunFileDialog(openFileName, true);
}

DWORD CommDlgExtendedError() {
    return commdlg::LastError();
}

}  // namespace win
