/*
 * Holds one handle per format in a map and frees it through the memory service when it is
 * replaced, emptied or lost to another program. Changes happen between Open and Close: Empty makes
 * the opener the owner, Set stores handles, and Close tells the publisher once if either took
 * effect. Get falls back to another program's text, copied into a separate block that lives until
 * Close or Empty. The services are optional pointers, so their use is guarded by null checks;
 * without a memory service handles are forgotten, not freed.
 */
#include "clipboard/clipboard.h"

#include <cstring>

#include "clipboard/global_memory_blocks.h"
#include "clipboard/metafile_pictures.h"

namespace win::clipboard {

// A second Open fails until Close, even for the same window. A null window is accepted, but an
// Empty that follows then leaves the clipboard without an owner.
bool Clipboard::Open(HWND window) {
    if (open || (window != nullptr && IsWindow(window) == FALSE)) {
        return false;
    }
    open = true;
    opener = window;
    return true;
}

bool Clipboard::Close() {
    if (!open) {
        return false;
    }
    open = false;
    opener = nullptr;
    // Dropping the fetched text makes the next opening ask the other program again; a handle Get
    // returned for it ends here.
    ReleaseFetched();
    if (changed) {
        // Cleared before the call, so a publisher that opens and closes the clipboard in its
        // callback is not called again for the same change.
        changed = false;
        if (publisher != nullptr) {
            publisher->ClipboardChanged();
        }
    }
    return true;
}

bool Clipboard::Empty() {
    if (!open) {
        return false;
    }
    ReleaseAll();
    ReleaseFetched();
    owner = opener;
    changed = true;
    return true;
}

HANDLE Clipboard::Set(UINT format, HANDLE data) {
    // A null block would ask for rendering on demand, which the platform does not offer.
    if (!open || data == nullptr) {
        return nullptr;
    }
    const auto known = held.find(format);
    if (known != held.end()) {
        // The same handle set again must stay alive: releasing it would leave the map holding a
        // freed block.
        if (known->second == data) {
            return data;
        }
        Release(format, known->second);
    }
    held[format] = data;
    changed = true;
    return data;
}

HANDLE Clipboard::Get(UINT format) {
    if (!open) {
        return nullptr;
    }
    const auto known = held.find(format);
    if (known != held.end()) {
        return known->second;
    }
    return format == CF_TEXT ? FetchForeignText() : nullptr;
}

bool Clipboard::Available(UINT format) const {
    return Has(format) || (format == CF_TEXT && foreign != nullptr && foreign->OffersText());
}

HANDLE Clipboard::FetchForeignText() {
    // Repeated calls during one opening return the same handle, so the other program's text is
    // copied only once.
    if (fetchedText != nullptr || foreign == nullptr || memory == nullptr) {
        return fetchedText;
    }
    const std::optional<std::string> text = foreign->Text();
    if (text) {
        // With its terminator, as a program's own CF_TEXT block holds it.
        fetchedText = memory->Make(std::string_view(text->c_str(), text->size() + 1));
    }
    return fetchedText;
}

void Clipboard::ReleaseFetched() {
    if (fetchedText != nullptr && memory != nullptr) {
        memory->Free(fetchedText);
    }
    fetchedText = nullptr;
}

// Text already fetched is not touched; it stays valid until Close or Empty.
void Clipboard::TakenByOthers() {
    ReleaseAll();
    owner = nullptr;
}

std::optional<std::string> Clipboard::BytesOf(UINT format) const {
    const auto known = held.find(format);
    if (known == held.end() || memory == nullptr) {
        return std::nullopt;
    }
    return memory->Read(known->second);
}

void Clipboard::Release(UINT format, HANDLE data) {
    if (memory == nullptr) {
        return;
    }
    // The block only contains the metafile's handle, so it has to be read, and the metafile
    // deleted, before the block is freed.
    if (format == CF_METAFILEPICT && pictures != nullptr) {
        const std::optional<std::string> bytes = memory->Read(data);
        const std::optional<METAFILEPICT> picture = bytes ? PictureFromBytes(*bytes) : std::nullopt;
        if (picture && picture->hMF != nullptr) {
            pictures->Delete(picture->hMF);
        }
    }
    memory->Free(data);
}

void Clipboard::ReleaseAll() {
    // Release leaves the map alone, which keeps this iteration valid; the entries go afterwards in
    // one step.
    for (const auto& [format, data] : held) {
        Release(format, data);
    }
    held.clear();
}

Clipboard& TheClipboard() {
    static GlobalMemoryBlocks globalMemory;
    static MetafilePictures metafilePictures;
    static Clipboard clipboard = [] {
        Clipboard made;
        made.SetMemoryBlocks(&globalMemory);
        made.SetPictureConverter(&metafilePictures);
        return made;
    }();
    return clipboard;
}

std::optional<METAFILEPICT> PictureFromBytes(const std::string& bytes) {
    METAFILEPICT picture{};
    if (bytes.size() < sizeof picture) {
        return std::nullopt;
    }
    // Copied rather than cast, since the string's bytes need not be aligned for the structure.
    // Bytes beyond it are ignored.
    std::memcpy(&picture, bytes.data(), sizeof picture);
    return picture;
}

}  // namespace win::clipboard
