// A small program on the platform alone, for the end-to-end tests: one window that paints a
// known picture, reports what reaches it (one line per event, in the file its first argument
// names) and acts on typed letters:
//   c  puts a short text on the clipboard       b  puts a large text on the clipboard
//   i  reports whether the clipboard holds text  g / r  captures / releases the mouse
//   d  opens an owned dialog over the disabled main window
//   x  beeps                                     q  closes the window, which ends the program
//   n  minimises the window                      k  refuses to be restored from now on
//   m  repaints the mark alone, in the other of its two colours
// Every character typed also shows in the caption. Moves, sizes (with their kind) and restore
// questions are reported as they come.
#include <cstdio>
#include <string>

#include "win/kernel.h"
#include "win/startup.h"
#include "win/windows.h"

using namespace win;

namespace {

constexpr COLORREF kBackground = RGB(0x20, 0x40, 0x60);
constexpr COLORREF kMark = RGB(0xFF, 0x00, 0x00);
constexpr COLORREF kOtherMark = RGB(0x00, 0xFF, 0x00);
constexpr RECT kMarkRect{10, 10, 60, 40};
constexpr char kCaption[] =
    "Probe \xB5"
    "A";
constexpr char kShortText[] =
    "Beam 5 \xB5"
    "A\r\nline 2";
constexpr std::size_t kLargeTextSize = 600 * 1024;
constexpr UINT_PTR kTickTimer = 1;

std::FILE* report = nullptr;
std::string typed;
HWND mainWindow = nullptr;
bool staysIconic = false;
COLORREF markColour = kMark;

void Report(const std::string& line) {
    std::fprintf(report, "%s\n", line.c_str());
    std::fflush(report);
}

std::string PointText(LPARAM lParam) {
    return std::to_string(GET_X_LPARAM(lParam)) + " " + std::to_string(GET_Y_LPARAM(lParam));
}

void Paint(HWND window) {
    PAINTSTRUCT paint;
    const HDC dc = BeginPaint(window, &paint);
    RECT client;
    GetClientRect(window, &client);
    const HBRUSH background = CreateSolidBrush(kBackground);
    const HBRUSH mark = CreateSolidBrush(markColour);
    FillRect(dc, &client, background);
    FillRect(dc, &kMarkRect, mark);
    EndPaint(window, &paint);
    DeleteObject(background);
    DeleteObject(mark);
}

void CopyText(HWND window, const std::string& text) {
    const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, text.size() + 1);
    char* bytes = static_cast<char*>(GlobalLock(block));
    if (bytes == nullptr) {
        return;
    }
    text.copy(bytes, text.size());
    GlobalUnlock(block);
    OpenClipboard(window);
    EmptyClipboard();
    SetClipboardData(CF_TEXT, block);
    CloseClipboard();
    Report("copied " + std::to_string(text.size()));
}

// A 40 x 30 picture: a blue field with a red line across, as a metafile picture of the extents
// the program's plots use (50 hundredths of a millimetre a unit).
void CopyPicture(HWND window) {
    const HDC recorder = CreateMetaFileA(nullptr);
    const HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
    const HPEN red = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
    const HGDIOBJ oldBrush = SelectObject(recorder, blue);
    const HGDIOBJ oldPen = SelectObject(recorder, GetStockObject(NULL_PEN));
    Rectangle(recorder, 0, 0, 41, 31);
    SelectObject(recorder, red);
    MoveToEx(recorder, 0, 15, nullptr);
    LineTo(recorder, 40, 15);
    SelectObject(recorder, oldBrush);
    SelectObject(recorder, oldPen);
    const HMETAFILE metafile = CloseMetaFile(recorder);
    DeleteObject(blue);
    DeleteObject(red);
    const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(METAFILEPICT));
    auto* picture = static_cast<METAFILEPICT*>(GlobalLock(block));
    if (picture == nullptr) {
        return;
    }
    *picture = METAFILEPICT{MM_ANISOTROPIC, 40 * 50, 30 * 50, metafile};
    GlobalUnlock(block);
    OpenClipboard(window);
    EmptyClipboard();
    SetClipboardData(CF_METAFILEPICT, block);
    CloseClipboard();
    Report("copied picture");
}

// The status panel's template from the program's resources, as a modeless dialog that reports
// the commands its buttons send and where its Print button lies on the screen.
HWND panel = nullptr;
HINSTANCE programResources = nullptr;

INT_PTR PanelProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_COMMAND && HIWORD(wParam) == 0) {
        Report("command " + std::to_string(LOWORD(wParam)));
        return TRUE;
    }
    return message == WM_INITDIALOG ? TRUE : FALSE;
    (void)dialog;
}

void OpenPanel(HWND owner) {
    panel = CreateDialogParamA(programResources, MAKEINTRESOURCEA(8009), owner, PanelProcedure, 0);
    RECT print{};
    GetWindowRect(GetDlgItem(panel, 202), &print);
    Report("panel " + std::to_string((print.left + print.right) / 2) + " " +
           std::to_string((print.top + print.bottom) / 2));
}

