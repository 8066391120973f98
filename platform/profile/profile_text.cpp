/*
 * Holds a profile as a list of lines, each with its own line ending and a kind that Classify works
 * out when the line is made. Lookups by name start from SectionRanges, which returns line
 * positions; an insert or erase shifts the positions behind it, so ranges must not be trusted
 * after a change. Value, Keys and Set work on the first section of a name, the deletes on all of
 * them. Utf8 joins texts and endings, which gives back the input unchanged when nothing was
 * edited.
 */
#include "profile/profile_text.h"

#include <algorithm>

#include "strings/letter_case.h"
#include "text/windows1252.h"

namespace win::profile {

namespace {

constexpr std::string_view kBlanks = " \t";

std::string_view Trim(std::string_view text) {
    const std::size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// The size check keeps a lone quote character from counting as both the opening and the closing
// one. Quotes that do not match, as in "a', stay part of the value.
std::string_view Unquote(std::string_view value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        return value.substr(1, value.size() - 2);
    }
    return value;
}

// Only b is trimmed: callers pass a stored name as a, and Classify has trimmed that already.
bool SameName(std::string_view a, std::string_view b) {
    return strings::EqualIgnoringCase(a, Trim(b));
}

}  // namespace

ProfileText::ProfileText(std::string_view utf8) {
    // The text "a\r\nb" becomes the line "a" with ending "\r\n" and the line "b" with an empty
    // ending. A line feed at the very end adds no empty line after it.
    while (!utf8.empty()) {
        const std::size_t lineFeed = utf8.find('\n');
        std::string_view text = utf8.substr(0, lineFeed);
        std::string_view ending = lineFeed == std::string_view::npos ? "" : "\n";
        if (!text.empty() && text.back() == '\r') {
            text.remove_suffix(1);
            ending = lineFeed == std::string_view::npos ? "\r" : "\r\n";
        }
        lines.push_back(Classify(std::string(text), std::string(ending)));
        utf8.remove_prefix(lineFeed == std::string_view::npos ? utf8.size() : lineFeed + 1);
    }
}

ProfileText::Line ProfileText::Classify(std::string text, std::string ending) {
    Line line{std::move(text), std::move(ending), LineKind::Other, {}};
    // content is a view into line.text, so it is taken after the move into line and not from the
    // parameter.
    const std::string_view content = Trim(line.text);
    if (content.empty() || content.front() == ';') {
        return line;
    }
    if (content.front() == '[') {
        // For "[abc]" the bracket is at 4, so 3 characters are taken. Without a closing bracket
        // the count is huge and substr cuts it at the end, so "[abc" still names the section abc.
        const std::string_view inside = content.substr(1, content.find(']') - 1);
        line.kind = LineKind::Section;
        line.name = text::Text1252FromUtf8(Trim(inside));
        return line;
    }
    const std::size_t equals = content.find('=');
    const std::string_view key = Trim(content.substr(0, equals));
    // A line without '=' or with nothing before it stays Other: lookups pass over it, and Utf8
    // still writes it out.
    if (equals != std::string_view::npos && !key.empty()) {
        line.kind = LineKind::Entry;
        line.name = text::Text1252FromUtf8(key);
    }
    return line;
}

std::vector<ProfileText::Range> ProfileText::SectionRanges(std::string_view section) const {
    std::vector<Range> ranges;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].kind != LineKind::Section || !SameName(lines[i].name, section)) {
            continue;
        }
        // A range runs to the next header of whatever name. With the lines [a], x=1, [b], [a], the
        // section a gives the ranges 0 to 2 and 3 to 4, end excluded.
        std::size_t end = i + 1;
        while (end < lines.size() && lines[end].kind != LineKind::Section) {
            ++end;
        }
        ranges.push_back({i, end});
    }
    return ranges;
}

std::optional<std::size_t> ProfileText::FindKey(const Range& range, std::string_view key) const {
    for (std::size_t i = range.header + 1; i < range.end; ++i) {
        if (lines[i].kind == LineKind::Entry && SameName(lines[i].name, key)) {
            return i;
        }
    }
    return std::nullopt;
}

std::optional<std::string> ProfileText::Value(std::string_view section,
                                              std::string_view key) const {
    const auto ranges = SectionRanges(section);
    if (ranges.empty()) {
        return std::nullopt;
    }
    const auto line = FindKey(ranges.front(), key);
    if (!line) {
        return std::nullopt;
    }
    const std::string& text = lines[*line].text;
    // An Entry line has an '=', so find succeeds here. The first one splits the line: a=b=c has
    // the value b=c.
    const std::string_view value = Trim(std::string_view(text).substr(text.find('=') + 1));
    return text::Text1252FromUtf8(Unquote(value));
}

