/*
 * Turns the command line into a port and, where needed, a notice for the user. The line is cut to
 * fit portText and converted; an empty or unconvertible text falls back to DefaultPort, while a
 * converted number is always kept, even when out of range.
 */
#include "program/port_choice.h"

#include <cstdint>

#include "datagram/datagram_words.h"
#include "station/fixed_text.h"

namespace quorvel {

namespace {

constexpr int kHighestPort = 65535;

PortChoice DefaultPort(std::string notice) {
    // Converting the default's text keeps the port and the number quoted in the notices from
    // drifting apart.
    std::int32_t port = 0;
    ConvertValueWord(kDefaultPort, port);
    return {port, std::move(notice)};
}

}  // namespace

PortChoice ChoosePort(const char* commandLine) {
    char portText[kPortTextSize];
    CopyText(portText, commandLine);
    if (portText[0] == '\0') {
        return DefaultPort(std::string("No TCP/IP port via\ncommand line passed.\ndefault ") +
                           kDefaultPort + " taken.");
    }
    std::int32_t port = 0;
    if (!ConvertValueWord(portText, port)) {
        return DefaultPort(std::string("No TCP/IP port in the\ncommand line \"") + portText +
                           "\".\ndefault " + kDefaultPort + " taken.");
    }
    // For example, 65541 is reported as port 5 and -5 as port 65531, but the number itself is
    // returned unreduced.
    if (port < 0 || port > kHighestPort) {
        // The socket takes the number's low 16 bits; say which port that is.
        const int taken = static_cast<int>(static_cast<std::uint32_t>(port) & 0xFFFF);
        return {port, "TCP/IP port " + std::to_string(port) + " is out of range.\nport " +
                          std::to_string(taken) + " taken."};
    }
    return {port, ""};
}

}  // namespace quorvel
