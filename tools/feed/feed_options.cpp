/*
 * Turns the command line into one set of options, or into an error text at the first argument it
 * cannot take. ParseFeedOptions walks the arguments in order and gives numbers, times and dates to
 * small parsers, which check the text and its range and write their result only on success. The
 * text of a single datagram goes through ResolveEscapes, so the options hold the bytes to send.
 * The caller must look at the error first, because the options may be half filled when it is set.
 */
#include "feed_options.h"

#include <cstdlib>
#include <cstring>

namespace quorvel::feed {

// Printed through %s or fputs, not used as a format, so the two percent signs of --replay appear
// as written and match the separator that ReadReplayFile looks for. The defaults named here repeat
// those of FeedOptions and must change with them.
const char* const kFeedUsage =
    "usage: quorvel-feed [options]\n"
    "Sends the status datagrams of a simulated accelerator to a Quorvel monitor over UDP.\n"
    "\n"
    "  --host ADDRESS     where the monitor listens (default 127.0.0.1), or the multicast\n"
    "                     group every monitor of the site joins\n"
    "  --port PORT        its UDP port (default 43981)\n"
    "  --interface ADDR   for a group: the local IPv4 address of the interface to send by\n"
    "  --ttl N            for a group: how many routers the datagrams may cross (default 1;\n"
    "                     0 keeps them on this machine)\n"
    "  --rate N           datagrams per second (default 1)\n"
    "  --speed F          seconds of station time per second (default 1)\n"
    "  --start HH:MM:SS   station time to start from (default: the local time)\n"
    "  --date DD.MM.YYYY  station date (default: today)\n"
    "  --jump SECONDS     after the fifth datagram, move the station clock on by SECONDS\n"
    "  --count N          stop after N datagrams (default: run until interrupted)\n"
    "  --seed N           random seed, for a repeatable run\n"
    "  --once TEXT        send TEXT as one datagram and exit; \\n \\r \\t \\\\ \\xHH escapes\n"
    "  --replay FILE      send the datagrams of FILE, separated by lines holding only %%,\n"
    "                     at the rate, and exit\n"
    "  --help             this text\n"
    "  --version          the version\n";

namespace {

// Accepts a decimal number within low and high, both included. end == text means that no digits
// were found, and a character left at end means trailing text, so "12x" fails. On failure value
// keeps what it held.
bool ParseLong(const char* text, long low, long high, long& value) {
    char* end = nullptr;
    const long parsed = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || parsed < low || parsed > high) {
        return false;
    }
    value = parsed;
    return true;
}

bool ParsePositive(const char* text, double& value) {
    char* end = nullptr;
    const double parsed = std::strtod(text, &end);
    // Written as a negated range so that NaN, for which both comparisons are false, is refused
    // too. The rate is a divisor later, so zero must not pass.
    if (end == text || *end != '\0' || !(parsed > 0 && parsed <= 100000)) {
        return false;
    }
    value = parsed;
    return true;
}

bool ParseTime(const char* text, std::optional<int>& second) {
    int hours = 0;
    int minutes = 0;
    int seconds = 0;
    char extra = 0;
    // The trailing %c catches leftover text: exactly three conversions means that nothing followed
    // the seconds, while "17:40:52x" gives four and fails.
    if (std::sscanf(text, "%2d:%2d:%2d%c", &hours, &minutes, &seconds, &extra) != 3 || hours > 23 ||
        minutes > 59 || seconds > 59 || hours < 0 || minutes < 0 || seconds < 0) {
        return false;
    }
    // 17:40:52 becomes 61200 + 2400 + 52 = 63652, within the 0 to 86399 that the station clock
    // counts in.
    second = hours * 3600 + minutes * 60 + seconds;
    return true;
}

bool ParseDate(const char* text, std::optional<StationDate>& date) {
    StationDate parsed;
    char extra = 0;
    // As in ParseTime, a fourth conversion means trailing text. The fields go into a local date
    // first, so a refused text leaves the caller's date unset.
    if (std::sscanf(text, "%2d.%2d.%4d%c", &parsed.day, &parsed.month, &parsed.year, &extra) != 3 ||
        parsed.month < 1 || parsed.month > 12 || parsed.day < 1 || parsed.day > 31 ||
        parsed.year < 1900) {
        return false;
    }
    date = parsed;
    return true;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

}  // namespace

std::optional<std::string> ResolveEscapes(const std::string& text) {
    std::string resolved;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            resolved += text[i];
            continue;
        }
        // Steps on to the character after the backslash; a backslash at the very end has none and
        // makes the whole text invalid.
        if (++i == text.size()) {
            return std::nullopt;
        }
        switch (text[i]) {
            case 'n':
                resolved += '\n';
                break;
            case 'r':
                resolved += '\r';
                break;
            case 't':
                resolved += '\t';
                break;
            case '\\':
                resolved += '\\';
                break;
            case 'x': {
                // Both digits are required, and a position past the end counts as a bad digit.
                // \x41 gives 4 * 16 + 1 = 65, the letter A.
                const int high = i + 1 < text.size() ? HexDigit(text[i + 1]) : -1;
                const int low = i + 2 < text.size() ? HexDigit(text[i + 2]) : -1;
                if (high < 0 || low < 0) {
                    return std::nullopt;
                }
                resolved += static_cast<char>(high * 16 + low);
                // Leaves i on the second digit; the loop's own increment then moves past it.
                i += 2;
                break;
            }
            default:
                return std::nullopt;
        }
    }
    return resolved;
}

