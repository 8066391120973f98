// The small dialog of the "FILE:" port: it asks for the name of the file to print to.
#pragma once

#include <optional>
#include <string>

namespace win::print {

// The name typed (Windows-1252, as typed), or nothing when the user cancelled or typed none.
std::optional<std::string> AskForPrintFile();

}  // namespace win::print
