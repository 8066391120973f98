// The sheet a printer context draws on and how many of each page come out: the paper, its
// orientation and the copies. A driver's set-up keeps them in the profile, in a section named
// after the device and the port ("Laser,LPT1:"), which every printer context of that device and
// port reads when it is made.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace win::print {

constexpr int kDotsPerInch = 300;

struct Paper {
    const char* name;  // as the set-up dialog lists it and the profile keeps it
    int widthMicrons;
    int heightMicrons;
};

// A4 first: the sheet when nothing says otherwise.
std::span<const Paper> Papers();
const Paper* FindPaper(std::string_view name);
// The listed paper within a millimetre of that size (either way round), if any.
const Paper* PaperOfSize(int widthMicrons, int heightMicrons);

struct PageSetup {
    std::string paper = "A4";
    bool landscape = false;
    int copies = 1;
    // The sheet in device units, as it lies: wider than high in landscape. An unlisted paper
    // (a destination's own size) keeps its size here.
    int widthMicrons = 210000;
    int heightMicrons = 297000;

    static PageSetup Of(const Paper& paper, bool landscape, int copies);
    int WidthUnits() const;
    int HeightUnits() const;
};

constexpr int kMaxCopies = 99;

// The profile section of a device and port's set-up.
std::string SetupSection(std::string_view device, std::string_view port);
// The set-up the profile keeps for device and port; nothing when it keeps none.
std::optional<PageSetup> ReadPageSetup(std::string_view device, std::string_view port);
// False when the profile cannot be written.
bool WritePageSetup(std::string_view device, std::string_view port, const PageSetup& setup);

}  // namespace win::print
