// The library's load and unload, and its initialisation entry, exported by ordinal only. The
// "AnalogMeter" class exists exactly while the library is loaded, so that dialog templates can
// name it once the program has loaded the library.
#include <type_traits>

#include "extlib/anamtr/meter_control.h"
#include "win/module_exports.h"

namespace {

__attribute__((constructor)) void LibraryLoaded() {
    anamtr::RegisterMeterClass();
}

__attribute__((destructor)) void LibraryUnloaded() {
    anamtr::UnregisterMeterClass();
}

// The meter needs neither the main window nor the three numbers. Makes sure the class is there,
// registering it again if someone took it away.
win::LONG_PTR InitialiseMeterLibrary(win::HWND, win::DWORD, win::DWORD, win::DWORD) {
    return anamtr::RegisterMeterClass() ? 1 : 0;
}
static_assert(std::is_same_v<decltype(&InitialiseMeterLibrary), anamtr::InitialiseEntry>);

}  // namespace

QUORVEL_EXPORT_ORDINALS({anamtr::kInitialiseOrdinal, win::ModuleEntry(&InitialiseMeterLibrary)});
