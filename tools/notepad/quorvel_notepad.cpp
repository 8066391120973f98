// quorvel-notepad: the text editor the monitor opens its message log in ("Messgs"), where the
// desktop has no Notepad. One file, one window: the text in an edit field, Ctrl+S to save, F5 to
// read the file again (the log grows while the monitor runs), and a question before changes are
// lost. Texts are Windows-1252, as the log is written; line ends are kept as the file had them.
#include <cstdio>
#include <iterator>
#include <string>

#include "display/x11/backend_selection.h"
#include "text/windows1252.h"
#include "win/windows.h"

using namespace win;

namespace {

constexpr int kEditId = 1;
// Command ids shared by the accelerator table in main and WM_COMMAND. They must differ from
// kEditId, because the edit field's own notifications reach WM_COMMAND with that id.
constexpr WORD kSave = 100;
constexpr WORD kReload = 101;
constexpr const char* kClassName = "QuorvelNotepad";
constexpr const char* kProgramName = "Quorvel Notepad";

struct Document {
    // Converted to Windows-1252 wherever it is shown, but handed to fopen unchanged.
    std::string path;        // as the file system names it (UTF-8)
    bool unixLines = false;  // the file ends its lines with LF alone
};

Document document;
// Null until CreateWindowExA returns, so it is not yet set while WM_CREATE runs; edit, by
// contrast, is set during WM_CREATE. Whatever uses both must run after the window has been
// created.
HWND mainWindow = nullptr;
HWND edit = nullptr;

std::string BaseName(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

void ShowCaption() {
    const std::string caption =
        text::Text1252FromUtf8(BaseName(document.path)) + " - " + kProgramName;
    SetWindowTextA(mainWindow, caption.c_str());
}

void Complain(const std::string& what) {
    const std::string message = text::Text1252FromUtf8(document.path) + "\n" + what;
    MessageBoxA(mainWindow, message.c_str(), kProgramName, MB_OK | MB_ICONEXCLAMATION);
}

// The edit field holds lines ended by CR LF; a file of bare LFs gets them back on saving.
std::string ToEditLines(const std::string& bytes) {
    std::string lines;
    // Leaves room for one added CR per 16 bytes; with shorter lines the string simply grows
    // further.
    lines.reserve(bytes.size() + bytes.size() / 16);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Looks back in the input, not the output, so an existing CR LF gains nothing: "a\nb\r\n"
        // becomes "a\r\nb\r\n". An LF at the very start has nothing before it and gets its CR.
        if (bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r')) {
            lines += '\r';
        }
        lines += bytes[i];
    }
    return lines;
}

std::string ToFileLines(const std::string& lines) {
    if (!document.unixLines) {
        return lines;
    }
    std::string bytes;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Drops a CR only when an LF follows; a CR standing alone, or as the last character, is
        // kept.
        if (!(lines[i] == '\r' && i + 1 < lines.size() && lines[i + 1] == '\n')) {
            bytes += lines[i];
        }
    }
    return bytes;
}

// A file that does not exist yet is an empty document, saved when asked.
bool Load() {
    std::string bytes;
    if (std::FILE* file = std::fopen(document.path.c_str(), "rb")) {
        char buffer[65536];
        for (std::size_t count; (count = std::fread(buffer, 1, sizeof buffer, file)) > 0;) {
            bytes.append(buffer, count);
        }
        // fread returns 0 both at the end and on an error, so the stream has to be asked before it
        // is closed.
        const bool failed = std::ferror(file) != 0;
        std::fclose(file);
        if (failed) {
            Complain("The file cannot be read.");
            // Neither the field nor unixLines has been touched yet, so a failed reload leaves the
            // earlier text in place.
            return false;
        }
    }
    // Needs at least one LF and no CR LF. An empty file, a single unended line and a mixed file
    // all give false, and are saved with the field's CR LF.
    document.unixLines =
        bytes.find('\n') != std::string::npos && bytes.find("\r\n") == std::string::npos;
    SetWindowTextA(edit, ToEditLines(bytes).c_str());
    SendMessageA(edit, EM_SETMODIFY, FALSE, 0);
    return true;
}

bool Save() {
    const int length = GetWindowTextLengthA(edit);
    // One more than the length, for the terminator GetWindowTextA writes; the resize below takes
    // it off again.
    std::string lines(static_cast<std::size_t>(length) + 1, '\0');
    GetWindowTextA(edit, lines.data(), length + 1);
    lines.resize(static_cast<std::size_t>(length));
    const std::string bytes = ToFileLines(lines);
    std::FILE* file = std::fopen(document.path.c_str(), "wb");
    // Binary mode keeps the bytes as ToFileLines made them. An empty text writes 0 of 0 bytes and
    // counts as written.
    const bool written =
        file != nullptr && std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // Closed whether or not the write succeeded. The result matters because buffered bytes may
    // reach the disk only now, and a full disk can show up here first.
    const bool closed = file != nullptr && std::fclose(file) == 0;
    if (!written || !closed) {
        Complain("The file cannot be written.");
        return false;
    }
    // Cleared only after a complete write, so a failed save still brings up the question on
    // closing or reloading.
    SendMessageA(edit, EM_SETMODIFY, FALSE, 0);
    return true;
}

