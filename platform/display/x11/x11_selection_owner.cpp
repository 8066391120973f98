// The platform's headers come before Xlib's, whose macros (None, Bool, Status) they would trip on.
#include "clipboard/clipboard_export.h"

#include "display/x11/x11_selection_owner.h"

#include <X11/Xatom.h>

#include <algorithm>

namespace win::display::x11 {

namespace {

// A requestor that stops taking pieces for this long has gone away.
constexpr std::chrono::seconds kStalledTransfer{30};
// Well below any server's request limit, so a piece always fits in one request.
constexpr std::size_t kLargestPiece = 256 * 1024;
constexpr std::size_t kRequestOverhead = 64;

}  // namespace

SelectionOwner::SelectionOwner(Connection& owner, clipboard::Clipboard& held)
    : connection(owner), clipboard(held) {
    long limit = XExtendedMaxRequestSize(connection.Xlib());
    if (limit == 0) {
        limit = XMaxRequestSize(connection.Xlib());
    }
    const auto requestBytes = static_cast<std::size_t>(limit) * 4;
    pieceSize = std::min(kLargestPiece, requestBytes - kRequestOverhead);
}

void SelectionOwner::SetPieceSize(std::size_t bytes) {
    pieceSize = std::clamp<std::size_t>(bytes, 1, kLargestPiece);
}

void SelectionOwner::Claim() {
    const Time now = connection.ServerTime();
    const Atom selection = connection.Names().clipboard;
    XSetSelectionOwner(connection.Xlib(), selection, connection.Helper(), now);
    owned = XGetSelectionOwner(connection.Xlib(), selection) == connection.Helper();
    if (owned) {
        ownedSince = now;
    }
}

void SelectionOwner::OnRequest(const XSelectionRequestEvent& request) {
    DropStalledTransfers();
    const bool ours = owned && request.selection == connection.Names().clipboard &&
                      request.owner == connection.Helper() &&
                      (request.time == CurrentTime || request.time >= ownedSince);
    // Clients of before ICCCM name no property: the target serves as one.
    const Atom property = request.property != None ? request.property : request.target;
    const bool answered = ours && Answer(request.requestor, request.target, property);
    Notify(request, answered ? property : None);
}

bool SelectionOwner::Answer(Window requestor, Atom target, Atom property) {
    ::Display* display = connection.Xlib();
    const Atoms& atoms = connection.Names();
    if (target == atoms.targets) {
        std::vector<Atom> offered{atoms.targets, atoms.timestamp};
        for (const std::string& type : clipboard::OfferedTypes(clipboard)) {
            offered.push_back(connection.Intern(type));
        }
        XChangeProperty(display, requestor, property, XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(offered.data()),
                        static_cast<int>(offered.size()));
        return true;
    }
    if (target == atoms.timestamp) {
        const long since = static_cast<long>(ownedSince);
        XChangeProperty(display, requestor, property, XA_INTEGER, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(&since), 1);
        return true;
    }
    std::optional<std::string> content = clipboard::ContentAs(clipboard, connection.NameOf(target));
    if (!content) {
        return false;
    }
    const Atom type = TypeFor(target);
    if (content->size() <= pieceSize) {
        XChangeProperty(display, requestor, property, type, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(content->data()),
                        static_cast<int>(content->size()));
        return true;
    }
    // Too large for one request: announce the size, then hand out a piece each time the
    // requestor deletes the property.
    XSelectInput(display, requestor, PropertyChangeMask);
    const long size = static_cast<long>(content->size());
    XChangeProperty(display, requestor, property, atoms.incr, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&size), 1);
    transfers.push_back(Transfer{requestor, property, type, std::move(*content), 0,
                                 std::chrono::steady_clock::now()});
    return true;
}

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
    if (!owned || clear.selection != connection.Names().clipboard ||
        (clear.time != CurrentTime && clear.time < ownedSince)) {
        return;
    }
    owned = false;
    clipboard.TakenByOthers();
}

void SelectionOwner::OnPropertyNotify(const XPropertyEvent& change) {
    if (change.state != PropertyDelete) {
        return;
    }
    const auto transfer = std::find_if(transfers.begin(), transfers.end(), [&](const Transfer& t) {
        return t.requestor == change.window && t.property == change.atom;
    });
    if (transfer == transfers.end()) {
        return;
    }
    const std::size_t piece = std::min(pieceSize, transfer->content.size() - transfer->sent);
    XChangeProperty(
        connection.Xlib(), transfer->requestor, transfer->property, transfer->type, 8,
        PropModeReplace,
        reinterpret_cast<const unsigned char*>(transfer->content.data() + transfer->sent),
        static_cast<int>(piece));
    transfer->sent += piece;
    transfer->started = std::chrono::steady_clock::now();
    // The empty piece that ends the transfer has gone out.
    if (piece == 0) {
        const Window requestor = transfer->requestor;
        transfers.erase(transfer);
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
