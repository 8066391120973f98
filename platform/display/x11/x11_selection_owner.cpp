// The platform's headers come before Xlib's, whose macros (None, Bool, Status) they would trip on.
#include "clipboard/clipboard_export.h"

#include "display/x11/x11_selection_owner.h"

#include <X11/Xatom.h>
#include <poll.h>

#include <algorithm>
#include <cerrno>

namespace win::display::x11 {

namespace {

// A requestor that stops taking pieces for this long has gone away.
constexpr std::chrono::seconds kStalledTransfer{30};
// Well below any server's request limit, so a piece always fits in one request.
constexpr std::size_t kLargestPiece = 256 * 1024;
// Taken off the request limit so that the request's own fields fit beside the data.
constexpr std::size_t kRequestOverhead = 64;

}  // namespace

SelectionOwner::SelectionOwner(Connection& owner, clipboard::Clipboard& held)
    : connection(owner), clipboard(held) {
    long limit = XExtendedMaxRequestSize(connection.Xlib());
    // Zero means the server has no extended requests, and the core protocol's limit holds.
    if (limit == 0) {
        limit = XMaxRequestSize(connection.Xlib());
    }
    // Both limits count units of four bytes. A limit of 65535 gives 262140 bytes, less the
    // overhead 262076, which is just under kLargestPiece and so becomes the piece size.
    const auto requestBytes = static_cast<std::size_t>(limit) * 4;
    pieceSize = std::min(kLargestPiece, requestBytes - kRequestOverhead);
}

void SelectionOwner::SetPieceSize(std::size_t bytes) {
    // Never 0: OnPropertyNotify takes a piece of no bytes for the end of a transfer.
    pieceSize = std::clamp<std::size_t>(bytes, 1, kLargestPiece);
}

void SelectionOwner::Claim() {
    // Kept as ownedSince, the mark by which OnRequest and OnClear tell events of this ownership
    // from those of an earlier one.
    const Time now = connection.ServerTime();
    const Atom selection = connection.Names().clipboard;
    XSetSelectionOwner(connection.Xlib(), selection, connection.Helper(), now);
    // Setting the owner brings no reply, and the server ignores a request whose time is out of
    // date, so the outcome has to be asked for. A failed claim also ends an ownership held before.
    owned = XGetSelectionOwner(connection.Xlib(), selection) == connection.Helper();
    if (owned) {
        ownedSince = now;
    }
}

void SelectionOwner::OnRequest(const XSelectionRequestEvent& request) {
    // No timer watches the transfers: abandoned ones are let go when the next request comes in.
    DropStalledTransfers();
    // A request dated before the claim was meant for the previous owner's content: with ownedSince
    // at 5000, one of 4990 is refused.
    const bool ours = owned && request.selection == connection.Names().clipboard &&
                      request.owner == connection.Helper() &&
                      (request.time == CurrentTime || request.time >= ownedSince);
    // Clients of before ICCCM name no property: the target serves as one.
    const Atom property = request.property != None ? request.property : request.target;
    const bool answered = ours && Answer(request.requestor, request.target, property);
    // Refusals are answered too, with None, or the requestor would wait in vain. The notice comes
    // after the property is written, since it tells the requestor to read it.
    Notify(request, answered ? property : None);
}

// Serves a single request from OnRequest as well as each pair of AnswerEach, and leaves the notice
// to OnRequest, so that a MULTIPLE gets one notice for all its pairs.
bool SelectionOwner::Answer(Window requestor, Atom target, Atom property) {
    ::Display* display = connection.Xlib();
    const Atoms& atoms = connection.Names();
    if (target == atoms.targets) {
        std::vector<Atom> offered{atoms.targets, atoms.timestamp, atoms.multiple};
        const std::vector<Atom> types = OfferedTargets();
        offered.insert(offered.end(), types.begin(), types.end());
        // For format 32 Xlib expects an array of long whatever its width; Atom is an unsigned
        // long, so the vector can be passed as it stands.
        XChangeProperty(display, requestor, property, XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(offered.data()),
                        static_cast<int>(offered.size()));
        return true;
    }
    if (target == atoms.multiple) {
        return AnswerEach(requestor, property);
    }
    if (target == atoms.timestamp) {
        const long since = static_cast<long>(ownedSince);
        XChangeProperty(display, requestor, property, XA_INTEGER, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(&since), 1);
        return true;
    }
    std::optional<std::string> content = clipboard::ContentAs(clipboard, connection.NameOf(target));
    // Nothing under this name becomes a refusal.
    if (!content) {
        return false;
    }
    const Atom type = TypeFor(target);
    // Content of exactly pieceSize still goes whole; one byte more starts a transfer in pieces.
    if (content->size() <= pieceSize) {
        XChangeProperty(display, requestor, property, type, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(content->data()),
                        static_cast<int>(content->size()));
        return true;
    }
    // Too large for one request: announce the size, then hand out a piece each time the
    // requestor deletes the property.
    XSelectInput(display, requestor, PropertyChangeMask);
    // The requestor's property events are selected before the announcement is written, so that its
    // first deletion cannot be missed.
    const long size = static_cast<long>(content->size());
    XChangeProperty(display, requestor, property, atoms.incr, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&size), 1);
    // The transfer owns its content, so new content on the clipboard or the loss of the selection
    // does not disturb pieces still to come.
    transfers.push_back(Transfer{requestor, property, type, std::move(*content), 0,
                                 std::chrono::steady_clock::now()});
    return true;
}

