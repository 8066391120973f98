// Dialog templates as a module's resources may hold them, standard and extended.
#include <cstddef>
#include <cstdint>
#include <span>

#include "resource/dialog_template.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (const auto dialog = win::resource::ParseDialogTemplate({data, size})) {
        for (const win::resource::DialogItemTemplate& item : dialog->items) {
            win::resource::ClassNameOf(item.windowClass);
        }
    }
    return 0;
}
