#include "meter/analog_meter_dialog.h"

#include <array>

#include "toolkit/application/application.h"
#include "toolkit/drawing/center_window.h"
#include "toolkit/menu/menu.h"
#include "toolkit/window/window.h"

namespace quorvel {

std::int32_t closingMeterSlot = -1;

namespace {

constexpr int kProgramIcon = 1002;

// By beamline number 1 to 5.
constexpr std::array<const char*, 5> kCaptions = {"Inj 1", "Inj 2", "IP2", "Targets M+E", "NA"};

struct Scale {
    const char* description;  // the unit and the labels of the eleven marks
    int fullScale;
};

// By range number 1 to 5; µ is the byte 0xB5.
constexpr std::array<Scale, 5> kScales = {{
    {"\xB5"
     "A;0;;;;;1000;;;;;2000",
     2000},
    {"\xB5"
     "A;0;;20;;40;;60;;80;;100",
     100},
    {"\xB5"
     "A;0;;10;;20;;30;;40;;50",
     50},
    {"\xB5"
     "A;0;;;;;10;;;;;20",
     20},
    {"\xB5"
     "A;0;;2;;4;;6;;8;;10",
     10},
}};

bool Numbered(int number, std::size_t count) {
    return number >= 1 && static_cast<std::size_t>(number) <= count;
}

}  // namespace

AnalogMeterDialog::AnalogMeterDialog(int templateNumber, toolkit::Window& parent,
                                     const toolkit::Dialog& status, int beamlineNumber,
                                     int rangeNumber, int slotNumber)
    : ModelessDialog(templateNumber, &parent),
      beamline(beamlineNumber),
      range(rangeNumber),
      slot(slotNumber),
      parentWindow(parent.GetWindowHandle()),
      statusWindow(status.GetWindowHandle()) {
    Show();
}

AnalogMeterDialog::~AnalogMeterDialog() {
    meter.reset();
    Close();
}

void AnalogMeterDialog::ShowValue(int value) {
    if (meter) {
        meter->SetValue(value);
    }
}

win::INT_PTR AnalogMeterDialog::OnInitDialog() {
    toolkit::SystemMenu(this).Disable(win::SC_MAXIMIZE);
    SetIcon(win::LoadIconA(toolkit::Application::Instance(), win::MAKEINTRESOURCEA(kProgramIcon)));
    toolkit::CenterWindow(parentWindow, GetWindowHandle());
    meter = std::make_unique<toolkit::AmpMeter>(kMeterItem, *this);
    SetCaption();
    SetScale();
    return 0;
}

void AnalogMeterDialog::SetCaption() {
    if (Numbered(beamline, kCaptions.size())) {
        win::SendMessageA(
            GetWindowHandle(), win::WM_SETTEXT, 0,
            reinterpret_cast<win::LPARAM>(kCaptions[static_cast<std::size_t>(beamline - 1)]));
    }
}

// The description goes first: the meter takes the range it then gets as the scale's.
void AnalogMeterDialog::SetScale() {
    if (Numbered(range, kScales.size())) {
        const Scale& scale = kScales[static_cast<std::size_t>(range - 1)];
        meter->SetText(scale.description);
        meter->SetRange(0, scale.fullScale);
    }
}

// The status dialog deletes this object while the command is sent: nothing of it may be touched
// once the send returns.
win::INT_PTR AnalogMeterDialog::OnSysCommand(int command) {
    if ((command & 0xFFF0) != win::SC_CLOSE) {
        return 0;  // moving, minimising and restoring as usual
    }
    closingMeterSlot = slot;
    const win::HWND status = statusWindow;
    if (win::IsWindow(status) != win::FALSE) {
        win::SendMessageA(status, win::WM_COMMAND, kClosingCommand, 0);
    }
    return 1;
}

}  // namespace quorvel