void OpenDialog(HWND owner) {
    EnableWindow(owner, FALSE);
    CreateWindowExA(0, "QuorvelProbe", "Probe dialog", WS_POPUP | WS_CAPTION | WS_VISIBLE, 150, 150,
                    200, 100, owner, nullptr, nullptr, nullptr);
    Report("dialog");
}

void Command(HWND window, char letter) {
    switch (letter) {
        case 'c':
            CopyText(window, kShortText);
            break;
        case 'b': {
            std::string large;
            for (std::size_t index = 0; large.size() < kLargeTextSize; ++index) {
                large += "row " + std::to_string(index) + "\r\n";
            }
            CopyText(window, large);
            break;
        }
        case 'p':
            CopyPicture(window);
            break;
        case 's':
            OpenPanel(window);
            break;
        case 'i':
            Report("available " + std::to_string(IsClipboardFormatAvailable(CF_TEXT)));
            break;
        case 'g':
            SetCapture(window);
            Report("captured");
            break;
        case 'r':
            ReleaseCapture();
            Report("released");
            break;
        case 'd':
            OpenDialog(window);
            break;
        case 'x':
            MessageBeep(0);
            Report("beep");
            break;
        case 'n':
            ShowWindow(window, SW_MINIMIZE);
            Report("minimised " + std::to_string(IsIconic(window)));
            break;
        case 'k':
            staysIconic = true;
            Report("keeps iconic");
            break;
        case 'm':
            markColour = markColour == kMark ? kOtherMark : kMark;
            InvalidateRect(window, &kMarkRect, FALSE);
            Report("mark");
            break;
        case 'q':
            DestroyWindow(window);
            break;
        default:
            break;
    }
}

LRESULT ProbeProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (window != mainWindow && mainWindow != nullptr) {
        return DefWindowProcA(window, message, wParam, lParam);
    }
    switch (message) {
        case WM_PAINT:
            Paint(window);
            return 0;
        case WM_LBUTTONDOWN:
            Report("down " + PointText(lParam));
            return 0;
        case WM_LBUTTONUP:
            Report("up " + PointText(lParam));
            return 0;
        case WM_LBUTTONDBLCLK:
            Report("dblclick " + PointText(lParam));
            return 0;
        case WM_MOUSEMOVE:
            if (GetCapture() == window) {
                Report("move " + PointText(lParam));
            }
            return 0;
        case WM_KEYDOWN:
            Report("key " + std::to_string(wParam));
            return 0;
        case WM_SYSKEYDOWN:
            Report("syskey " + std::to_string(wParam));
            return DefWindowProcA(window, message, wParam, lParam);
        case WM_CHAR: {
            const char letter = static_cast<char>(wParam);
            Report("char " + std::to_string(wParam));
            typed.push_back(letter);
            SetWindowTextA(window, (std::string(kCaption) + " [" + typed + "]").c_str());
            Command(window, letter);
            return 0;
        }
        case WM_TIMER:
            Report("tick");
            return 0;
        case WM_MOVE:
            Report("moved " + PointText(lParam));
            return 0;
        case WM_SIZE:
            Report("sized " + std::to_string(wParam) + " " + PointText(lParam) + " iconic " +
                   std::to_string(IsIconic(window)));
            return 0;
        case WM_QUERYOPEN:
            Report("queryopen");
            return staysIconic ? FALSE : TRUE;
        case WM_DESTROY:
            Report("bye");
            PostQuitMessage(0);
            return 0;
        default:
            return DefWindowProcA(window, message, wParam, lParam);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s REPORT-FILE\n", argv[0]);
        return 2;
    }
    if (!SelectDisplayFromEnvironment()) {
        return 1;
    }
    report = std::fopen(argv[1], "w");
    if (report == nullptr) {
        std::perror(argv[1]);
        return 2;
    }

    programResources = RegisterProgramResources(QuorvelModuleResources());
    WNDCLASSA windowClass{};
    windowClass.style = CS_DBLCLKS;
    windowClass.lpfnWndProc = ProbeProcedure;
    windowClass.lpszClassName = "QuorvelProbe";
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    windowClass.hIcon = LoadIconA(nullptr, IDI_QUESTION);
    RegisterClassA(&windowClass);
    mainWindow = CreateWindowExA(0, "QuorvelProbe", kCaption, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100,
                                 80, 320, 240, nullptr, nullptr, nullptr, nullptr);
    if (mainWindow == nullptr) {
        std::fprintf(stderr, "%s: cannot create the window\n", argv[0]);
        return 2;
    }
    SetTimer(mainWindow, kTickTimer, 1000, nullptr);
    POINT origin{0, 0};
    ClientToScreen(mainWindow, &origin);
    Report("ready " + std::to_string(origin.x) + " " + std::to_string(origin.y) + " " +
           std::to_string(GetSystemMetrics(SM_CXSCREEN)) + " " +
           std::to_string(GetSystemMetrics(SM_CYSCREEN)));

    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        if (panel != nullptr && IsDialogMessageA(panel, &message) != FALSE) {
            continue;
        }
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    std::fclose(report);
    return static_cast<int>(message.wParam);
}