bool SelectionOwner::AnswerEach(Window requestor, Atom property) {
    ::Display* display = connection.Xlib();
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    const Atom pairType = connection.Intern("ATOM_PAIR");
    if (XGetWindowProperty(display, requestor, property, 0, 0x10000, False, AnyPropertyType, &type,
                           &format, &count, &after, &data) != Success ||
        data == nullptr) {
        return false;
    }
    std::vector<Atom> pairs;
    if (format == 32) {
        const auto* items = reinterpret_cast<const long*>(data);
        // An odd atom at the end has no partner and is dropped: five atoms make two pairs.
        pairs.assign(items, items + count - count % 2);
    }
    XFree(data);
    if (pairs.empty()) {
        return false;
    }
    for (std::size_t index = 0; index < pairs.size(); index += 2) {
        const Atom target = pairs[index];
        const Atom into = pairs[index + 1];
        // A MULTIPLE inside a MULTIPLE would never end.
        if (target == connection.Names().multiple || into == None ||
            !Answer(requestor, target, into)) {
            pairs[index] = None;
        }
    }
    // The list goes back with the refused targets set to None, which is how the requestor learns
    // which pairs were served. The request as a whole counts as answered even when every pair was
    // refused.
    XChangeProperty(display, requestor, property, pairType, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(pairs.data()),
                    static_cast<int>(pairs.size()));
    return true;
}

std::vector<Atom> SelectionOwner::OfferedTargets() const {
    std::vector<Atom> offered;
    for (const std::string& type : clipboard::OfferedTypes(clipboard)) {
        offered.push_back(connection.Intern(type));
    }
    return offered;
}

// Runs an event loop of its own, because the manager fetches the content through ordinary
// requests, possibly in pieces, before it reports on SAVE_TARGETS. Those requests must be answered
// here or the report would not come.
bool SelectionOwner::HandOver(std::chrono::milliseconds limit) {
    ::Display* display = connection.Xlib();
    const Atom manager = connection.Intern("CLIPBOARD_MANAGER");
    if (!owned || XGetSelectionOwner(display, manager) == None) {
        return false;
    }
    // The manager reads the types to save from the helper's property.
    const Atom saveTargets = connection.Intern("SAVE_TARGETS");
    const Atom listed = connection.Intern("QUORVEL_SAVE_TARGETS");
    const std::vector<Atom> types = OfferedTargets();
    // Written before the conversion is requested, so the list is there when the manager looks for
    // it.
    XChangeProperty(display, connection.Helper(), listed, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(types.data()),
                    static_cast<int>(types.size()));
    XConvertSelection(display, manager, saveTargets, listed, connection.Helper(),
                      connection.ServerTime());
    XFlush(display);
    const auto deadline = std::chrono::steady_clock::now() + limit;
    XEvent event{};
    while (NextEvent(event, deadline)) {
        switch (event.type) {
            case SelectionRequest:
                OnRequest(event.xselectionrequest);
                break;
            case SelectionClear:
                OnClear(event.xselectionclear);
                break;
            case PropertyNotify:
                OnPropertyNotify(event.xproperty);
                break;
            case SelectionNotify:
                if (event.xselection.selection == manager &&
                    event.xselection.target == saveTargets) {
                    // The manager's final word: None in place of the property means it did not
                    // save.
                    return event.xselection.property != None;
                }
                break;
            default:
                // The program's windows are gone by now: nothing else is waited for.
                break;
        }
        // Sends the answers of this round before the next wait, as the manager may be waiting for
        // them.
        XFlush(display);
    }
    return false;
}

