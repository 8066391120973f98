// Accelerator tables: key combinations that stand for commands, from ACCELERATORS resources (each
// entry a flag word, a key word, a command word and a padding word; the last entry's flags carry
// 0x80) or made by the program.
#include <memory>
#include <vector>

#include "handles/handle_table.h"
#include "resource/byte_reader.h"
#include "resource/module_registry.h"
#include "win/kernel.h"
#include "win/user.h"

namespace win::menu {

namespace {

constexpr WORD kLastEntry = 0x80;

// The entries keep the order of the resource or array they came from, and TranslateAcceleratorA
// takes the first that matches.
struct AcceleratorTable {
    std::vector<ACCEL> entries;
};

handles::HandleTable<AcceleratorTable>& Tables() {
    static handles::HandleTable<AcceleratorTable> tables(handles::HandleKind::AcceleratorTable);
    return tables;
}

HACCEL AddTable(std::vector<ACCEL> entries) {
    auto table = std::make_unique<AcceleratorTable>();
    table->entries = std::move(entries);
    return handles::ToHandle<HACCEL>(Tables().Add(std::move(table)));
}

// GetKeyState reports a held key in its top bit, which makes the value negative; the toggle state
// in the lowest bit is ignored.
bool KeyDown(int virtualKey) {
    return GetKeyState(virtualKey) < 0;
}

// A virtual-key entry matches key-down messages and needs Shift, Ctrl and Alt exactly as flagged,
// so an entry for Ctrl+S does not fire on Ctrl+Shift+S. A character entry matches the typed
// character and compares only Alt, since Shift and Ctrl have already shaped the character.
bool Matches(const ACCEL& entry, const MSG& message) {
    const bool keyMessage = message.message == WM_KEYDOWN || message.message == WM_SYSKEYDOWN;
    const bool charMessage = message.message == WM_CHAR || message.message == WM_SYSCHAR;
    // Bit 29 of a keyboard message's lParam is set when Alt was down as the key was pressed.
    const bool alt = (message.lParam & (1 << 29)) != 0;
    if ((entry.fVirt & FVIRTKEY) != 0) {
        return keyMessage && message.wParam == entry.key &&
               ((entry.fVirt & FSHIFT) != 0) == KeyDown(VK_SHIFT) &&
               ((entry.fVirt & FCONTROL) != 0) == KeyDown(VK_CONTROL) &&
               ((entry.fVirt & FALT) != 0) == alt;
    }
    return charMessage && message.wParam == entry.key && ((entry.fVirt & FALT) != 0) == alt;
}

}  // namespace

}  // namespace win::menu

namespace win {

HACCEL LoadAcceleratorsA(HINSTANCE instance, LPCSTR name) {
    const auto bytes = resource::FindResourceBytes(instance, name, RT_ACCELERATOR);
    if (!bytes) {
        return nullptr;
    }
    resource::ByteReader reader(*bytes);
    std::vector<ACCEL> entries;
    for (;;) {
        const WORD flags = reader.U16();
        const WORD key = reader.U16();
        const WORD command = reader.U16();
        // Skips the padding word, so that the next round starts at the next 8-byte entry.
        reader.U16();
        // Data that ends before an entry marked as last makes the whole load fail; no partial
        // table is made. This check also ends the loop when the mark is absent.
        if (!reader.Ok()) {
            return nullptr;
        }
        // The end mark belongs to the resource format and is not stored: flags of 0x89 are kept as
        // 0x09, and the test below then leaves the loop.
        entries.push_back(ACCEL{static_cast<BYTE>(flags & 0x7F), key, command});
        if ((flags & menu::kLastEntry) != 0) {
            break;
        }
    }
    return menu::AddTable(std::move(entries));
}

HACCEL CreateAcceleratorTableA(const ACCEL* entries, int count) {
    if (entries == nullptr || count <= 0) {
        return nullptr;
    }
    // The entries are copied, so the caller may release its array. Here count alone sets the
    // length; a 0x80 in an entry's flags does not end the list.
    return menu::AddTable(std::vector<ACCEL>(entries, entries + count));
}

BOOL DestroyAcceleratorTable(HACCEL table) {
    return menu::Tables().Remove(handles::FromHandle(table)) != nullptr ? TRUE : FALSE;
}

// Returns 1 when the message was used up as a command; the message loop should then not translate
// or dispatch it as well.
int TranslateAcceleratorA(HWND window, HACCEL table, LPMSG message) {
    const menu::AcceleratorTable* found = menu::Tables().Find(handles::FromHandle(table));
    if (found == nullptr || message == nullptr || IsWindow(window) == FALSE) {
        return 0;
    }
    for (const ACCEL& entry : found->entries) {
        if (menu::Matches(entry, *message)) {
            // The 1 in the high word tells the window that the command came from an accelerator;
            // menu commands carry 0 there. The window handles the command before this call returns
            // and may destroy the table while doing so, so nothing of the table may be read
            // afterwards.
            SendMessageA(window, WM_COMMAND, MAKEWPARAM(entry.cmd, 1), 0);
            return 1;
        }
    }
    return 0;
}

}  // namespace win
