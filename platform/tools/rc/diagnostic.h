// A mistake in a resource script: where it is and what is wrong, shown as "file:line: message"
// so that editors and build logs link to the line.
#pragma once

#include <string>

namespace win::rc {

struct Diagnostic {
    std::string file;
    int line = 0;
    std::string message;

    std::string ToString() const { return file + ":" + std::to_string(line) + ": " + message; }
};

}  // namespace win::rc
