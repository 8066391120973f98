/*
 * Counts registrations per instance and records control type bits per dialog, all in one
 * process-wide state. A dialog is accepted while at least one instance, whichever it is, stays
 * registered.
 */
#include <map>

#include "win/ctl3d.h"
#include "win/user.h"

namespace win {

namespace {

struct Ctl3dState {
    std::map<HINSTANCE, int> registrations;
    std::map<HWND, WORD> subclassed;
};

Ctl3dState& State() {
    static Ctl3dState state;
    return state;
}

// Dialogs that are gone drop out, so the record stays as small as the set of live dialogs.
void ForgetDeadDialogs() {
    std::erase_if(State().subclassed,
                  [](const auto& entry) { return IsWindow(entry.first) == FALSE; });
}

}  // namespace

BOOL Ctl3dRegister(HINSTANCE instance) {
    ++State().registrations[instance];
    return TRUE;
}

BOOL Ctl3dUnregister(HINSTANCE instance) {
    const auto found = State().registrations.find(instance);
    if (found == State().registrations.end()) {
        return FALSE;
    }
    // Dropping the entry at zero lets an empty map mean that nobody is registered. Two
    // registrations need two unregistrations.
    if (--found->second == 0) {
        State().registrations.erase(found);
    }
    return TRUE;
}

BOOL Ctl3dSubclassDlg(HWND dialog, WORD controlTypes) {
    if (State().registrations.empty() || IsWindow(dialog) == FALSE) {
        return FALSE;
    }
    ForgetDeadDialogs();
    // A new dialog starts at 0 and later calls add bits: 1, then 4, leaves 5.
    State().subclassed[dialog] |= controlTypes;
    return TRUE;
}

BOOL Ctl3dColorChange() {
    return TRUE;
}

WORD Ctl3dIsSubclassed(HWND dialog) {
    if (IsWindow(dialog) == FALSE) {
        return 0;
    }
    const auto found = State().subclassed.find(dialog);
    return found != State().subclassed.end() ? found->second : 0;
}

}  // namespace win
