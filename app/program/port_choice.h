// Which UDP port the monitor listens on, from its command line: the number the line starts with.
// Whenever the line does not say plainly which port that is, the user is told which one is taken.
#pragma once

#include <string>

namespace quorvel {

constexpr const char* kDefaultPort = "43981";
constexpr int kPortTextSize = 80;  // the program keeps up to 79 characters of its command line

struct PortChoice {
    int port;
    // What to tell the user, or empty when the command line said it all.
    std::string notice;
};

PortChoice ChoosePort(const char* commandLine);

}  // namespace quorvel
