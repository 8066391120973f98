// The text of an edit control and its lines. Lines end at "\r\n" (or a lone "\n"); positions
// count every byte of the text, line breaks included, and a line's length leaves its break out.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace win::controls {

class EditText {
  public:
    EditText() { Reindex(); }

    const std::string& Text() const { return text; }
    std::size_t Length() const { return text.size(); }
    void Assign(std::string newText);
    // Replaces [start, end) (clamped to the text) with insert.
    void Replace(std::size_t start, std::size_t end, std::string_view insert);

    int LineCount() const { return static_cast<int>(starts.size()); }
    // Clamped to the first and last line.
    std::size_t LineStart(int line) const;
    std::size_t LineLength(int line) const;
    std::string_view Line(int line) const;
    int LineOf(std::size_t position) const;

    // One character back or on, a line break counting as one; clamped to the text.
    std::size_t Previous(std::size_t position) const;
    std::size_t Next(std::size_t position) const;
    // A position never falls between the two bytes of a "\r\n".
    std::size_t Snap(std::size_t position) const;
    // The start of the word before position, and the end of the word after it (Ctrl+arrows,
    // double clicks).
    std::size_t WordStart(std::size_t position) const;
    std::size_t WordEnd(std::size_t position) const;

  private:
    void Reindex();
    int LastLine() const { return LineCount() - 1; }

    std::string text;
    std::vector<std::size_t> starts;
};

}  // namespace win::controls
