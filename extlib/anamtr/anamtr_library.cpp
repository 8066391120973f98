// The library's load and unload: the "AnalogMeter" class exists exactly while the library is
// loaded, so that dialog templates can name it once the program has loaded the library.
#include "extlib/anamtr/meter_control.h"

namespace {

__attribute__((constructor)) void LibraryLoaded() {
    anamtr::RegisterMeterClass();
}

__attribute__((destructor)) void LibraryUnloaded() {
    anamtr::UnregisterMeterClass();
}

}  // namespace
