/*
 * Prints the panel's contents as a column of text lines. Each value goes from the panel through
 * Read into a small buffer of its own, is formatted into one shared line buffer, and is drawn by
 * ReportPage, which keeps the vertical position between calls. The order of the calls is therefore
 * the order on the page.
 */
#include "status/status_report.h"

#include <cstdio>

#include "toolkit/drawing/drawing_device.h"

namespace quorvel {

namespace {

constexpr int kLinesPerPage = 60;
constexpr int kValueSize = 30;
constexpr int kStatusLineSize = 80;
constexpr int kLineSize = 512;

struct Value {
    char text[kValueSize] = {};
};

// Returns the buffer by value, so a result used as an snprintf argument stays alive until that
// statement ends.
Value Read(StatusPanel& panel, PanelField field) {
    Value value;
    panel.ReadField(field, value.text, kValueSize);
    return value;
}

class ReportPage {
  public:
    ReportPage(toolkit::DrawingDevice& device)
        : page(device), unit(device.Height() / kLinesPerPage), y(2 * unit) {}

    // Draws the line and moves down by that many units.
    void Line(const char* text, int advance) {
        page.TextOut(0, y, text);
        y += advance * unit;
    }

  private:
    toolkit::DrawingDevice& page;
    // Declared before y because y is initialised from it: a height of 3000 gives a unit of 50 and
    // a first line at 100.
    int unit;
    int y;
};

}  // namespace

void DrawStatusReport(StatusPanel& panel, toolkit::DrawingDevice& device) {
    ReportPage page(device);
    char line[kLineSize];
    const Value unit = Read(panel, kPanelCurrentUnit);

    page.Line("                Quorvel", 2);
    std::snprintf(line, sizeof line, "             %s %s", Read(panel, kPanelDate).text,
                  Read(panel, kPanelTime).text);
    page.Line(line, 2);
    std::snprintf(line, sizeof line, " Outside temperature: %s %s, Total power: %s MVA",
                  Read(panel, kPanelOutsideTemperature).text,
                  Read(panel, kPanelTemperatureUnit).text, Read(panel, kPanelTotalPower).text);
    page.Line(line, 2);
    page.Line(" Beam currents:", 2);
    std::snprintf(line, sizeof line, "        Inj1 %s %s, IP2 %s %s, NA %s %s",
                  Read(panel, kPanelInj1Current).text, unit.text,
                  Read(panel, kPanelIP2Current).text, unit.text, Read(panel, kPanelNACurrent).text,
                  unit.text);
    page.Line(line, 2);
    std::snprintf(line, sizeof line, "        Inj2 %s %s, Target M+E %s %s",
                  Read(panel, kPanelInj2Current).text, unit.text,
                  Read(panel, kPanelTargetsCurrent).text, unit.text);
    page.Line(line, 2);
    // Status lines 1 to 5 a unit apart, line 6 two units above line 7, as on the panel.
    for (int number = 1; number <= 7; ++number) {
        char status[kStatusLineSize] = {};
        panel.ReadField(StatusLineField(number), status, kStatusLineSize);
        std::snprintf(line, sizeof line, " %s", status);
        page.Line(line, number == 6 ? 2 : 1);
    }
}

}  // namespace quorvel
