// Copying the lists the profile calls return into the caller's buffer of a given size, cut the
// way the platform cuts them.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace win::profile {

// Each name followed by a zero, and one more zero at the end. A list that does not fit is cut
// within its last name and ends with two zeros; the result is then size - 2. Returns the
// characters copied without the final zero.
std::size_t CopyList(const std::vector<std::string>& names, char* buffer, std::size_t size);

}  // namespace win::profile
