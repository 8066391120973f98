// quorvel-notepad FILE: the text editor the monitor opens its message log in ("Messgs"), where
// the desktop has no Notepad. One file, one window: the text in an edit field, Ctrl+O to open
// another file, Ctrl+S to save, F5 to read the file again (the log grows while the monitor
// runs), and a question before changes are lost. Texts are Windows-1252, as the log is written;
// line ends are kept as the file had them.
#include <cstdio>
#include <filesystem>
#include <string>

#include "notepad_ids.h"
#include "notepad_window.h"
#include "toolkit/application/application.h"
#include "win/startup.h"

namespace {

// The file named on the command line, which the application's own line (cut to 91 characters)
// could not hold.
std::string documentName;

class NotepadApplication final : public toolkit::Application {
  public:
    using Application::Application;

    // The keys go to the edit field, so its commands are translated for the main window rather
    // than for the window the key went to.
    int Run() override {
        auto* window = new notepad::NotepadWindow(documentName);
        SetMainWindow(window);
        const win::HACCEL keys =
            win::LoadAcceleratorsA(Instance(), win::MAKEINTRESOURCEA(IDA_NOTEPAD));
        win::MSG message{};
        win::BOOL got = 0;
        while ((got = win::GetMessageA(&message, nullptr, 0, 0)) > 0) {
            if (win::TranslateAcceleratorA(window->GetWindowHandle(), keys, &message) != 0) {
                continue;
            }
            win::TranslateMessage(&message);
            win::DispatchMessageA(&message);
        }
        win::DestroyAcceleratorTable(keys);
        return got < 0 ? 1 : static_cast<int>(message.wParam);
    }
};

toolkit::Application* MakeNotepad(win::HINSTANCE instance, win::HINSTANCE previous,
                                  const char* commandLine, int showCommand) {
    return new NotepadApplication(instance, previous, commandLine, showCommand);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FILE\n", argv[0]);
        return 2;
    }
    if (!win::SelectDisplayFromEnvironment()) {
        return 1;
    }
    // Absolute, since choosing a file in the dialogs moves the working directory.
    std::error_code unknown;
    const std::filesystem::path named = std::filesystem::absolute(argv[1], unknown);
    documentName = win::TextOfArgument(unknown ? std::string(argv[1]) : named.string());
    const win::HINSTANCE instance = win::RegisterProgramResources(QuorvelModuleResources());
    return toolkit::ProgramEntry(&MakeNotepad, instance, nullptr, "", win::SW_SHOW);
}
