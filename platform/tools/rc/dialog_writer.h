// Writes a dialog template in its binary form: the standard form (DLGTEMPLATE, DLGITEMTEMPLATE)
// or, for template.extended, the extended one, with every item on a 4-byte boundary.
#pragma once

#include <vector>

#include "resource/dialog_template.h"

namespace win::rc {

// The font is written when the style has DS_SETFONT (a default one if template.font is empty).
std::vector<BYTE> WriteDialogTemplate(const resource::DialogTemplate& dialog);

}  // namespace win::rc
