/*
 * Holds the list of known papers and turns a paper, an orientation and a copy count into a
 * PageSetup, whose size is kept in microns and converted to device units on request. ReadPageSetup
 * and WritePageSetup carry the setup through three profile keys; both build the section name with
 * SetupSection, so what one writes the other finds.
 */
#include "print/page_setup.h"

#include <strings.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

#include "win/kernel.h"

namespace win::print {

namespace {

// Sizes are given upright, width no greater than height, because Of swaps the two for landscape.
// The set-up dialog uses positions in this table as list indexes.
constexpr std::array<Paper, 6> kPapers{{
    {"A4", 210000, 297000},
    {"Letter", 215900, 279400},
    {"Legal", 215900, 355600},
    {"A3", 297000, 420000},
    {"A5", 148000, 210000},
    {"Executive", 184150, 266700},
}};

constexpr int kMicronsPerInch = 25400;
constexpr int kToleranceMicrons = 1000;

// Rounds to the nearest unit: A4 is 210000 * 300 / 25400 = 2480.3, so 2480 wide, and 3507.9, so
// 3508 high.
int UnitsOf(int microns) {
    return static_cast<int>(std::lround(static_cast<double>(microns) * kDotsPerInch /
                                        kMicronsPerInch));
}

bool Near(int a, int b) {
    return std::abs(a - b) <= kToleranceMicrons;
}

std::string ProfileValue(const std::string& section, const char* key) {
    char value[64] = {};
    GetProfileStringA(section.c_str(), key, "", value, sizeof value);
    return value;
}

}  // namespace

std::span<const Paper> Papers() {
    return kPapers;
}

const Paper* FindPaper(std::string_view name) {
    for (const Paper& paper : kPapers) {
        // The view need not end in a null, so lengths are compared first and strncasecmp is
        // bounded by them; an empty name matches no paper.
        if (name.size() == std::string_view(paper.name).size() &&
            strncasecmp(paper.name, name.data(), name.size()) == 0) {
            return &paper;
        }
    }
    return nullptr;
}

const Paper* PaperOfSize(int widthMicrons, int heightMicrons) {
    for (const Paper& paper : kPapers) {
        // 216000 by 279000 is off Letter by 100 and 400 microns and matches it; 297000 by 210000
        // matches A4 through the turned comparison.
        if ((Near(paper.widthMicrons, widthMicrons) && Near(paper.heightMicrons, heightMicrons)) ||
            (Near(paper.widthMicrons, heightMicrons) && Near(paper.heightMicrons, widthMicrons))) {
            return &paper;
        }
    }
    return nullptr;
}

PageSetup PageSetup::Of(const Paper& paper, bool landscape, int copies) {
    PageSetup setup;
    setup.paper = paper.name;
    setup.landscape = landscape;
    // Brings counts from the profile or a caller inside the range: 0 becomes 1 and 250 becomes 99.
    setup.copies = std::clamp(copies, 1, kMaxCopies);
    setup.widthMicrons = landscape ? paper.heightMicrons : paper.widthMicrons;
    setup.heightMicrons = landscape ? paper.widthMicrons : paper.heightMicrons;
    return setup;
}

int PageSetup::WidthUnits() const {
    return UnitsOf(widthMicrons);
}

int PageSetup::HeightUnits() const {
    return UnitsOf(heightMicrons);
}

std::string SetupSection(std::string_view device, std::string_view port) {
    std::string section(device);
    section += ',';
    section += port;
    return section;
}

std::optional<PageSetup> ReadPageSetup(std::string_view device, std::string_view port) {
    const std::string section = SetupSection(device, port);
    const Paper* paper = FindPaper(ProfileValue(section, "Paper"));
    if (paper == nullptr) {
        return std::nullopt;
    }
    // Any value but Landscape, a missing one included, reads as portrait.
    const bool landscape = strcasecmp(ProfileValue(section, "Orientation").c_str(),
                                      "Landscape") == 0;
    const int copies = static_cast<int>(GetProfileIntA(section.c_str(), "Copies", 1));
    return PageSetup::Of(*paper, landscape, copies);
}

bool WritePageSetup(std::string_view device, std::string_view port, const PageSetup& setup) {
    const std::string section = SetupSection(device, port);
    const std::string copies = std::to_string(std::clamp(setup.copies, 1, kMaxCopies));
    // The writes stop at the first failure, so true means all three keys were accepted.
    return WriteProfileStringA(section.c_str(), "Paper", setup.paper.c_str()) != FALSE &&
           WriteProfileStringA(section.c_str(), "Orientation",
                               setup.landscape ? "Landscape" : "Portrait") != FALSE &&
           WriteProfileStringA(section.c_str(), "Copies", copies.c_str()) != FALSE;
}

}  // namespace win::print
