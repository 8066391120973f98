/*
 * Keeps a text together with an index of where its lines begin, and answers questions about lines,
 * characters and words from the two. Assign rebuilds the index in full, while Replace patches it.
 * Both must leave starts in rising order, with 0 first and one entry after each '\n', because the
 * line lookups rely on that. The moves by character and word go through Snap first, so they never
 * set out from inside a "\r\n".
 */
#include "controls/edit_text.h"

#include <algorithm>

namespace win::controls {

namespace {

bool IsWordCharacter(char character) {
    return character != ' ' && character != '\t' && character != '\r' && character != '\n';
}

}  // namespace

void EditText::Assign(std::string newText) {
    text = std::move(newText);
    Reindex();
}

void EditText::Replace(std::size_t start, std::size_t end, std::string_view insert) {
    start = std::min(start, text.size());
    end = std::clamp(end, start, text.size());
    text.replace(start, end - start, insert);
    // Only the line starts within the replaced part change; those after it move along, so a
    // key typed into a long text does not index it all anew.
    const auto firstGone = std::upper_bound(starts.begin(), starts.end(), start);
    // The starts above start and up to end are those whose '\n' is removed. In "a\nb\nc" (starts
    // 0, 2, 4), replacing [1, 2) drops just the 2.
    const auto firstKept = std::upper_bound(firstGone, starts.end(), end);
    const std::size_t removedBytes = end - start;
    // The subtraction cannot wrap, as these starts lie beyond end, which is at least removedBytes.
    for (auto later = firstKept; later != starts.end(); ++later) {
        *later = *later - removedBytes + insert.size();
    }
    std::vector<std::size_t> added;
    for (std::size_t index = 0; index < insert.size(); ++index) {
        if (insert[index] == '\n') {
            added.push_back(start + index + 1);
        }
    }
    starts.insert(starts.erase(firstGone, firstKept), added.begin(), added.end());
}

void EditText::Reindex() {
    starts.assign(1, 0);
    for (std::size_t index = 0; index < text.size(); ++index) {
        if (text[index] == '\n') {
            starts.push_back(index + 1);
        }
    }
}

std::size_t EditText::LineStart(int line) const {
    return starts[static_cast<std::size_t>(std::clamp(line, 0, LastLine()))];
}

std::size_t EditText::LineLength(int line) const {
    line = std::clamp(line, 0, LastLine());
    const std::size_t start = LineStart(line);
    if (line == LastLine()) {
        return text.size() - start;
    }
    std::size_t end = starts[static_cast<std::size_t>(line) + 1] - 1;  // at the '\n'
    // On an empty line, end - 1 would lie before the line, or before the text itself when start is
    // 0.
    if (end > start && text[end - 1] == '\r') {
        --end;
    }
    return end - start;
}

// The view points into text, so it holds only until the next Assign or Replace.
std::string_view EditText::Line(int line) const {
    return std::string_view(text).substr(LineStart(line), LineLength(line));
}

// starts begins with 0, so the result is at least 0; a position past the end gives the last line.
int EditText::LineOf(std::size_t position) const {
    const auto after = std::upper_bound(starts.begin(), starts.end(), position);
    return static_cast<int>(after - starts.begin()) - 1;
}

std::size_t EditText::Snap(std::size_t position) const {
    position = std::min(position, text.size());
    if (position > 0 && position < text.size() && text[position - 1] == '\r' &&
        text[position] == '\n') {
        --position;
    }
    return position;
}

std::size_t EditText::Previous(std::size_t position) const {
    position = Snap(position);
    if (position == 0) {
        return 0;
    }
    if (text[position - 1] == '\n' && position >= 2 && text[position - 2] == '\r') {
        return position - 2;
    }
    return position - 1;
}

std::size_t EditText::Next(std::size_t position) const {
    position = Snap(position);
    if (position >= text.size()) {
        return text.size();
    }
    if (text[position] == '\r' && position + 1 < text.size() && text[position + 1] == '\n') {
        return position + 2;
    }
    return position + 1;
}

std::size_t EditText::WordStart(std::size_t position) const {
    position = Snap(position);
    while (position > 0 && !IsWordCharacter(text[position - 1])) {
        --position;
    }
    while (position > 0 && IsWordCharacter(text[position - 1])) {
        --position;
    }
    return position;
}

// Blanks after the word are passed too, but not a line break: in "ab  cd", 0 leads to 4.
std::size_t EditText::WordEnd(std::size_t position) const {
    position = Snap(position);
    while (position < text.size() && IsWordCharacter(text[position])) {
        ++position;
    }
    while (position < text.size() && (text[position] == ' ' || text[position] == '\t')) {
        ++position;
    }
    return position;
}

}  // namespace win::controls
