// The command line of quorvel-feed.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "station_model.h"

namespace quorvel::feed {

struct FeedOptions {
    std::string host = "127.0.0.1";
    std::string port = "43981";
    // For a multicast group as host: the local address of the interface to send by, and the
    // datagrams' time to live (the system's default, 1, keeps them on the local network).
    std::optional<std::string> interfaceAddress;
    std::optional<int> timeToLive;
    double rate = 1.0;   // datagrams per second
    double speed = 1.0;  // seconds of station time per second
    std::optional<int> startSecond;
    std::optional<StationDate> startDate;
    int jumpSeconds = 0;
    long count = -1;  // datagrams to send; -1 for no end
    std::optional<std::uint32_t> seed;
    std::optional<std::string> once;  // one datagram, escapes resolved
    std::optional<std::string> replayFile;
    bool help = false;
    bool version = false;
};

struct ParsedOptions {
    FeedOptions options;
    std::string error;  // empty when the command line was good
};

ParsedOptions ParseFeedOptions(int argc, const char* const* argv);

// Turns \n, \r, \t, \\ and \xHH in text into the characters they stand for; nothing for a broken
// escape.
std::optional<std::string> ResolveEscapes(const std::string& text);

extern const char* const kFeedUsage;

}  // namespace quorvel::feed
