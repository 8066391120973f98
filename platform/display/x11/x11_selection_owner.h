// The desktop's CLIPBOARD selection for what the program put on its clipboard. Other clients
// ask for a target (TARGETS, TIMESTAMP, the text and picture types of clipboard/
// clipboard_export.h) and get it in a property of their window; content larger than one request
// goes in pieces (INCR). Requests are answered until another client takes the selection, which
// empties the program's clipboard.
#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "clipboard/clipboard.h"

#include "display/x11/x11_connection.h"

namespace win::display::x11 {

class SelectionOwner {
  public:
    SelectionOwner(Connection& connection, clipboard::Clipboard& clipboard);

    // The program put new content on its clipboard.
    void Claim();
    bool Owns() const { return owned; }

    void OnRequest(const XSelectionRequestEvent& request);
    void OnClear(const XSelectionClearEvent& clear);
    // Progress of the transfers in pieces: the requestor took the last piece.
    void OnPropertyNotify(const XPropertyEvent& change);

    // The program ends: the clipboard manager (the owner of CLIPBOARD_MANAGER), when there is
    // one, is asked to save every type offered (SAVE_TARGETS), and its requests are answered until
    // it says it is done or the limit has passed. True when it saved the content.
    bool HandOver(std::chrono::milliseconds limit);

    // Pieces of this many bytes or fewer; content beyond it goes by INCR.
    std::size_t PieceSize() const { return pieceSize; }
    // Tests set small pieces so that every transfer path is exercised.
    void SetPieceSize(std::size_t bytes);

  private:
    struct Transfer {
        Window requestor;
        Atom property;
        Atom type;
        std::string content;
        std::size_t sent;
        std::chrono::steady_clock::time_point started;
    };

    // Writes the answer to the target into the property; false when it is not offered.
    bool Answer(Window requestor, Atom target, Atom property);
    // MULTIPLE: each (target, property) pair the requestor's property lists is answered; a pair
    // that cannot be has its target replaced by None.
    bool AnswerEach(Window requestor, Atom property);
    // The types offered, as atoms.
    std::vector<Atom> OfferedTargets() const;
    // Waits for the next event until the deadline; false when none came.
    bool NextEvent(XEvent& event, std::chrono::steady_clock::time_point deadline);
    void Notify(const XSelectionRequestEvent& request, Atom property);
    void DropStalledTransfers();
    Atom TypeFor(Atom target) const;

    Connection& connection;
    clipboard::Clipboard& clipboard;
    bool owned = false;
    Time ownedSince = CurrentTime;
    std::size_t pieceSize;
    std::vector<Transfer> transfers;
};

}  // namespace win::display::x11
