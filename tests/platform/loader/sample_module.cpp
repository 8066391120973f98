// A library as the monitor's libraries are built: an initialisation entry exported by ordinal 5
// only, a query by ordinal 6, and a set-up entry by name.
#include "win/module_exports.h"

namespace {

win::HWND initialisedWith = nullptr;
win::LONG initialisedSum = -1;

win::LONG Initialise(win::HWND window, win::LONG a, win::LONG b, win::LONG c) {
    initialisedWith = window;
    initialisedSum = a + b + c;
    return 1;
}

win::HWND InitialisedWith() {
    return initialisedWith;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int DEVICEMODE(win::HWND, win::HMODULE,
                                                                 win::LPSTR device,
                                                                 win::LPSTR port) {
    return device != nullptr && port != nullptr ? initialisedSum + 100 : -1;
}

QUORVEL_EXPORT_ORDINALS({5, win::ModuleEntry(&Initialise)},
                        {6, win::ModuleEntry(&InitialisedWith)});
