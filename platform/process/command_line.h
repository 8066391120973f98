// A command line split into words the way the original platform's programs split theirs, with
// no shell: blanks separate words; double quotes group blanks into a word and are removed; in
// the arguments, backslashes before a quote escape it (2n backslashes and a quote give n and a
// grouping quote, 2n + 1 give n and a plain quote), other backslashes are plain. The program
// name, the first word, takes every backslash as it stands, since it is often a path.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace win::process {

std::vector<std::string> SplitCommandLine(std::string_view line);

}  // namespace win::process
