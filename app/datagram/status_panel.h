// The status panel as the parser sees it: fields named by their dialog item ids, each a text that
// can be read and written. The status dialog binds these to its static texts; tests bind them to
// plain storage.
#pragma once

namespace quorvel {

enum PanelField : int {
    kPanelDate = 2000,
    kPanelTime = 2001,
    kPanelOutsideTemperature = 2002,
    kPanelTotalPower = 2003,
    kPanelInj1Current = 2004,
    kPanelIP2Current = 2005,
    kPanelNACurrent = 2006,
    kPanelInj2Current = 2007,
    kPanelTargetsCurrent = 2008,
    kPanelStatusLine1 = 2009,  // status lines 1 to 7 are 2009 to 2015
    kPanelCurrentUnit = 2016,
    kPanelTemperatureUnit = 2017,
};

constexpr int kPanelFieldCount = 18;     // 2000 to 2017
constexpr int kPanelFieldTextSize = 80;  // a field's text is read as at most 79 characters

constexpr PanelField StatusLineField(int line) {  // line 1 to 7
    return static_cast<PanelField>(kPanelStatusLine1 + line - 1);
}

class StatusPanel {
  public:
    // Copies the field's text into text, at most size - 1 characters, always terminated.
    virtual void ReadField(PanelField field, char* text, int size) = 0;
    virtual void WriteField(PanelField field, const char* text) = 0;

  protected:
    ~StatusPanel() = default;
};

}  // namespace quorvel
