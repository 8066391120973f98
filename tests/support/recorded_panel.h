// A status panel that only stores its texts and remembers every write, for tests, benchmarks and
// fuzzing of the parser. It starts with the texts the status dialog's template gives the fields.
#pragma once

#include <string>
#include <vector>

#include "datagram/status_panel.h"

namespace quorvel::testing {

class RecordedPanel final : public StatusPanel {
  public:
    RecordedPanel();

    void ReadField(PanelField field, char* text, int size) override;
    void WriteField(PanelField field, const char* text) override;

    const std::string& Text(PanelField field) const { return texts[Index(field)]; }
    const std::vector<PanelField>& Writes() const { return writes; }
    void ForgetWrites() { writes.clear(); }

  private:
    static int Index(PanelField field) { return field - kPanelDate; }

    std::string texts[kPanelFieldCount];
    std::vector<PanelField> writes;
};

}  // namespace quorvel::testing
