// quorvel-demo: the toolkit on its own, as a newcomer can watch it. A window that draws through a
// drawing device with a font, pens and brushes; a modeless dialog whose analog meter swings; a
// modal dialog of radio buttons that picks the meter's range ("R"); a message dialog from an
// entry the window adds to its system menu; the same drawing printed on the default printer
// ("P", or the system menu), and the printer driver's set-up from the system menu. It uses the
// monitor's own dialog templates.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <string>

#include "anamtr/analog_meter.h"
#include "toolkit/application/application.h"
#include "toolkit/controls/amp_meter.h"
#include "toolkit/controls/radio_button.h"
#include "toolkit/dialog/modal_dialog.h"
#include "toolkit/dialog/modeless_dialog.h"
#include "toolkit/drawing/brush.h"
#include "toolkit/drawing/font.h"
#include "toolkit/drawing/pen.h"
#include "toolkit/menu/menu.h"
#include "toolkit/printing/printer.h"
#include "toolkit/standard/message_dialog.h"
#include "toolkit/window/window.h"
#include "win/startup.h"
#include "win/windows.h"

namespace {

using namespace win;

constexpr int kMeterTemplate = 8008;
constexpr int kRangeTemplate = 8003;
constexpr int kMessageTemplate = 5003;
constexpr int kMeterItem = 3000;
constexpr int kFirstRangeButton = 2060;  // 2000, 100, 50, 20, 10 µA
constexpr int kAboutCommand = 101;
constexpr int kPrintCommand = 102;
constexpr int kPrinterSetupCommand = 103;
// The drawing's own size: the window's client area, and a page's width it is scaled to.
constexpr int kSceneWidth = 480;
constexpr unsigned kSwingTimer = 1;

constexpr int kRanges[] = {2000, 100, 50, 20, 10};

// The meter, swinging over its range.
class MeterDialog final : public toolkit::ModelessDialog {
  public:
    explicit MeterDialog(toolkit::Window* owner) : ModelessDialog(kMeterTemplate, owner) { Show(); }
    ~MeterDialog() override { Close(); }

    void SetRange(int fullScale) {
        range = fullScale;
        const std::string scale = std::string(
                                      "\xB5"
                                      "A;0;;;;;") +
                                  std::to_string(fullScale / 2) + ";;;;;" +
                                  std::to_string(fullScale);
        toolkit::AmpMeter meter(kMeterItem, *this);
        meter.SetText(scale.c_str());
        meter.SetRange(0, fullScale);
    }

    // A value that sweeps up and down the scale, a little past both ends.
    void Swing(int phase) {
        const double sweep = 0.5 + 0.6 * std::sin(phase * 0.08);
        toolkit::AmpMeter(kMeterItem, *this).SetValue(static_cast<int>(sweep * range));
    }

  private:
    int range = 2000;
};

// Picks the meter's range with the monitor's selection dialog; 0 when cancelled.
class RangeDialog final : public toolkit::ModalDialog {
  public:
    RangeDialog(toolkit::Window* owner, int current)
        : ModalDialog(kRangeTemplate, owner), chosen(current) {
        Show();
    }
    int Chosen() const { return chosen; }

  protected:
    INT_PTR OnInitDialog() override {
        for (int i = 0; i < static_cast<int>(std::size(kRanges)); ++i) {
            toolkit::RadioButton(kFirstRangeButton + i, *this)
                .SetCheck(kRanges[i] == chosen ? 1 : 0);
        }
        return TRUE;
    }

    INT_PTR OnCommand(int id, int code) override {
        if (id >= kFirstRangeButton &&
            id < kFirstRangeButton + static_cast<int>(std::size(kRanges))) {
            for (int i = 0; i < static_cast<int>(std::size(kRanges)); ++i) {
                toolkit::RadioButton(kFirstRangeButton + i, *this)
                    .SetCheck(kFirstRangeButton + i == id);
            }
            chosen = kRanges[id - kFirstRangeButton];
        } else if (id == IDOK || id == IDCANCEL) {
            if (id == IDCANCEL) {
                chosen = 0;
            }
            Close();
        }
        return ModalDialog::OnCommand(id, code);
    }

  private:
    int chosen;
};

class DemoWindow final : public toolkit::Window {
  public:
    DemoWindow()
        : Window(SW_SHOW, "Quorvel toolkit demonstration", 40, 40, 480, 320, nullptr, nullptr,
                 WS_OVERLAPPEDWINDOW),
          systemMenu(this),
          meter(this) {
        systemMenu.AppendSeparator();
        systemMenu.Append(kAboutCommand, "&About the demonstration...");
        systemMenu.Append(kPrintCommand, "&Print the drawing");
        systemMenu.Append(kPrinterSetupCommand, "Printer set-&up...");
        meter.SetRange(2000);
        SetTimer(GetWindowHandle(), kSwingTimer, 100, nullptr);
    }
    ~DemoWindow() override { KillTimer(GetWindowHandle(), kSwingTimer); }

  protected:
    LRESULT OnPaint(PAINTSTRUCT*) override {
        DrawScene(*this, 1);
        return 0;
    }