ParsedOptions ParseFeedOptions(int argc, const char* const* argv) {
    ParsedOptions parsed;
    FeedOptions& options = parsed.options;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        // The two options without a value come before the check for a following argument, so that
        // they can stand last.
        if (option == "--help" || option == "-h") {
            options.help = true;
            continue;
        }
        if (option == "--version") {
            options.version = true;
            continue;
        }
        if (i + 1 >= argc) {
            parsed.error = "missing value after " + option;
            return parsed;
        }
        // Takes the next argument whatever it looks like, even one that begins with dashes. An
        // option given twice keeps its last value.
        const char* value = argv[++i];
        long number = 0;
        bool good = true;
        if (option == "--host") {
            options.host = value;
        } else if (option == "--port") {
            good = ParseLong(value, 0, 65535, number);
            // The port is only checked as a number; it stays text because the address lookup takes
            // it in that form.
            options.port = value;
        } else if (option == "--interface") {
            options.interfaceAddress = value;
        } else if (option == "--ttl") {
            good = ParseLong(value, 0, 255, number);
            // Stored before good is tested: after a failed parse this is 0, but the error return
            // below keeps it from being used.
            options.timeToLive = static_cast<int>(number);
        } else if (option == "--rate") {
            good = ParsePositive(value, options.rate);
        } else if (option == "--speed") {
            good = ParsePositive(value, options.speed);
        } else if (option == "--start") {
            good = ParseTime(value, options.startSecond);
        } else if (option == "--date") {
            good = ParseDate(value, options.startDate);
        } else if (option == "--jump") {
            // At most a week, 604800 seconds, which the station model works through second by
            // second.
            good = ParseLong(value, 0, 7 * 86400, number);
            options.jumpSeconds = static_cast<int>(number);
        } else if (option == "--count") {
            good = ParseLong(value, 0, 1L << 40, number);
            options.count = number;
        } else if (option == "--seed") {
            // The upper limit makes the narrowing to 32 bits below lossless.
            good = ParseLong(value, 0, UINT32_MAX, number);
            options.seed = static_cast<std::uint32_t>(number);
        } else if (option == "--once") {
            options.once = ResolveEscapes(value);
            good = options.once.has_value();
        } else if (option == "--replay") {
            options.replayFile = value;
        } else {
            parsed.error = "unknown option " + option;
            return parsed;
        }
        if (!good) {
            parsed.error = "bad value for " + option + ": " + value;
            return parsed;
        }
    }
    return parsed;
}

}  // namespace quorvel::feed
