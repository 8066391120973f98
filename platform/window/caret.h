// The caret's side of painting: a caret is drawn by inverting pixels of its owner's canvas, so it
// must be off while anything else draws there, or a paint would leave half of it behind.
#pragma once

#include "win/base.h"

namespace win::window {

// A context is about to open on the canvas of this top-level window: the caret comes off it.
void SuspendCaretOn(HWND topLevel);
// The last context open on that canvas has closed: the caret may show again.
void ResumeCaretOn(HWND topLevel);

}  // namespace win::window
