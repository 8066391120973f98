/*
 * Keeps the panel's texts in an array indexed by field and appends the field of each write to a
 * list, so a test can check both the content and the order of writes. Reads copy out of the array
 * and leave the list alone.
 */
#include "recorded_panel.h"

#include <cstring>

namespace quorvel::testing {

namespace {

// Blanks fill the text to exactly 70 characters; a longer text would be cut to that.
std::string Padded(const char* text) {
    std::string padded = text;
    padded.resize(70, ' ');
    return padded;
}

}  // namespace

RecordedPanel::RecordedPanel() {
    // The order must follow PanelField, since Index() takes a field's distance from kPanelDate as
    // its place here.
    const std::string initial[kPanelFieldCount] = {"Fri 22.Sept.1995",
                                                   "17:40:52",
                                                   "-18",
                                                   "11.9",
                                                   "100",
                                                   "100",
                                                   "20",
                                                   "1500",
                                                   "1500",
                                                   Padded("Injektor 1 :"),
                                                   Padded(""),
                                                   Padded("Injektor 2 :"),
                                                   Padded(""),
                                                   Padded("Ring :"),
                                                   Padded(""),
                                                   Padded(""),
                                                   "\xB5"
                                                   "A",
                                                   "\xB0"
                                                   "C"};
    for (int i = 0; i < kPanelFieldCount; ++i) {
        texts[i] = initial[i];
    }
}

// The size counts the terminator and must be at least 1. With size 6, "17:40:52" has room for 5
// characters and arrives as "17:40".
void RecordedPanel::ReadField(PanelField field, char* text, int size) {
    const std::string& stored = texts[Index(field)];
    const std::size_t room = static_cast<std::size_t>(size - 1);
    const std::size_t kept = stored.size() < room ? stored.size() : room;
    std::memcpy(text, stored.data(), kept);
    text[kept] = '\0';
}

// A write is recorded even when the text is the same as before.
void RecordedPanel::WriteField(PanelField field, const char* text) {
    texts[Index(field)] = text;
    writes.push_back(field);
}

}  // namespace quorvel::testing