std::vector<std::string> ProfileText::Sections() const {
    std::vector<std::string> names;
    for (const Line& line : lines) {
        if (line.kind == LineKind::Section) {
            names.push_back(line.name);
        }
    }
    return names;
}

std::vector<std::string> ProfileText::Keys(std::string_view section) const {
    std::vector<std::string> names;
    const auto ranges = SectionRanges(section);
    if (!ranges.empty()) {
        for (std::size_t i = ranges.front().header + 1; i < ranges.front().end; ++i) {
            if (lines[i].kind == LineKind::Entry) {
                names.push_back(lines[i].name);
            }
        }
    }
    return names;
}

void ProfileText::Set(std::string_view section, std::string_view key, std::string_view value) {
    const std::string utf8Value = text::Utf8From1252(value);
    const auto ranges = SectionRanges(section);
    if (ranges.empty()) {
        // A last line without a break needs one first, or the new header would run into it, as in
        // "x=1[b]".
        if (!lines.empty() && lines.back().ending.empty()) {
            lines.back().ending = NewLineEnding();
        }
        Insert(lines.size(), std::string("[").append(text::Utf8From1252(Trim(section))) + "]");
        Insert(lines.size(), text::Utf8From1252(Trim(key)) + "=" + utf8Value);
        return;
    }
    const Range& range = ranges.front();
    if (const auto line = FindKey(range, key)) {
        // The key and the blanks after '=' stay as the file spells them.
        std::string& text = lines[*line].text;
        // For "key=" there is no value to find and valueStart is npos; min turns that into the
        // text's length, so the value is appended. An old value goes together with its quotes and
        // trailing blanks.
        const std::size_t valueStart = text.find_first_not_of(kBlanks, text.find('=') + 1);
        text = text.substr(0, std::min(valueStart, text.size())) + utf8Value;
        return;
    }
    // A new key goes behind the section's last entry, or behind the header when it has none, so
    // blank lines and comments that close the section stay below it.
    std::size_t after = range.header;
    for (std::size_t i = range.header + 1; i < range.end; ++i) {
        if (lines[i].kind == LineKind::Entry) {
            after = i;
        }
    }
    if (lines[after].ending.empty()) {
        lines[after].ending = NewLineEnding();
    }
    Insert(after + 1, text::Utf8From1252(Trim(key)) + "=" + utf8Value);
}

bool ProfileText::DeleteKey(std::string_view section, std::string_view key) {
    bool removed = false;
    const auto ranges = SectionRanges(section);
    // From the end, so that removing lines leaves the ranges still to visit where they are.
    for (auto range = ranges.rbegin(); range != ranges.rend(); ++range) {
        // i is compared before it is lowered, so the body sees end - 1 down to header + 1 and
        // leaves the header alone: header 2 and end 5 give 4, then 3.
        for (std::size_t i = range->end; i-- > range->header + 1;) {
            if (lines[i].kind == LineKind::Entry && SameName(lines[i].name, key)) {
                lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(i));
                removed = true;
            }
        }
    }
    return removed;
}

bool ProfileText::DeleteSection(std::string_view section) {
    const auto ranges = SectionRanges(section);
    // Back to front as in DeleteKey. Comments and blank lines up to the next header go with the
    // section.
    for (auto range = ranges.rbegin(); range != ranges.rend(); ++range) {
        lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(range->header),
                    lines.begin() + static_cast<std::ptrdiff_t>(range->end));
    }
    return !ranges.empty();
}

std::string ProfileText::Utf8() const {
    std::string text;
    for (const Line& line : lines) {
        text += line.text;
        text += line.ending;
    }
    return text;
}

void ProfileText::Insert(std::size_t position, std::string utf8) {
    // The new line is classified like one read from the file, so the next lookup can find it.
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(position),
                 Classify(std::move(utf8), NewLineEnding()));
}

// New lines end the way the file's first line does, so a DOS-style file stays one.
std::string ProfileText::NewLineEnding() const {
    for (const Line& line : lines) {
        if (!line.ending.empty()) {
            return line.ending == "\r\n" ? "\r\n" : "\n";
        }
    }
    return "\n";
}

}  // namespace win::profile