bool SelectionOwner::NextEvent(XEvent& event, std::chrono::steady_clock::time_point deadline) {
    ::Display* display = connection.Xlib();
    // Xlib's own queue is asked before each poll, since an event already read leaves nothing on
    // the socket to wake it.
    while (XPending(display) == 0) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        // Whole milliseconds are counted, so a remainder of 0.8 ms is 0 and ends the wait.
        if (left.count() <= 0) {
            return false;
        }
        pollfd watch{connection.Fd(), POLLIN, 0};
        // A signal only leads to another round with the time left computed anew, so it cannot
        // lengthen the wait.
        if (poll(&watch, 1, static_cast<int>(left.count())) < 0 && errno != EINTR) {
            return false;
        }
    }
    XNextEvent(display, &event);
    return true;
}

// The type written with the data can differ from the target asked for, so that the requestor
// learns which encoding it got.
Atom SelectionOwner::TypeFor(Atom target) const {
    const std::string name = connection.NameOf(target);
    if (name == clipboard::kLatin1Text) {
        return XA_STRING;
    }
    if (name == clipboard::kAnyText) {
        return connection.Names().utf8String;
    }
    return target;
}

// Repeats the request's fields so that the requestor can match the answer to it. With an empty
// event mask the server delivers the event to the client that created the window.
void SelectionOwner::Notify(const XSelectionRequestEvent& request, Atom property) {
    XEvent answer{};
    answer.xselection.type = SelectionNotify;
    answer.xselection.display = request.display;
    answer.xselection.requestor = request.requestor;
    answer.xselection.selection = request.selection;
    answer.xselection.target = request.target;
    answer.xselection.property = property;
    answer.xselection.time = request.time;
    XSendEvent(connection.Xlib(), request.requestor, False, NoEventMask, &answer);
}

void SelectionOwner::OnClear(const XSelectionClearEvent& clear) {
    // A clear dated before the latest claim ends an earlier ownership and must not empty the new
    // content: with ownedSince at 5000, one of 4900 is ignored.
    if (!owned || clear.selection != connection.Names().clipboard ||
        (clear.time != CurrentTime && clear.time < ownedSince)) {
        return;
    }
    // Set first, so that whatever TakenByOthers leads to already finds the selection gone.
    owned = false;
    clipboard.TakenByOthers();
}

void SelectionOwner::OnPropertyNotify(const XPropertyEvent& change) {
    // Our own writes to the property are reported here as well; only a deletion means that the
    // requestor took the piece.
    if (change.state != PropertyDelete) {
        return;
    }
    // The property is compared too, because a MULTIPLE can start several transfers to one window.
    const auto transfer = std::find_if(transfers.begin(), transfers.end(), [&](const Transfer& t) {
        return t.requestor == change.window && t.property == change.atom;
    });
    if (transfer == transfers.end()) {
        return;
    }
    // With pieces of 256 bytes, content of 600 goes out as 256, 256, 88 and then 0; the requestor
    // needs the empty one to know that it has everything.
    const std::size_t piece = std::min(pieceSize, transfer->content.size() - transfer->sent);
    XChangeProperty(
        connection.Xlib(), transfer->requestor, transfer->property, transfer->type, 8,
        PropModeReplace,
        reinterpret_cast<const unsigned char*>(transfer->content.data() + transfer->sent),
        static_cast<int>(piece));
    transfer->sent += piece;
    // Renewed with each piece, so the stall limit measures silence and not the length of the whole
    // transfer.
    transfer->started = std::chrono::steady_clock::now();
    // The empty piece that ends the transfer has gone out.
    if (piece == 0) {
        // Copied out because erase invalidates the iterator.
        const Window requestor = transfer->requestor;
        transfers.erase(transfer);
        // Events are selected for a window, not for a property: switching them off while another
        // transfer to this window runs would stop that one.
        const bool stillServed =
            std::any_of(transfers.begin(), transfers.end(),
                        [&](const Transfer& t) { return t.requestor == requestor; });
        if (!stillServed) {
            XSelectInput(connection.Xlib(), requestor, NoEventMask);
        }
    }
}

void SelectionOwner::DropStalledTransfers() {
    const auto now = std::chrono::steady_clock::now();
    std::erase_if(transfers, [&](const Transfer& t) { return now - t.started > kStalledTransfer; });
}

}  // namespace win::display::x11
