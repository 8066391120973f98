// Stock cursors: handles the display backend maps to its own pointer shapes by their IDC_ number.
#include <iterator>
#include <map>
#include <memory>

#include "display/display_backend.h"
#include "handles/handle_table.h"
#include "win/user.h"

namespace win {

namespace {

struct StockCursor {
    WORD id;
};

class CursorTable {
  public:
    // Makes the handle on the first request and returns the same one afterwards, so SetCursor can
    // compare handles to see whether the cursor changed.
    HCURSOR Stock(WORD id) {
        const auto known = handles.find(id);
        if (known != handles.end()) {
            return known->second;
        }
        const HCURSOR cursor =
            handles::ToHandle<HCURSOR>(table.Add(std::make_unique<StockCursor>(StockCursor{id})));
        handles.emplace(id, cursor);
        return cursor;
    }
    const StockCursor* Find(HCURSOR cursor) const {
        return table.Find(handles::FromHandle(cursor));
    }

    // Null until the first SetCursor, and again after SetCursor(nullptr).
    HCURSOR current = nullptr;

  private:
    handles::HandleTable<StockCursor> table{handles::HandleKind::Cursor};
    std::map<WORD, HCURSOR> handles;
};

CursorTable& Cursors() {
    static CursorTable cursors;
    return cursors;
}

// Only listed ids get a handle: 32647 falls between two entries, so LoadCursorA returns null for
// it.
constexpr WORD kStockCursorIds[] = {32512, 32513, 32514, 32515, 32516, 32640, 32641,
                                    32642, 32643, 32644, 32645, 32646, 32648, 32650};

}  // namespace

HCURSOR LoadCursorA(HINSTANCE instance, LPCSTR name) {
    // The program's resources hold no cursors, so only the stock ones exist.
    if (instance != nullptr || name == nullptr || !IS_INTRESOURCE(name)) {
        return nullptr;
    }
    // The id is the pointer's own value. IS_INTRESOURCE has shown that it fits in 16 bits, so the
    // cast loses nothing.
    const auto id = static_cast<WORD>(reinterpret_cast<UINT_PTR>(name));
    for (const WORD stock : kStockCursorIds) {
        if (stock == id) {
            return Cursors().Stock(id);
        }
    }
    return nullptr;
}

HCURSOR SetCursor(HCURSOR cursor) {
    const StockCursor* stock = Cursors().Find(cursor);
    // Null is a valid request, for no cursor. A non-null handle the table doesn't know leaves the
    // current cursor in place.
    if (cursor != nullptr && stock == nullptr) {
        return nullptr;
    }
    const HCURSOR previous = Cursors().current;
    // The backend hears only of real changes. It gets 0 for no cursor, which no stock id uses.
    if (previous != cursor) {
        Cursors().current = cursor;
        display::CurrentDisplay().CursorChanged(stock != nullptr ? stock->id : 0);
    }
    return previous;
}

HCURSOR GetCursor() {
    return Cursors().current;
}

}  // namespace win
