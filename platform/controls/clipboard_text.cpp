/*
 * Copies text to and from the clipboard as CF_TEXT in global memory blocks. Each successful open
 * is matched by a close, as the clipboard stays locked to other windows in between.
 */
#include "controls/clipboard_text.h"

#include <cstring>

#include "win/kernel.h"
#include "win/user.h"

namespace win::controls {

namespace {

HGLOBAL TextBlock(std::string_view text) {
    const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
    auto* bytes = static_cast<char*>(GlobalLock(block));
    if (bytes == nullptr) {
        GlobalFree(block);
        return nullptr;
    }
    text.copy(bytes, text.size());
    bytes[text.size()] = '\0';
    GlobalUnlock(block);
    return block;
}

}  // namespace

bool PutClipboardText(HWND owner, std::string_view text) {
    // Built before the clipboard is opened and emptied, so a failed allocation leaves its former
    // contents in place.
    const HGLOBAL block = TextBlock(text);
    if (block == nullptr) {
        return false;
    }
    if (OpenClipboard(owner) == FALSE) {
        GlobalFree(block);
        return false;
    }
    EmptyClipboard();
    // From here on the block is the clipboard's, unless it refused it.
    const bool put = SetClipboardData(CF_TEXT, block) != nullptr;
    if (!put) {
        GlobalFree(block);
    }
    CloseClipboard();
    return put;
}

std::string ClipboardText(HWND requester) {
    if (OpenClipboard(requester) == FALSE) {
        return {};
    }
    std::string text;
    const HANDLE block = GetClipboardData(CF_TEXT);
    if (const auto* bytes = static_cast<const char*>(GlobalLock(block))) {
        // The block's size bounds the search, since another program's text may lack its
        // terminator.
        text.assign(bytes, strnlen(bytes, GlobalSize(block)));
        GlobalUnlock(block);
    }
    CloseClipboard();
    return text;
}

}  // namespace win::controls
