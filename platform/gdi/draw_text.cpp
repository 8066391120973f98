// DrawTextA: text laid out in a rectangle, in lines, with mnemonic underlines.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "gdi/device_context.h"
#include "gdi/resolved_font.h"
#include "gdi/text_run.h"

namespace win {

namespace {

// One line as drawn: the characters shown and which of them, if any, is underlined.
struct Line {
    std::string text;
    // Index into text as shown, after the marks are gone; npos when nothing is underlined.
    std::size_t underlined = std::string::npos;
};

// Removes the prefix marks: "&x" underlines x, "&&" shows one '&', a final '&' shows nothing.
Line WithoutPrefixes(const std::string& text, bool prefixes) {
    Line line;
    if (!prefixes) {
        line.text = text;
        return line;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '&') {
            line.text.push_back(text[i]);
            continue;
        }
        // Steps over the mark to the character it applies to, so the second '&' of a pair is taken
        // as text: "A&&B" shows "A&B". With several marks the last one wins: "&File &Open" gives
        // "File Open" with index 5 underlined.
        if (++i == text.size()) {
            break;
        }
        if (text[i] != '&') {
            line.underlined = line.text.size();
        }
        line.text.push_back(text[i]);
    }
    return line;
}

// CR, LF and CR LF each end one paragraph. The rest is added even when empty, so there is at least
// one paragraph, and a final line break adds an empty line. With singleLine the breaks stay in the
// text as ordinary characters.
std::vector<std::string> Paragraphs(const char* text, std::size_t length, bool singleLine) {
    std::vector<std::string> paragraphs;
    std::string current;
    for (std::size_t i = 0; i < length; ++i) {
        const char c = text[i];
        if (!singleLine && (c == '\n' || c == '\r')) {
            if (c == '\r' && i + 1 < length && text[i + 1] == '\n') {
                ++i;
            }
            paragraphs.push_back(std::move(current));
            // A moved-from string has no guaranteed content, so it is emptied before reuse.
            current.clear();
            continue;
        }
        current.push_back(c);
    }
    paragraphs.push_back(std::move(current));
    return paragraphs;
}

// Breaks a line between words so that each piece fits the width where it can; a single word
// wider than the width stays whole on its own line.
void BreakWords(const Line& line, const gdi::ResolvedFont& font, LONG width,
                std::vector<Line>& out) {
    // Each round emits one piece from start and continues at next, which lies beyond start, so the
    // loop ends. If five characters fit, "aa bb cc" first gives "aa bb" with end 5 and next 6,
    // then "cc".
    std::size_t start = 0;
    while (true) {
        std::size_t end = line.text.size();
        std::size_t next = end;
        if (font.TextWidth(line.text.data() + start, end - start) > width) {
            // Looks for the last blank up to which the text still fits.
            std::size_t fits = std::string::npos;
            for (std::size_t space = line.text.find(' ', start); space != std::string::npos;
                 space = line.text.find(' ', space + 1)) {
                if (font.TextWidth(line.text.data() + start, space - start) > width) {
                    break;
                }
                fits = space;
            }
            // Even the first word is too wide: break after it if a blank follows, otherwise keep
            // the rest whole.
            if (fits == std::string::npos) {
                fits = line.text.find(' ', start);
            }
            if (fits != std::string::npos) {
                end = fits;
                // The whole run of blanks at the break is dropped, so no piece after the first
                // starts with one, and trailing blanks do not make another line.
                next = line.text.find_first_not_of(' ', fits);
                next = next == std::string::npos ? line.text.size() : next;
            }
        }
        Line piece;
        piece.text = line.text.substr(start, end - start);
        // The index is counted from the start of the piece, and just the piece that holds the
        // character gets it.
        if (line.underlined != std::string::npos && line.underlined >= start &&
            line.underlined < end) {
            piece.underlined = line.underlined - start;
        }
        out.push_back(std::move(piece));
        if (next >= line.text.size()) {
            return;
        }
        start = next;
    }
}

std::vector<Line> LayOutLines(const char* text, std::size_t length, UINT format,
                              const gdi::ResolvedFont& font, LONG width) {
    std::vector<Line> lines;
    const bool singleLine = (format & DT_SINGLELINE) != 0;
    for (std::string& paragraph : Paragraphs(text, length, singleLine)) {
        if ((format & DT_EXPANDTABS) != 0) {
            // Done before breaking, which looks for blanks alone, so that a line can also break
            // where a tab stood.
            std::replace(paragraph.begin(), paragraph.end(), '\t', ' ');
        }
        // The marks go before anything is measured, so they take up no width in BreakWords or in
        // the alignment.
        const Line line = WithoutPrefixes(paragraph, (format & DT_NOPREFIX) == 0);
        if (!singleLine && (format & DT_WORDBREAK) != 0) {
            BreakWords(line, font, width, lines);
        } else {
            lines.push_back(line);
        }
    }
    return lines;
}

// In the text colour, through the public calls so that a recording context records it too.
void Underline(HDC dc, const gdi::ResolvedFont& font, const Line& line, LONG x, LONG top) {
    if (line.underlined == std::string::npos) {
        return;
    }
    // The underline starts where the text before the marked character ends.
    const LONG left = x + font.TextWidth(line.text.data(), line.underlined);
    const LONG y = top + font.Metrics().tmAscent + font.UnderlineOffset();
    // Through unsigned char, so that characters from 0x80 up do not become negative.
    const auto advance = font.Advance(static_cast<unsigned char>(line.text[line.underlined]));
    const RECT box{left, y, left + advance, y + font.LineThickness()};
    const HBRUSH brush = CreateSolidBrush(GetTextColor(dc));
    FillRect(dc, &box, brush);
    DeleteObject(brush);
}

}  // namespace

