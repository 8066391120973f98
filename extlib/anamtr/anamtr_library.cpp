// The library's load and unload, and its initialisation entry, exported by ordinal 5 only. The
// "AnalogMeter" class exists exactly while the library is loaded, so that dialog templates can
// name it once the program has loaded the library.
#include "extlib/anamtr/meter_control.h"
#include "win/module_exports.h"

namespace {

__attribute__((constructor)) void LibraryLoaded() {
    anamtr::RegisterMeterClass();
}

__attribute__((destructor)) void LibraryUnloaded() {
    anamtr::UnregisterMeterClass();
}

// Called once at start with the program's main window and three zeros, which the meter does not
// need. Makes sure the class is there (registering it again if someone took it away) and
// returns 1 when it is, else 0.
win::LONG_PTR InitialiseMeterLibrary(win::HWND, win::DWORD, win::DWORD, win::DWORD) {
    return anamtr::RegisterMeterClass() ? 1 : 0;
}

}  // namespace

QUORVEL_EXPORT_ORDINALS({5, win::ModuleEntry(&InitialiseMeterLibrary)});
