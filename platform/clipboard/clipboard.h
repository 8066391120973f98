// The program's clipboard: who has it open, who owns it, and the block held in each format. The
// blocks are the clipboard's from SetClipboardData on; it frees them (and a picture's metafile)
// when it is emptied, when a format is replaced, or when another program of the desktop takes
// the clipboard over.
#pragma once

#include <map>

#include "clipboard/clipboard_services.h"
#include "clipboard/foreign_clipboard.h"

namespace win::clipboard {

class Clipboard {
  public:
    bool Open(HWND window);
    bool Close();
    bool Empty();
    HANDLE Set(UINT format, HANDLE data);
    // What the program holds in the format; for text it holds none of, what another program of
    // the desktop offers, in a block that is the clipboard's until it is closed or emptied.
    HANDLE Get(UINT format);
    bool Has(UINT format) const { return held.count(format) != 0; }
    // Held, or text another program offers.
    bool Available(UINT format) const;
    bool IsOpen() const { return open; }
    HWND Owner() const { return owner; }

    // Another program took the desktop's clipboard: nothing of ours is offered any more.
    void TakenByOthers();

    // The bytes of the block held in the format; nothing when none is held or it cannot be read.
    std::optional<std::string> BytesOf(UINT format) const;
    const PictureConverter* Pictures() const { return pictures; }

    // The services stay the caller's; null detaches one.
    void SetMemoryBlocks(MemoryBlocks* blocks) { memory = blocks; }
    void SetPictureConverter(PictureConverter* converter) { pictures = converter; }
    void SetPublisher(ClipboardPublisher* listener) { publisher = listener; }
    void SetForeignClipboard(ForeignClipboard* others) { foreign = others; }

  private:
    void Release(UINT format, HANDLE data);
    void ReleaseAll();
    HANDLE FetchForeignText();
    void ReleaseFetched();

    std::map<UINT, HANDLE> held;
    bool open = false;
    bool changed = false;
    HWND opener = nullptr;
    HWND owner = nullptr;
    MemoryBlocks* memory = nullptr;
    PictureConverter* pictures = nullptr;
    ClipboardPublisher* publisher = nullptr;
    ForeignClipboard* foreign = nullptr;
    // Another program's text, read while the clipboard is open.
    HANDLE fetchedText = nullptr;
};

// The program's clipboard, on the kernel's global memory blocks.
Clipboard& TheClipboard();

// The picture a CF_METAFILEPICT block describes; nothing when the bytes are too few.
std::optional<METAFILEPICT> PictureFromBytes(const std::string& bytes);

}  // namespace win::clipboard
