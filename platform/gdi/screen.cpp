/*
 * Keeps one DeviceCaps for the whole process, handed out by copy; a new size is taken only when
 * both sides are positive.
 */
#include "gdi/screen.h"

namespace win::gdi {

namespace {

DeviceCaps& Screen() {
    static DeviceCaps screen{DT_RASDISPLAY, 1024, 768, 96, 32};
    return screen;
}

}  // namespace

DeviceCaps ScreenCaps() {
    return Screen();
}

void SetScreenSize(int width, int height) {
    if (width > 0 && height > 0) {
        Screen().width = width;
        Screen().height = height;
    }
}

}  // namespace win::gdi
