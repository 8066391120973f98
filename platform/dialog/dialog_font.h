// The font of a dialog and the base units its dialog units come from.
//
// A template that names no font gets the "System" font, the stock SYSTEM_FONT that every control
// also draws with until told otherwise; a template with DS_SETFONT gets its own face and point
// size (at 96 pixels per inch). The base units are the platform's: the average width of the
// letters A-Z and a-z (rounded) and the font's cell height. One horizontal dialog unit is a
// quarter of the width, one vertical unit an eighth of the height, so a template's items grow
// with the font their texts are drawn in.
#pragma once

#include <optional>

#include "resource/dialog_template.h"
#include "win/gdi.h"

namespace win::dialog {

struct DialogFontChoice {
    HFONT font = nullptr;
    bool owned = false;  // made for the dialog, deleted with it
    SIZE baseUnits{};
};

DialogFontChoice ChooseDialogFont(const std::optional<resource::DialogFont>& requested);
SIZE BaseUnitsOf(HFONT font);
// Dialog units to pixels and back (rounding up, so that what was measured in pixels fits).
RECT DialogUnitsToPixels(const RECT& units, SIZE baseUnits);
int PixelsToHorizontalUnits(int pixels, SIZE baseUnits);
int PixelsToVerticalUnits(int pixels, SIZE baseUnits);

}  // namespace win::dialog
