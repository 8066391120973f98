// Where a printer context's document goes, from its port, in this order: the CUPS destination
// of that name; "FILE:", a file the user names when the document starts; a path (with a '/', or
// ending in ".pdf" or ".ps"), that file; any other port ("LPT1:", "COM1:", empty) the CUPS
// default destination.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace win::print {

struct PrintDestination {
    enum class Kind { CupsDestination, AskForFile, File, CupsDefault };
    Kind kind = Kind::CupsDefault;
    // The CUPS destination's name, or the file's path; empty for the other kinds.
    std::string name;
};

// isCupsDestination tells whether the spooler knows a destination of that name; it is asked
// only for a port that can be one.
PrintDestination ChooseDestination(std::string_view port,
                                   const std::function<bool(const std::string&)>& isCupsDestination);

}  // namespace win::print
