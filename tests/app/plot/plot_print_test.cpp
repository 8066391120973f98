// The plot printed, read back from the PDF file it became with poppler: black on white, the title
// drawn, and the plot enlarged by whole multiples so that it covers the same part of the page as
// the window's client area covers of the screen.
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "plot/plot_window.h"
#include "plot_fixture.h"
#include "printed_document.h"
#include "station/fixed_text.h"
#include "temp_folder.h"
#include "win/kernel.h"
#include "win/user.h"

namespace quorvel::plot_test {
namespace {

using testing::PrintedPdf;
using testing::ReadPdf;

// The platform's pages: A4 at 300 dots an inch.
constexpr int kPageWidth = 2480;
constexpr int kPageHeight = 3508;
constexpr double kPointsPerDot = 72.0 / 300.0;
// Pixels rendered per dot when the page is read back as a picture.
constexpr int kRenderDpi = 50;
constexpr double kPixelsPerDot = kRenderDpi / 300.0;

// A rendered page: 8-bit RGB pixels.
struct Picture {
    int width = 0;
    int height = 0;
    std::string rgb;

    bool Dark(int x, int y) const {
        const auto at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                         static_cast<std::size_t>(x)) * 3;
        return static_cast<unsigned char>(rgb[at]) < 128;
    }
    bool Grey(std::size_t pixel) const {
        return rgb[pixel * 3] == rgb[pixel * 3 + 1] && rgb[pixel * 3 + 1] == rgb[pixel * 3 + 2];
    }
};

// The first page of the PDF rendered by poppler as a binary PPM file.
Picture Render(const std::string& pdf, const std::string& stem) {
    const auto run = testing::RunProgram(
        {"pdftoppm", "-r", std::to_string(kRenderDpi), "-singlefile", pdf, stem});
    Picture picture;
    if (run.status != 0) {
        return picture;
    }
    std::ifstream file(stem + ".ppm", std::ios::binary);
    std::string magic;
    int maximum = 0;
    file >> magic >> picture.width >> picture.height >> maximum;
    file.get();
    picture.rgb.assign(std::istreambuf_iterator<char>(file), {});
    if (magic != "P6" || picture.rgb.size() != static_cast<std::size_t>(picture.width) *
                                                   static_cast<std::size_t>(picture.height) * 3) {
        return Picture{};
    }
    return picture;
}

class PlotPrintTest : public PlotTest {
  protected:
    PlotPrintTest() {
        setenv("CUPS_SERVER", "127.0.0.1:9", 1);
        setenv("QUORVEL_PROFILE", folder.File("win.ini").c_str(), 1);
        win::WriteProfileStringA("windows", "Device", ("Laser,PDF," + printed).c_str());
        CopyText(station.dateText, "Mon 25.Oct.1995");
        CopyText(station.timeText, "12:00:00");
    }
    ~PlotPrintTest() override {
        plot.reset();
        unsetenv("QUORVEL_PROFILE");
    }

    void Open() {
        plot = std::make_unique<PlotWindow>(win::SW_SHOWNORMAL, "Last hour of HE", 100, 100, 380,
                                            200, ring.nextSlot, ring.lastSlot, ring.samples, 0,
                                            kSpanOneHour, station.dateText, station.timeText,
                                            nullptr);
        session.Pump();
    }

    testing::TempFolder folder;
    const std::string printed = folder.File("plot.pdf");
    std::unique_ptr<PlotWindow> plot;
};

TEST_F(PlotPrintTest, APrintIsBlackOnWhiteWithTheTitleAndEnlargedByWholeMultiples) {
    ring.samples[200] = 1000;
    Open();
    win::SendMessageA(plot->GetWindowHandle(), win::WM_SYSCOMMAND, PlotWindow::kPrintCommand, 0);
    session.Pump();

    // What the page should hold: the client area's share of the screen, of the page.
    const win::SIZE client = ClientSize(plot->GetWindowHandle());
    const float scaleX = static_cast<float>(client.cx) / 1024.0F;
    const float scaleY = static_cast<float>(client.cy) / 768.0F;
    const int width = static_cast<int>(kPageWidth * scaleX);
    const int height = static_cast<int>(kPageHeight * scaleY);
    const int u = static_cast<int>(kPageWidth * scaleX / 380.0);
    const int v = static_cast<int>(kPageHeight * scaleY / 160.0);
    ASSERT_GT(u, 1) << "a multiplier of 1 would leave the title out";
    ASSERT_GT(v, 1);

    const PrintedPdf pdf = ReadPdf(printed);
    ASSERT_TRUE(pdf.readable) << printed;
    EXPECT_EQ(pdf.pages, 1);
    const auto wordAt = [&](const std::string& text) -> const testing::PrintedWord* {
        for (const testing::PrintedWord& word : pdf.words) {
            if (word.text == text) {
                return &word;
            }
        }
        return nullptr;
    };
    struct Placed {
        const char* word;
        int fromRight;  // plot units
        int fromBottom;
    };
    const Placed placed[] = {
        {"T0", 360, 150},     // the time label
        {"Last", 150, 150},   // the title, drawn on paper
        {"1000", 360, 130},   // the full-scale value
        {"-50", 308, 13},     // the label of the fifth tick
    };
    for (const Placed& expected : placed) {
        SCOPED_TRACE(expected.word);
        const testing::PrintedWord* word = wordAt(expected.word);
        ASSERT_NE(word, nullptr);
        EXPECT_NEAR(word->xMin, (width - expected.fromRight * u) * kPointsPerDot, 2.0);
        // The word's box starts a little below the top of its character cell.
        const double top = (height - expected.fromBottom * v) * kPointsPerDot;
        EXPECT_GE(word->yMin, top - 1.0);
        EXPECT_LE(word->yMin, top + 6.0);
    }
    // On paper the title shares the time label's line, as their places make it.
    EXPECT_EQ(pdf.LineAt(wordAt("T0")->yMin), "T0 = Mon 25.Oct.1995 Last 12:00:00 hour of HE");

    const Picture page = Render(printed, folder.File("page"));
    ASSERT_GT(page.width, 0);
    for (std::size_t pixel = 0; pixel < page.rgb.size() / 3; ++pixel) {
        ASSERT_TRUE(page.Grey(pixel)) << "black on white only, pixel " << pixel;
    }
    EXPECT_FALSE(page.Dark(page.width - 5, page.height - 5)) << "white paper";
    // The baseline runs across the plot's width and ends there.
    const int baseline = static_cast<int>((height - 16 * v) * kPixelsPerDot);
    const int right = static_cast<int>(width * kPixelsPerDot);
    const auto darkNear = [&](int x) {
        for (int y = baseline - 1; y <= baseline + 1; ++y) {
            if (page.Dark(x, y)) {
                return true;
            }
        }
        return false;
    };
    EXPECT_TRUE(darkNear(2));
    EXPECT_TRUE(darkNear(right - 3));
    EXPECT_FALSE(darkNear(right + 3));
}

TEST_F(PlotPrintTest, CtrlPPrintsAndAPrinterThatCannotStartLeavesTheWindowUsable) {
    Open();
    harness::Session::KeyDown(win::VK_CONTROL);
    harness::Session::TypeKey('P');
    harness::Session::KeyUp(win::VK_CONTROL);
    session.Pump();
    EXPECT_TRUE(ReadPdf(printed).readable) << "Ctrl+P prints";
    EXPECT_NE(win::IsWindowEnabled(plot->GetWindowHandle()), win::FALSE);
}

}  // namespace
}  // namespace quorvel::plot_test