    // The window's drawing, on any device, every length times scale: the window draws it at 1,
    // a page at the scale that makes it the page's width.
    void DrawScene(toolkit::DrawingDevice& device, int scale) const {
        const auto at = [scale](int value) { return value * scale; };
        toolkit::Brush sky(RGB(230, 238, 255));
        toolkit::Pen frame(PS_SOLID, at(1), RGB(0, 0, 128));
        toolkit::Brush* brushBefore = device.SelectBrush(&sky);
        toolkit::Pen* penBefore = device.SelectPen(&frame);
        device.Rectangle(at(10), at(60), at(460), at(270));
        device.SelectBrush(brushBefore);
        device.SelectPen(penBefore);

        toolkit::Pen trace(PS_SOLID, at(2), RGB(200, 0, 0));
        penBefore = device.SelectPen(&trace);
        for (int x = 0; x <= 440; x += 4) {
            const int y = 165 - static_cast<int>(80 * std::sin((x + 4 * phase) * 0.03));
            x == 0 ? device.MoveTo(at(20 + x), at(y)) : device.LineTo(at(20 + x), at(y));
        }
        device.SelectPen(penBefore);

        toolkit::Brush sun(RGB(255, 200, 0));
        brushBefore = device.SelectBrush(&sun);
        device.Ellipse(at(400), at(70), at(450), at(120));
        device.SelectBrush(brushBefore);

        toolkit::Font title("Times New Roman");
        title.SetHeight(at(28), device);
        toolkit::Font* fontBefore = device.SelectFont(&title);
        const int modeBefore = device.SetBackMode(TRANSPARENT);
        device.SetTextColor(RGB(0, 0, 128));
        device.TextOut(at(12), at(12), "Quorvel toolkit");
        device.SelectFont(fontBefore);
        device.SetTextColor(RGB(0, 0, 0));
        // The device's own font: the screen's system font, a page's fixed-pitch one.
        device.TextOut(at(12), at(280), "R: the meter's range    P: print    system menu: About");
        device.SetBackMode(modeBefore);
    }

    // One page on the default printer, the drawing across its width.
    void PrintScene() {
        if (toolkit::Printer::JobRunning()) {
            return;
        }
        auto* printer = new toolkit::Printer();
        printer->StartDocument("Quorvel toolkit demonstration", this);
        DrawScene(*printer, std::max(1, printer->Width() / kSceneWidth));
        printer->NewPage();
        printer->EndDocument(this);
        delete printer;
    }

    void SetUpPrinter() {
        toolkit::Printer printer;
        printer.SetupDriver(this);
    }

    LRESULT OnTimer(unsigned timerId) override {
        if (timerId == kSwingTimer) {
            ++phase;
            meter.Swing(phase);
            Invalidate();
        }
        return 0;
    }

    LRESULT OnChar(int character) override {
        if (character == 'r' || character == 'R') {
            const RangeDialog dialog(this, currentRange);
            if (dialog.Chosen() != 0) {
                currentRange = dialog.Chosen();
                meter.SetRange(currentRange);
            }
        } else if (character == 'p' || character == 'P') {
            PrintScene();
        }
        return 0;
    }

    LRESULT OnSysCommand(int command) override {
        if (command == kAboutCommand) {
            toolkit::MessageDialog(kMessageTemplate, *this, "Built on the toolkit alone.");
            return 0;
        }
        if (command == kPrintCommand) {
            PrintScene();
            return 0;
        }
        if (command == kPrinterSetupCommand) {
            SetUpPrinter();
            return 0;
        }
        return DefaultProcessing();
    }

    LRESULT OnDestroy() override {
        PostQuitMessage(0);
        return 0;
    }

  private:
    toolkit::SystemMenu systemMenu;
    MeterDialog meter;
    int phase = 0;
    int currentRange = 2000;
};

class DemoApplication final : public toolkit::Application {
  public:
    using Application::Application;
    int Run() override {
        SetMainWindow(new DemoWindow);
        return MessageLoop();
    }
};

toolkit::Application* MakeDemo(HINSTANCE instance, HINSTANCE previous, const char* commandLine,
                               int showCommand) {
    return new DemoApplication(instance, previous, commandLine, showCommand);
}

}  // namespace

int main() {
    if (!SelectDisplayFromEnvironment()) {
        return 1;
    }
    const HINSTANCE instance = RegisterProgramResources(QuorvelModuleResources());
    // The meter's class comes with its library, which the program loads and initialises.
    const HMODULE meters = LoadLibraryA(anamtr::kLibraryName);
    if (reinterpret_cast<UINT_PTR>(meters) <= 32) {
        std::fprintf(stderr, "quorvel-demo: the meter library ANAMTR.DLL is missing\n");
        return 1;
    }
    if (const FARPROC init = GetProcAddress(meters, MAKEINTRESOURCEA(anamtr::kInitialiseOrdinal))) {
        reinterpret_cast<anamtr::InitialiseEntry>(init)(nullptr, 0, 0, 0);
    }
    const int result = toolkit::ProgramEntry(&MakeDemo, instance, nullptr, "", SW_SHOW);
    FreeLibrary(meters);
    return result;
}
