// The text of a profile (INI) file: sections in brackets, "key=value" entries, ';' comments.
// Reading finds sections and keys without regard to case; editing changes only the lines it must
// and keeps every other line byte for byte, whatever it holds.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace win::profile {

// Names and values given to and returned by these are Windows-1252; the text itself is UTF-8,
// as the file on disk.
class ProfileText {
  public:
    explicit ProfileText(std::string_view utf8);

    // The value of the first key of that name in the first section of that name: blanks around
    // it dropped, and one pair of enclosing quotes.
    std::optional<std::string> Value(std::string_view section, std::string_view key) const;
    std::vector<std::string> Sections() const;
    // The keys of the first section of that name, in file order; none when there is no section.
    std::vector<std::string> Keys(std::string_view section) const;

    // Sets the key's value, adding the section and the key where they are missing.
    void Set(std::string_view section, std::string_view key, std::string_view value);
    // Remove every line of the key in the section, every section of the name. False when there
    // was nothing to remove.
    bool DeleteKey(std::string_view section, std::string_view key);
    bool DeleteSection(std::string_view section);

    std::string Utf8() const;

  private:
    enum class LineKind { Other, Section, Entry };

    struct Line {
        std::string text;  // without its line break
        std::string ending;
        LineKind kind = LineKind::Other;
        std::string name;  // the section's or the key's, in Windows-1252
    };

    struct Range {
        std::size_t header;
        std::size_t end;  // the next section's header, or the end of the text
    };

    static Line Classify(std::string text, std::string ending);
    std::vector<Range> SectionRanges(std::string_view section) const;
    std::optional<std::size_t> FindKey(const Range& range, std::string_view key) const;
    void Insert(std::size_t position, std::string utf8);
    std::string NewLineEnding() const;

    std::vector<Line> lines;
};

}  // namespace win::profile
