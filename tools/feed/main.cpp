// quorvel-feed: a simulated control system. It sends the status datagrams of an accelerator to a
// Quorvel monitor over UDP, at a chosen rate, until it is interrupted or has sent its count.
#include <chrono>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <iterator>
#include <random>
#include <thread>
#include <vector>

#include "feed_options.h"
#include "feed_schedule.h"
#include "quorvel_version.h"
#include "udp_sender.h"

namespace {

using namespace quorvel::feed;

// The type a signal handler may write to; volatile makes the sending loop read it afresh on each
// pass.
volatile std::sig_atomic_t stopRequested = 0;

void RequestStop(int) {
    stopRequested = 1;
}

// The datagrams of a replay file: separated by lines that hold only "%%".
std::vector<std::string> ReadReplayFile(const std::string& path, bool& readable) {
    // Binary mode keeps the bytes as they are. A carriage return stays part of its line, so a
    // separator must end in a bare line feed or the end of the file.
    std::ifstream file(path, std::ios::binary);
    readable = file.good();
    const std::string content{std::istreambuf_iterator<char>(file),
                              std::istreambuf_iterator<char>()};
    // Starts with one empty datagram so that back() is valid from the first line on.
    std::vector<std::string> datagrams(1);
    std::size_t start = 0;
    // start may equal the size after a final line feed; that last, empty line gives the last
    // datagram its closing line feed. "A\nB\n%%\nC\n" gives "A\nB" and "C\n".
    while (start <= content.size()) {
        std::size_t end = content.find('\n', start);
        const std::string line =
            content.substr(start, end == std::string::npos ? end : end - start);
        if (line == "%%") {
            datagrams.emplace_back();
        } else {
            // Line feeds go between lines only, so blank lines at the start of a datagram are
            // dropped while later ones are kept.
            if (!datagrams.back().empty()) {
                datagrams.back() += '\n';
            }
            datagrams.back() += line;
        }
        if (end == std::string::npos) {
            break;
        }
        start = end + 1;
    }
    // An empty datagram would read as the end of the sequence in SendAtRate and cut the replay
    // short.
    std::erase_if(datagrams, [](const std::string& datagram) { return datagram.empty(); });
    return datagrams;
}

StationModel StartingStation(const FeedOptions& options) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const int second =
        options.startSecond.value_or(local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec);
    // tm counts years from 1900 and months from 0, while StationDate holds the full year and
    // months from 1.
    const StationDate date = options.startDate.value_or(
        StationDate{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday});
    const std::uint32_t seed =
        options.seed.value_or(static_cast<std::uint32_t>(std::random_device{}()));
    return StationModel(seed, second, date);
}

// Sends datagrams at the rate until stopped; next gives each one, or an empty text at the end.
template <typename Next>
int SendAtRate(UdpSender& sender, const FeedOptions& options, Next next) {
    const auto period = std::chrono::duration<double>(1.0 / options.rate);
    auto due = std::chrono::steady_clock::now();
    long sent = 0;
    // A negative count means no end, and 0 sends nothing. A stop request is noticed here, between
    // datagrams.
    while (stopRequested == 0 && (options.count < 0 || sent < options.count)) {
        const std::string datagram = next(sent);
        if (datagram.empty()) {
            break;
        }
        if (!sender.Send(datagram)) {
            std::perror("quorvel-feed: send");
            return 1;
        }
        ++sent;
        // The due time moves on by whole periods from the start, not from the present moment, so
        // the time spent sending does not add up to a slower rate. At a rate of 4 it moves 0.25 s
        // each time; after a delay the loop catches up without sleeping.
        due += std::chrono::duration_cast<std::chrono::steady_clock::duration>(period);
        std::this_thread::sleep_until(due);
    }
    std::fprintf(stderr, "quorvel-feed: sent %ld datagrams\n", sent);
    return 0;
}

}  // namespace

// Exits with 2 for a bad command line, 1 when opening, reading, sending or printing fails, and 0
// otherwise.
int main(int argc, char** argv) {
    const ParsedOptions parsed = ParseFeedOptions(argc, argv);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "quorvel-feed: %s\n\n%s", parsed.error.c_str(), kFeedUsage);
        return 2;
    }
    const FeedOptions& options = parsed.options;
    if (options.help || options.version) {
        std::fputs(options.help ? kFeedUsage : "quorvel-feed " QUORVEL_VERSION "\n", stdout);
        // Output is buffered, so a failed write may show only at the flush.
        return std::fflush(stdout) == 0 ? 0 : 1;
    }
    UdpSender sender;
    std::string error;
    if (!sender.Open(options.host, options.port, {options.interfaceAddress, options.timeToLive},
                     error)) {
        std::fprintf(stderr, "quorvel-feed: %s\n", error.c_str());
        return 1;
    }
    // From here on an interrupt only sets the flag, which lets SendAtRate leave its loop and
    // report its total.
    std::signal(SIGINT, RequestStop);
    std::signal(SIGTERM, RequestStop);

    if (options.once) {
        return sender.Send(*options.once) ? 0 : (std::perror("quorvel-feed: send"), 1);
    }
    if (options.replayFile) {
        bool readable = false;
        const std::vector<std::string> datagrams = ReadReplayFile(*options.replayFile, readable);
        if (!readable) {
            std::fprintf(stderr, "quorvel-feed: cannot read %s\n", options.replayFile->c_str());
            return 1;
        }
        // Past the last datagram this returns an empty text, which ends the sending; --count can
        // end it sooner.
        return SendAtRate(sender, options, [&](long sent) {
            return sent < static_cast<long>(datagrams.size())
                       ? datagrams[static_cast<std::size_t>(sent)]
                       : std::string();
        });
    }

    StationModel station = StartingStation(options);
    FeedSchedule schedule;
    double stationSeconds = 0;  // station time owed to the model, in seconds
    return SendAtRate(sender, options, [&](long sent) {
        // Five datagrams are out, so the sixth is the first to show the jump, on top of its normal
        // step.
        if (sent == 5 && options.jumpSeconds > 0) {
            station.Advance(options.jumpSeconds);
        }
        // The first datagram shows the station at its starting time, before any step.
        if (sent > 0) {
            stationSeconds += options.speed / options.rate;
            // The model moves in whole seconds, so the fraction is carried over. With speed 1 and
            // rate 4 each datagram adds 0.25, and the clock moves one second at every fourth
            // addition.
            const int whole = static_cast<int>(stationSeconds);
            station.Advance(whole);
            stationSeconds -= whole;
        }
        return schedule.Next(station);
    });
}
