/*
 * Sorts a port string into one of four destinations by tests tried in a fixed order. The CUPS
 * lookup comes first, so a destination named report.pdf wins over a file of that name, and the
 * default is what remains when no test matches.
 */
#include "print/print_destination.h"

#include <strings.h>

namespace win::print {

namespace {

bool EndsWith(std::string_view text, std::string_view ending) {
    // The size test keeps the subtraction below from wrapping on a short text.
    return text.size() >= ending.size() &&
           strncasecmp(text.data() + text.size() - ending.size(), ending.data(), ending.size()) ==
               0;
}

bool IsPath(std::string_view port) {
    return port.find('/') != std::string_view::npos || EndsWith(port, ".pdf") ||
           EndsWith(port, ".ps");
}

// CUPS names its destinations with printable characters other than blanks, '/', '\' and '#'
// (an instance follows a '/'); a port with a '/' is a path.
bool CanNameDestination(std::string_view port) {
    if (port.empty()) {
        return false;
    }
    for (const char c : port) {
        // Without the cast, bytes above 0x7F would be negative where char is signed and be refused
        // as control characters.
        if (static_cast<unsigned char>(c) <= ' ' || c == '/' || c == '\\' || c == '#' ||
            c == 0x7F) {
            return false;
        }
    }
    return true;
}

}  // namespace

PrintDestination ChooseDestination(std::string_view port,
                                   const std::function<bool(const std::string&)>& isCupsDestination) {
    using Kind = PrintDestination::Kind;
    if (CanNameDestination(port) && isCupsDestination(std::string(port))) {
        return {Kind::CupsDestination, std::string(port)};
    }
    if (port.size() == 5 && strncasecmp(port.data(), "FILE:", 5) == 0) {
        return {Kind::AskForFile, {}};
    }
    if (IsPath(port)) {
        return {Kind::File, std::string(port)};
    }
    return {Kind::CupsDefault, {}};
}

}  // namespace win::print
