#include "toolkit/drawing/center_window.h"

#include <algorithm>

namespace toolkit {

namespace {

// Where a span of length inner starts when centred on the span outerStart..outerEnd.
int CentredStart(int outerStart, int outerEnd, int inner) {
    return std::max(0, outerStart + ((outerEnd - outerStart) - inner) / 2);
}

}  // namespace

void CenterWindow(win::HWND over, win::HWND window) {
    win::RECT overRect{};
    win::RECT windowRect{};
    win::GetWindowRect(over, &overRect);
    win::GetWindowRect(window, &windowRect);
    const int x = CentredStart(overRect.left, overRect.right, windowRect.right - windowRect.left);
    const int y = CentredStart(overRect.top, overRect.bottom, windowRect.bottom - windowRect.top);
    // The size is ignored with SWP_NOSIZE.
    win::SetWindowPos(window, nullptr, x, y, 100, 100, win::SWP_NOSIZE);
}

}  // namespace toolkit
