// The platform's headers come before Xlib's, whose macros (None, Bool, Status) they would trip on.
#include "clipboard/clipboard_import.h"

#include "display/x11/x11_selection_reader.h"

#include <X11/Xatom.h>
#include <poll.h>

#include <algorithm>
#include <climits>

namespace win::display::x11 {

namespace {

// Read in parts of this many 32-bit units, so that no reply grows without bound.
constexpr long kReadUnits = 1L << 20;

// Xlib hands its predicate a single pointer; this carries both the reader and the test to run
// through it. It lives on WaitFor's stack and is used during the call only.
struct Awaited {
    const SelectionReader* reader;
    bool (*accepts)(const SelectionReader&, const XEvent&);
};

// Xlib does not allow calls back into it from a predicate, so the tests passed on here may only
// compare values.
Bool Matches(::Display*, XEvent* event, XPointer argument) {
    const auto* awaited = reinterpret_cast<const Awaited*>(argument);
    return awaited->accepts(*awaited->reader, *event) ? True : False;
}

}  // namespace

SelectionReader::SelectionReader(Connection& server)
    : connection(server), property(server.Intern("_QUORVEL_CLIPBOARD")) {
    // Property events are selected as the window is created, because ReadIncrementally depends on
    // hearing of each new piece.
    XSetWindowAttributes attributes{};
    attributes.event_mask = PropertyChangeMask;
    receiver = XCreateWindow(server.Xlib(), server.Root(), -10, -10, 1, 1, 0, CopyFromParent,
                             InputOnly, CopyFromParent, CWEventMask, &attributes);
}

SelectionReader::~SelectionReader() {
    XDestroyWindow(connection.Xlib(), receiver);
}

// The helper's own selection does not count. WaitFor leaves other events in the queue, so a
// request to ourselves would stay unanswered until the patience ran out.
bool SelectionReader::OthersOwn() const {
    const Window owner = XGetSelectionOwner(connection.Xlib(), connection.Names().clipboard);
    return owner != None && owner != connection.Helper();
}

bool SelectionReader::OffersText() {
    if (!OthersOwn()) {
        return false;
    }
    const std::optional<Answer> targets = Convert(connection.Names().targets);
    // A list of targets is made of atoms and so has format 32; any other answer cannot be read as
    // one.
    if (!targets || targets->format != 32) {
        return false;
    }
    return std::any_of(targets->atoms.begin(), targets->atoms.end(), [&](long atom) {
        const std::string name = connection.NameOf(static_cast<Atom>(atom));
        return std::find(clipboard::kWantedTextTypes.begin(), clipboard::kWantedTextTypes.end(),
                         name) != clipboard::kWantedTextTypes.end();
    });
}

std::optional<std::string> SelectionReader::Text() {
    if (!OthersOwn()) {
        return std::nullopt;
    }
    // Tried in the order of the list, so the first type answered with bytes wins. A refusal moves
    // on at once, while an owner that stays silent costs the full patience for each type.
    for (const std::string_view type : clipboard::kWantedTextTypes) {
        const std::optional<Answer> answer = Convert(connection.Intern(std::string(type)));
        if (answer && answer->format == 8) {
            // An owner may answer a request for UTF-8 with Latin-1 and say so.
            const std::string_view came = answer->type == XA_STRING ? clipboard::kLatin1Text : type;
            return clipboard::TextFromForeign(answer->bytes, came);
        }
    }
    return std::nullopt;
}

std::optional<SelectionReader::Answer> SelectionReader::Convert(Atom target) {
    ::Display* display = connection.Xlib();
    // Removes what an earlier answer may have left, so that TakeProperty cannot mistake it for
    // this one.
    XDeleteProperty(display, receiver, property);
    XConvertSelection(display, connection.Names().clipboard, target, property, receiver,
                      connection.LastEventTime());
    XEvent event;
    const bool answered = WaitFor(event, [](const SelectionReader& self, const XEvent& candidate) {
        return candidate.type == SelectionNotify &&
               candidate.xselection.requestor == self.receiver &&
               candidate.xselection.selection == self.connection.Names().clipboard;
    });
    // Silence and a refusal, which names no property, look the same to the caller.
    if (!answered || event.xselection.property == None) {
        return std::nullopt;
    }
    std::optional<Answer> answer = TakeProperty();
    if (answer && answer->type == connection.Names().incr) {
        // Deleting the announcement asked for the first piece.
        return ReadIncrementally();
    }
    return answer;
}

// Gathers the pieces until an empty one arrives. Every wait starts with fresh patience, so a large
// transfer may last long as long as its pieces keep coming; if one fails to come, all that was
// gathered is dropped.
std::optional<SelectionReader::Answer> SelectionReader::ReadIncrementally() {
    Answer whole;
    for (;;) {
        XEvent event;
        const bool arrived =
            WaitFor(event, [](const SelectionReader& self, const XEvent& candidate) {
                return candidate.type == PropertyNotify &&
                       candidate.xproperty.window == self.receiver &&
                       candidate.xproperty.atom == self.property &&
                       candidate.xproperty.state == PropertyNewValue;
            });
        if (!arrived) {
            return std::nullopt;
        }
        // A notice of a piece already taken (or of the announcement) finds no property.
        std::optional<Answer> piece = TakeProperty();
        if (!piece) {
            continue;
        }
        // TakeProperty has deleted the empty piece as well, which tells the owner that the end was
        // seen.
        if (piece->bytes.empty() && piece->atoms.empty()) {
            return whole;
        }
        // Type and format are taken from the pieces, since the announcement's own type was INCR.
        whole.type = piece->type;
        whole.format = piece->format;
        whole.bytes += piece->bytes;
        whole.atoms.insert(whole.atoms.end(), piece->atoms.begin(), piece->atoms.end());
    }
}

std::optional<SelectionReader::Answer> SelectionReader::TakeProperty() {
    ::Display* display = connection.Xlib();
    Answer answer;
    long offset = 0;
    for (;;) {
        Atom type = None;
        int format = 0;
        unsigned long count = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        // Read without deleting: the owner takes a deletion as the call for the next piece, so it
        // must wait until all parts of this one are in.
        const int status = XGetWindowProperty(display, receiver, property, offset, kReadUnits,
                                              False, AnyPropertyType, &type, &format, &count,
                                              &after, &data);
        // The type None means that the property does not exist.
        if (status != Success || type == None) {
            if (data != nullptr) {
                XFree(data);
            }
            return std::nullopt;
        }
        answer.type = type;
        answer.format = format;
        if (format == 32) {
            // Items of format 32 arrive as longs, which may be 8 bytes wide, yet the offset counts
            // them as one 4-byte unit each.
            const auto* items = reinterpret_cast<const long*>(data);
            answer.atoms.insert(answer.atoms.end(), items, items + count);
            offset += static_cast<long>(count);
        } else {
            const std::size_t bytes = count * static_cast<std::size_t>(format / 8);
            answer.bytes.append(reinterpret_cast<const char*>(data), bytes);
            // The division is exact while more is to come, because such a part is full. Of
            // 5,000,000 bytes the first read brings 4,194,304 and moves the offset to 1,048,576;
            // the second brings the other 805,696.
            offset += static_cast<long>(bytes / 4);
        }
        XFree(data);
        if (after == 0) {
            break;
        }
    }
    XDeleteProperty(display, receiver, property);
    return answer;
}

bool SelectionReader::WaitFor(XEvent& event,
                              bool (*accepts)(const SelectionReader&, const XEvent&)) {
    ::Display* display = connection.Xlib();
    Awaited awaited{this, accepts};
    // Fixed once, so unrelated events that wake the loop do not extend the wait.
    const auto deadline = std::chrono::steady_clock::now() + answerPatience;
    for (;;) {
        // Also flushes our requests and reads what has come in; other events stay queued.
        if (XCheckIfEvent(display, &event, Matches, reinterpret_cast<XPointer>(&awaited))) {
            return true;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            return false;
        }
        pollfd server{connection.Fd(), POLLIN, 0};
        // The result does not matter: after data, a signal or a timeout the loop looks at the
        // queue again, and the deadline ends it. The cap keeps a long patience within poll's int.
        poll(&server, 1, static_cast<int>(std::min<long long>(left.count(), INT_MAX)));
    }
}

}  // namespace win::display::x11
