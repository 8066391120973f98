// The text buffer and file operations of a created StringEdit. They hand the edit control whole
// blocks (EM_SETHANDLE) and read its block (EM_GETHANDLE) instead of going through window texts.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>

#include "toolkit/controls/string_edit.h"
#include "win/kernel.h"

namespace toolkit {

namespace {

// Room beyond the file's length, so that a little can be typed before the block must grow.
constexpr std::uint64_t kSpareRoom = 512;
// EM_GETLINE takes the buffer's first word as its room.
constexpr int kLargestLineRoom = 0xFFFF;

}  // namespace

win::HLOCAL StringEdit::TextBlock() const {
    return reinterpret_cast<win::HLOCAL>(control.Send(win::EM_GETHANDLE, 0, 0));
}

win::SIZE_T StringEdit::GetBufferSize() {
    return control.Attached() ? 0 : win::LocalSize(TextBlock());
}

int StringEdit::GetLine(int line, char* buffer, int size) {
    if (control.Attached() || control.OwnWindow() == nullptr || buffer == nullptr || size <= 0) {
        return 0;
    }
    // The room as a 32-bit value, of which the control reads the low word; a buffer too small
    // for the word holds only the terminator.
    if (size < 2) {
        buffer[0] = '\0';
        return 0;
    }
    const std::uint32_t room = static_cast<std::uint32_t>(std::min(size, kLargestLineRoom));
    std::memcpy(buffer, &room, std::min<std::size_t>(sizeof room, static_cast<std::size_t>(size)));
    const int count = static_cast<int>(
        control.Send(win::EM_GETLINE, SignedParam(line), reinterpret_cast<win::LPARAM>(buffer)));
    const auto copied = static_cast<unsigned>(count);
    buffer[copied < static_cast<unsigned>(size) ? copied : static_cast<unsigned>(size) - 1] = '\0';
    return count;
}

win::HLOCAL StringEdit::FailureBlock(win::HLOCAL block, const char* text) {
    if (block != nullptr) {
        win::LocalFree(block);
    }
    block = win::LocalAlloc(win::LMEM_MOVEABLE, kSpareRoom);
    if (auto* bytes = static_cast<char*>(win::LocalLock(block))) {
        std::memcpy(bytes, text, std::strlen(text) + 1);
        win::LocalUnlock(block);
    }
    return block;
}

void StringEdit::LoadFile(const char* fileName) {
    if (control.Attached()) {
        return;
    }
    win::OFSTRUCT info{};
    const win::HFILE file = win::OpenFile(fileName, &info, win::OF_READ);
    if (file == win::HFILE_ERROR) {
        return;
    }
    // A file beyond what a position can say (2 GiB) is too big as well.
    const win::LONG length = win::_llseek(file, 0, win::FILE_END);
    const std::uint64_t room =
        length >= 0 ? static_cast<std::uint64_t>(length) + kSpareRoom
                    : std::numeric_limits<std::uint64_t>::max();
    win::_llseek(file, 0, win::FILE_BEGIN);
    win::LocalFree(TextBlock());

    win::HLOCAL block = room <= std::numeric_limits<win::UINT>::max()
                            ? win::LocalAlloc(win::LMEM_MOVEABLE, room)
                            : nullptr;
    if (block != nullptr && win::LocalSize(block) >= room) {
        auto* bytes = static_cast<char*>(win::LocalLock(block));
        // One byte is kept for the terminator: a file that grew since its length was taken (a
        // log being written) is cut there rather than overrunning the block.
        const win::UINT count = win::_lread(file, bytes, static_cast<win::UINT>(room - 1));
        if (count == static_cast<win::UINT>(win::HFILE_ERROR)) {
            win::LocalUnlock(block);
            block = FailureBlock(block, kFileUnreadableText);
        } else {
            bytes[count] = '\0';
            win::LocalReAlloc(block, win::SIZE_T{count} + 1, 0);
            win::LocalUnlock(block);
        }
    } else {
        block = FailureBlock(block, kFileTooBigText);
    }
    control.Send(win::EM_SETHANDLE, reinterpret_cast<win::WPARAM>(block), 0);
    win::_lclose(file);
}

void StringEdit::SaveFile(const char* fileName) {
    if (control.Attached()) {
        return;
    }
    const win::HLOCAL block = TextBlock();
    const win::SIZE_T available = win::LocalSize(block);
    const auto* bytes = static_cast<const char*>(win::LocalLock(block));
    if (bytes == nullptr) {
        return;
    }
    const std::size_t count = strnlen(bytes, available);
    win::OFSTRUCT info{};
    const win::HFILE file = win::OpenFile(fileName, &info, win::OF_CREATE);
    if (file != win::HFILE_ERROR) {
        win::_lwrite(file, bytes, static_cast<win::UINT>(count));
        win::_lclose(file);
    }
    win::LocalUnlock(block);
}

void StringEdit::ReplaceBuffer(win::HLOCAL block) {
    if (control.Attached()) {
        return;
    }
    win::LocalFree(TextBlock());
    control.Send(win::EM_SETHANDLE, reinterpret_cast<win::WPARAM>(block), 0);
}

}  // namespace toolkit
