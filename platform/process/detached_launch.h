// Starting a program that outlives nothing of ours: it runs in a session of its own, its parent
// is not this process (so no zombie is left for us to reap), and its input is /dev/null.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace win::process {

// Starts program with the arguments (the first one its name) and the environment of this
// process; returns once it runs. 0 when it started, else the errno of what failed (fork, exec).
int StartDetached(const std::filesystem::path& program, const std::vector<std::string>& arguments);

}  // namespace win::process
