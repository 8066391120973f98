// The status panel on the screen: the parser's and the unconnected feed's fields bound to the
// status dialog's 18 static texts, items 2000 to 2017. Until the texts are attached, and after
// they are let go, the panel reads empty and writes nowhere.
#pragma once

#include <memory>

#include "datagram/status_panel.h"

namespace toolkit {
class Dialog;
class StaticText;
}  // namespace toolkit

namespace quorvel {

class PanelFields final : public StatusPanel {
  public:
    PanelFields();
    ~PanelFields();

    PanelFields(const PanelFields&) = delete;
    PanelFields& operator=(const PanelFields&) = delete;

    // Makes a static text for each field's item of the dialog, whose window must exist.
    void Attach(const toolkit::Dialog& dialog);
    // Deletes the static texts; the items stay as they are.
    void Detach();

    void ReadField(PanelField field, char* text, int size) override;
    void WriteField(PanelField field, const char* text) override;

  private:
    toolkit::StaticText* TextOf(PanelField field) const;

    std::unique_ptr<toolkit::StaticText> texts[kPanelFieldCount];
};

}  // namespace quorvel
