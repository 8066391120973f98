/*
 * Cuts the line from the front: SplitCommandLine skips blanks, then NextWord consumes one word and
 * leaves the rest for the next turn, until nothing remains.
 */
#include "process/command_line.h"

namespace win::process {

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// Reads one word from the start of rest and removes it from rest.
std::string NextWord(std::string_view& rest, bool escapes) {
    std::string word;
    bool quoted = false;
    std::size_t i = 0;
    // Blanks inside quotes belong to the word, so an unclosed quote takes in the rest of the line.
    while (i < rest.size() && (quoted || !IsBlank(rest[i]))) {
        if (escapes && rest[i] == '\\') {
            std::size_t backslashes = 0;
            while (i < rest.size() && rest[i] == '\\') {
                ++backslashes;
                ++i;
            }
            const bool beforeQuote = i < rest.size() && rest[i] == '"';
            word.append(beforeQuote ? backslashes / 2 : backslashes, '\\');
            // Of three backslashes before a quote one is kept, and the quote is added here as
            // text; of two, one is kept and the quote is left for the next pass, which toggles
            // quoted.
            if (beforeQuote && backslashes % 2 == 1) {
                word += '"';
                ++i;
            }
            continue;
        }
        if (rest[i] == '"') {
            quoted = !quoted;
        } else {
            word += rest[i];
        }
        ++i;
    }
    rest.remove_prefix(i);
    return word;
}

}  // namespace

std::vector<std::string> SplitCommandLine(std::string_view line) {
    std::vector<std::string> words;
    while (true) {
        while (!line.empty() && IsBlank(line.front())) {
            line.remove_prefix(1);
        }
        if (line.empty()) {
            return words;
        }
        // A pair of quotes with nothing between them still gives a word, an empty one.
        words.push_back(NextWord(line, !words.empty()));
    }
}

}  // namespace win::process