// True when nothing is lost by going on: no changes, saved, or the user let them go.
bool ChangesSettled() {
    if (SendMessageA(edit, EM_GETMODIFY, 0, 0) == 0) {
        return true;
    }
    const std::string question = "The text in " + text::Text1252FromUtf8(BaseName(document.path)) +
                                 " has changed.\n\nSave the changes?";
    switch (
        MessageBoxA(mainWindow, question.c_str(), kProgramName, MB_YESNOCANCEL | MB_ICONQUESTION)) {
        case IDYES:
            // A failed save answers false, which keeps the window open or calls off the reload.
            return Save();
        case IDNO:
            return true;
        default:
            return false;
    }
}

HFONT TextFont() {
    // A negative height asks for characters 13 units high, not counting internal leading; a
    // positive one would set the cell height.
    return CreateFontA(-13, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                       CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FIXED_PITCH | FF_MODERN,
                       "Courier New");
}

LRESULT NotepadProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE:
            // Created with no size; WM_SIZE gives it the whole client area.
            edit = CreateWindowExA(0, "Edit", "",
                                   WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL | ES_MULTILINE |
                                       ES_AUTOVSCROLL | ES_AUTOHSCROLL,
                                   0, 0, 0, 0, window, reinterpret_cast<HMENU>(kEditId), nullptr,
                                   nullptr);
            if (edit == nullptr) {
                // Returning -1 makes CreateWindowExA in main return null, where the failure is
                // reported.
                return -1;
            }
            SendMessageA(edit, WM_SETFONT, reinterpret_cast<WPARAM>(TextFont()), FALSE);
            // Zero lifts the field's default limit on typed text to the largest it supports.
            SendMessageA(edit, EM_LIMITTEXT, 0, 0);
            return 0;
        case WM_SIZE:
            MoveWindow(edit, 0, 0, LOWORD(static_cast<UINT_PTR>(lParam)),
                       HIWORD(static_cast<UINT_PTR>(lParam)), TRUE);
            return 0;
        case WM_SETFOCUS:
            // The main window passes the focus on, so typing goes to the text after switching back
            // to it.
            SetFocus(edit);
            return 0;
        case WM_COMMAND:
            if (LOWORD(wParam) == kSave) {
                Save();
            } else if (LOWORD(wParam) == kReload && ChangesSettled()) {
                Load();
            }
            return 0;
        case WM_CLOSE:
            if (ChangesSettled()) {
                // Destroying the window brings WM_DESTROY, whose quit message ends the loop in
                // main.
                DestroyWindow(window);
            }
            return 0;
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
        default:
            return DefWindowProcA(window, message, wParam, lParam);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FILE\n", argv[0]);
        return 2;
    }
    // Comes before the first window call, which needs a display to work with.
    if (!display::SelectBackendFromEnvironment()) {
        return 1;
    }
    document.path = argv[1];

    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = NotepadProcedure;
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    windowClass.hIcon = LoadIconA(nullptr, IDI_APPLICATION);
    // Class brushes given as system colours are the colour's index plus one, so that index 0 is
    // not taken for no brush.
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    windowClass.lpszClassName = kClassName;
    RegisterClassA(&windowClass);
    mainWindow = CreateWindowExA(0, kClassName, kProgramName, WS_OVERLAPPEDWINDOW, 60, 60, 640, 480,
                                 nullptr, nullptr, nullptr, nullptr);
    if (mainWindow == nullptr) {
        std::fprintf(stderr, "%s: cannot create its window\n", argv[0]);
        return 1;
    }
    ShowCaption();
    // The result is not needed: after a failure the user has been told and the window opens with
    // an empty field.
    Load();
    ShowWindow(mainWindow, SW_SHOW);

    // With FVIRTKEY the letter is a virtual key code, equal to its capital, so Ctrl+S works
    // whatever the state of Caps Lock.
    const ACCEL keys[] = {{FVIRTKEY | FCONTROL, 'S', kSave}, {FVIRTKEY, VK_F5, kReload}};
    const HACCEL accelerators = CreateAcceleratorTableA(keys, 2);
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        // The key message is addressed to the edit field, which has the focus; naming mainWindow
        // sends the command to NotepadProcedure. A translated key is not dispatched, so the field
        // never sees it.
        if (TranslateAcceleratorA(mainWindow, accelerators, &message) != 0) {
            continue;
        }
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    DestroyAcceleratorTable(accelerators);
    return static_cast<int>(message.wParam);
}
