// The sorts of toolkit object. A kind's only use is the caption of the object's error reports, so
// that the user can tell which sort of object failed.
#pragma once

#include <cstdint>

namespace toolkit {

// Stored as a 32-bit integer; the numbers are fixed.
enum ObjectKind : std::int32_t {
    KindApplication = 0,
    KindWindow = 1,
    KindMetaDevice = 2,
    KindDialog = 3,
    KindStaticText = 4,
    KindStringEdit = 5,
    KindPushButton = 6,
    KindListBox = 7,
    KindRadioButton = 8,
    KindCheckBox = 9,
    KindScrollBar = 10,
    KindComboBox = 11,
    KindAmpMeter = 12,
    KindRotKnob = 13,
    KindColorButton = 14,
    KindBrush = 15,
    KindPen = 16,
    KindFont = 17,
    KindPrinter = 18,
    KindMemory = 19,
    KindMenu = 20,
    KindMemoryDevice = 21,
};

// The caption word of a stored kind; "unknown" for any value outside the list, negative ones
// included.
const char* KindCaption(std::int32_t kind);

}  // namespace toolkit
