/*
 * Registers the window classes of the standard controls from one table, once per process. Each
 * entry pairs a class name with its procedure, cursor and style; the combo box's pop-up list
 * shares the list box's procedure.
 */
#include "controls/control_classes.h"

#include "controls/control_procedure.h"
#include "window/system_classes.h"

namespace win::controls {

namespace {

struct SystemClass {
    const char* name;
    WNDPROC procedure;
    LPCSTR cursor;
    UINT style;
};

}  // namespace

}  // namespace win::controls

namespace win::window {

void EnsureSystemClasses() {
    static bool registered = false;
    if (registered) {
        return;
    }
    // Set before registering, so a call that comes back here meanwhile returns at once.
    registered = true;
    using namespace controls;
    const SystemClass classes[] = {
        {"Static", StaticProcedure, IDC_ARROW, 0},
        {"Button", ButtonProcedure, IDC_ARROW, CS_DBLCLKS},
        {"Edit", EditProcedure, IDC_IBEAM, CS_DBLCLKS},
        {"ListBox", ListBoxProcedure, IDC_ARROW, CS_DBLCLKS},
        {kComboListClass, ListBoxProcedure, IDC_ARROW, CS_DBLCLKS | CS_SAVEBITS},
        {"ComboBox", ComboBoxProcedure, IDC_ARROW, CS_DBLCLKS},
        {"ScrollBar", ScrollBarProcedure, IDC_ARROW, CS_DBLCLKS},
    };
    for (const SystemClass& entry : classes) {
        WNDCLASSA description{};
        description.style = entry.style | CS_GLOBALCLASS;
        description.lpfnWndProc = entry.procedure;
        // Room for the control object's pointer; ControlOf recognises these classes by this size
        // together with CS_GLOBALCLASS.
        description.cbWndExtra = kControlExtraBytes;
        description.hCursor = LoadCursorA(nullptr, entry.cursor);
        description.lpszClassName = entry.name;
        RegisterClassA(&description);
    }
}

}  // namespace win::window
