#include "sample_datagrams.h"

namespace quorvel::testing {

std::string Datagram(const std::map<int, std::string>& lines, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        const auto line = lines.find(i);
        text += (line != lines.end() ? line->second : "") + (i + 1 < count ? "\n" : "");
    }
    return text;
}

std::string StatusPage(const std::string& temperature, const std::string& dateLine) {
    return Datagram({{0, "A      VAREX status"},
                     {3, dateLine},
                     {5, "Outside temperature: " + temperature},
                     {9, "Inj1: 100 uA   IP2: 98 uA   NA: 20 uA"},
                     {11, "Inj2: 1500 uA   Targets: 1450 uA"},
                     {13, "Injektor 1 : beam on"},
                     {15, "Injektor 2 : tuning"},
                     {17, "Ring : stored"},
                     {20, "Shift leader: B. Meier"}},
                    25);
}

std::string StatusText(const std::string& line3, const std::string& line7) {
    return Datagram({{0, "T123Mon 25.Oct.1995 12:00:00"},
                     {1, "Injektor 1 : beam on"},
                     {3, line3},
                     {5, "Ring : stored"},
                     {7, line7}},
                    8);
}

std::string CurrentsDatagram(int inj1) {
    return Datagram({{0, "D001Tue 26.Oct.1995 08:15:30"},
                     {1, "Inj2 beam = 1480 uA"},
                     {2, "IP2 beam = 97 uA"},
                     {3, "NA beam = 19 uA"},
                     {4, "HE beam = 1400 uA"},
                     {5, "Inj1 beam = " + std::to_string(inj1) + " uA"}},
                    6);
}

// The degree sign is the single byte B0; its literal is split from the C because a hex escape
// would otherwise take the C as another digit.
std::string DataDatagram(const std::string& inj2) {
    return Datagram({{0, "D001Tue 26.Oct.1995 08:15:30"},
                     {1, "Inj2 beam = " + inj2 + " uA"},
                     {2, "IP2 beam = 97 uA"},
                     {3, "NA beam = 19 uA"},
                     {4, "HE beam = 1420 uA"},
                     {5, "Inj1 beam = 101 uA"},
                     {6,
                      "Outside temp = -3\xB0"
                      "C"},
                     {7, "Total power = 12.4 MVA"}},
                    8);
}

}  // namespace quorvel::testing
