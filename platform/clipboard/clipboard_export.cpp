/*
 * Presents held blocks to other programs under the desktop's type names. OfferedTypes derives the
 * names from the formats held, and ContentAs takes one name, reads the matching block and converts
 * it. Both use the same two tables, so a name added to a table is offered and recognised alike. An
 * offer is no promise: reading the block or converting the picture can still fail, and ContentAs
 * then returns nothing.
 */
#include "clipboard/clipboard_export.h"

#include <algorithm>
#include <array>

#include "text/windows1252.h"

namespace win::clipboard {

namespace {

// Table order is the order of the offer. Of these names only kLatin1Text yields Latin-1; the other
// three yield UTF-8.
constexpr std::array<std::string_view, 4> kTextTypes{kUtf8Text, kMimeUtf8Text, kLatin1Text,
                                                     kAnyText};
constexpr std::array<std::string_view, 3> kPictureTypes{kMimeWmf, kMimeSvg, kMimePng};

bool IsOneOf(std::string_view type, const auto& types) {
    return std::find(types.begin(), types.end(), type) != types.end();
}

// The text of a CF_TEXT block: up to its terminator, with Windows line ends made Unix ones.
std::optional<std::string> HeldText(const Clipboard& clipboard) {
    std::optional<std::string> bytes = clipboard.BytesOf(CF_TEXT);
    if (!bytes) {
        return std::nullopt;
    }
    // Bytes after the first zero are not text and must not reach other programs. A block without a
    // zero is taken whole.
    const std::size_t end = bytes->find('\0');
    if (end != std::string::npos) {
        bytes->resize(end);
    }
    std::string text;
    text.reserve(bytes->size());
    for (std::size_t index = 0; index < bytes->size(); ++index) {
        // Only a CR directly before an LF is dropped, so "a\r\nb\rc" becomes "a\nb\rc".
        if ((*bytes)[index] == '\r' && index + 1 < bytes->size() && (*bytes)[index + 1] == '\n') {
            continue;
        }
        text.push_back((*bytes)[index]);
    }
    return text;
}

// Latin-1 holds the code page's characters except the 27 it puts at 0x80 to 0x9F.
std::string Latin1From1252(std::string_view text) {
    std::string latin1;
    latin1.reserve(text.size());
    for (const char byte : text) {
        const char32_t code = text::UnicodeOf1252(static_cast<unsigned char>(byte));
        // Byte 0xE9 has code 0xE9 and passes through, while byte 0x80 is the euro sign, U+20AC,
        // and becomes '?'.
        latin1.push_back(code <= 0xFF && (code < 0x80 || code >= 0xA0) ? static_cast<char>(code)
                                                                       : '?');
    }
    return latin1;
}

}  // namespace

std::vector<std::string> OfferedTypes(const Clipboard& clipboard) {
    std::vector<std::string> types;
    if (clipboard.Has(CF_TEXT)) {
        types.insert(types.end(), kTextTypes.begin(), kTextTypes.end());
    }
    // Without a converter the picture could not be turned into any of these types, so none is
    // offered.
    if (clipboard.Has(CF_METAFILEPICT) && clipboard.Pictures() != nullptr) {
        types.insert(types.end(), kPictureTypes.begin(), kPictureTypes.end());
    }
    return types;
}

std::optional<std::string> ContentAs(const Clipboard& clipboard, std::string_view type) {
    if (IsOneOf(type, kTextTypes)) {
        const std::optional<std::string> held = HeldText(clipboard);
        if (!held) {
            return std::nullopt;
        }
        return type == kLatin1Text ? Latin1From1252(*held) : text::Utf8From1252(*held);
    }
    if (IsOneOf(type, kPictureTypes) && clipboard.Pictures() != nullptr) {
        const std::optional<std::string> bytes = clipboard.BytesOf(CF_METAFILEPICT);
        const std::optional<METAFILEPICT> picture = bytes ? PictureFromBytes(*bytes) : std::nullopt;
        if (picture) {
            return clipboard.Pictures()->Convert(*picture, type);
        }
    }
    return std::nullopt;
}

}  // namespace win::clipboard
