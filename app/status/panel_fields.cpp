/*
 * Maps panel fields to static text controls by their distance from kPanelDate. Reads and writes
 * both go through TextOf, which gives null for an unknown field or while nothing is attached.
 */
#include "status/panel_fields.h"

#include "toolkit/controls/static_text.h"

namespace quorvel {

PanelFields::PanelFields() = default;

PanelFields::~PanelFields() = default;

void PanelFields::Attach(const toolkit::Dialog& dialog) {
    // Item ids run on from kPanelDate in field order, so the same subtraction finds the control
    // again.
    for (int index = 0; index < kPanelFieldCount; ++index) {
        texts[index] = std::make_unique<toolkit::StaticText>(kPanelDate + index, dialog);
    }
}

void PanelFields::Detach() {
    for (std::unique_ptr<toolkit::StaticText>& text : texts) {
        text.reset();
    }
}

void PanelFields::ReadField(PanelField field, char* text, int size) {
    if (size <= 0) {
        return;
    }
    // Emptied first, so the caller gets a terminated string even without a control.
    text[0] = '\0';
    if (toolkit::StaticText* item = TextOf(field)) {
        item->GetText(text, size);
    }
}

void PanelFields::WriteField(PanelField field, const char* text) {
    if (toolkit::StaticText* item = TextOf(field)) {
        item->SetText(text);
    }
}

toolkit::StaticText* PanelFields::TextOf(PanelField field) const {
    const int index = field - kPanelDate;
    return index >= 0 && index < kPanelFieldCount ? texts[index].get() : nullptr;
}

}  // namespace quorvel
