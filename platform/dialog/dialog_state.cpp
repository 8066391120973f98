/*
 * Keeps one process-wide map from window handle to DialogState; AddDialog fills it, FindDialog
 * reads it and ForgetDialog drops the entry, after which pointers into it dangle.
 */
#include "dialog/dialog_state.h"

#include <map>

namespace win::dialog {

namespace {

std::map<HWND, DialogState>& States() {
    static std::map<HWND, DialogState> states;
    return states;
}

}  // namespace

DialogState* FindDialog(HWND dialog) {
    // A destroyed window finds nothing, even while its entry is still in the map.
    if (IsWindow(dialog) == FALSE) {
        return nullptr;
    }
    const auto found = States().find(dialog);
    return found != States().end() ? &found->second : nullptr;
}

DialogState& AddDialog(HWND dialog, const DialogState& state) {
    return States()[dialog] = state;
}

void ForgetDialog(HWND dialog) {
    const auto found = States().find(dialog);
    if (found == States().end()) {
        return;
    }
    if (found->second.ownsFont) {
        DeleteObject(found->second.font);
    }
    States().erase(found);
}

}  // namespace win::dialog