int DrawTextA(HDC dc, LPCSTR text, int count, LPRECT rect, UINT format) {
    gdi::DeviceContext* context = gdi::FindDC(dc);
    // A count of -1 means that the text ends at its zero byte. Null text is accepted with a count
    // of 0 and is laid out as one empty line.
    if (context == nullptr || rect == nullptr || count < -1 || (text == nullptr && count != 0)) {
        return 0;
    }
    const auto font = context->Font();
    if (font == nullptr) {
        return 0;
    }
    const std::size_t length = count == -1 ? std::strlen(text) : static_cast<std::size_t>(count);
    const std::vector<Line> lines =
        LayOutLines(text, length, format, *font, rect->right - rect->left);
    const LONG lineHeight = font->Metrics().tmHeight;
    const LONG height = lineHeight * static_cast<LONG>(lines.size());
    // Measuring changes right and bottom alone and leaves before the device context is touched.
    // The width is that of the widest line, which can exceed the rectangle when a word could not
    // be broken.
    if ((format & DT_CALCRECT) != 0) {
        LONG widest = 0;
        for (const Line& line : lines) {
            widest = std::max<LONG>(widest, font->TextWidth(line.text.data(), line.text.size()));
        }
        rect->right = rect->left + widest;
        rect->bottom = rect->top + height;
        return height;
    }
    LONG top = rect->top;
    if ((format & DT_SINGLELINE) != 0 && (format & DT_VCENTER) != 0) {
        // For a rectangle from 10 to 40 and a line height of 16, top is 10 + (30 - 16) / 2 = 17. A
        // line taller than the rectangle starts above it.
        top = rect->top + (rect->bottom - rect->top - lineHeight) / 2;
    } else if ((format & DT_SINGLELINE) != 0 && (format & DT_BOTTOM) != 0) {
        top = rect->bottom - lineHeight;
    }
    // The clip and the alignment through the public calls, so that a recording context records
    // them and its replay lays the lines out alike.
    const int level = SaveDC(dc);
    // Set after SaveDC, so that RestoreDC gives the caller back both the alignment and the clip.
    SetTextAlign(dc, TA_LEFT | TA_TOP);
    if ((format & DT_NOCLIP) == 0) {
        IntersectClipRect(dc, rect->left, rect->top, rect->right, rect->bottom);
    }
    LONG y = top;
    for (const Line& line : lines) {
        const LONG width = font->TextWidth(line.text.data(), line.text.size());
        LONG x = rect->left;
        // Centring takes precedence when DT_RIGHT is set too. Each line is placed by its own
        // width, and one wider than the rectangle starts left of it.
        if ((format & DT_CENTER) != 0) {
            x = rect->left + (rect->right - rect->left - width) / 2;
        } else if ((format & DT_RIGHT) != 0) {
            x = rect->right - width;
        }
        gdi::DrawTextRun(*context, x, y, line.text.data(), line.text.size(), TA_LEFT | TA_TOP);
        Underline(dc, *font, line, x, y);
        y += lineHeight;
    }
    RestoreDC(dc, level);
    // Measured from the rectangle's top to the bottom of the last line, so it includes the shift
    // for DT_VCENTER or DT_BOTTOM: 7 + 16 = 23 in the example above.
    return top - rect->top + height;
}

}  // namespace win
