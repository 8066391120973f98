// Other programs' text on the desktop's CLIPBOARD selection, for the program's paste: the owner
// is asked for UTF8_STRING, then STRING, and its answer read from a property of a window of our
// own, in pieces (INCR) when it is large. The program waits for the owner, handling none of its
// own events meanwhile (they stay queued), for a bounded time per answer and per piece.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "clipboard/foreign_clipboard.h"

#include "display/x11/x11_connection.h"

namespace win::display::x11 {

class SelectionReader final : public clipboard::ForeignClipboard {
  public:
    explicit SelectionReader(Connection& connection);
    ~SelectionReader() override;

    SelectionReader(const SelectionReader&) = delete;
    SelectionReader& operator=(const SelectionReader&) = delete;

    bool OffersText() override;
    std::optional<std::string> Text() override;

    // How long an owner may take to answer, or to hand over the next piece.
    void SetPatience(std::chrono::milliseconds patience) { answerPatience = patience; }

  private:
    struct Answer {
        Atom type = None;
        int format = 0;
        std::string bytes;        // format 8 (and 16)
        std::vector<long> atoms;  // format 32
    };

    // Another client owns the CLIPBOARD.
    bool OthersOwn() const;
    // The selection converted to target; nothing when the owner refuses or does not answer.
    std::optional<Answer> Convert(Atom target);
    std::optional<Answer> ReadIncrementally();
    // The property's whole content, deleted once read; nothing when it is not there.
    std::optional<Answer> TakeProperty();
    // Waits for an event of ours the test accepts; false when the patience ran out.
    bool WaitFor(XEvent& event, bool (*accepts)(const SelectionReader&, const XEvent&));

    Connection& connection;
    Window receiver;
    Atom property;
    std::chrono::milliseconds answerPatience{3000};
};

}  // namespace win::display::x11
