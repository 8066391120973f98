#include "display/x11/backend_selection.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "display/x11/x11_display.h"

namespace win::display {

namespace {

void Complain(const std::string& why) {
    std::fprintf(stderr, "%s: cannot show any window: %s\n", program_invocation_short_name,
                 why.c_str());
}

x11::X11Display* inUse = nullptr;

}  // namespace

bool SelectBackendFromEnvironment() {
    const char* name = std::getenv("DISPLAY");
    if (name == nullptr || *name == '\0') {
        Complain("no X display (DISPLAY is not set)");
        return false;
    }
    std::string error;
    std::unique_ptr<x11::X11Display> display = x11::X11Display::Open(name, error);
    if (display == nullptr) {
        Complain(error);
        return false;
    }
    // The display lives as long as the process: the windows, the queue and the clipboard lean
    // on it to the end, past the destruction of any static that could own it.
    inUse = display.release();
    inUse->Attach();
    return true;
}

void HandOverClipboard() {
    // Long enough for a manager to fetch a screen-sized picture in every type.
    constexpr std::chrono::seconds kManagerPatience{5};
    if (inUse != nullptr) {
        inUse->Selection().HandOver(kManagerPatience);
    }
}

}  // namespace win::display
