/*
 * Reads the two directory forms of an icon into one list of entries and decodes the entry picked
 * by size. Both readers go through ReadHeader and ReadCommonFields and differ in how an entry
 * ends: a file entry gives an offset, from which the image bytes are cut, a group entry a resource
 * id for the caller to look up. The spans in the entries point into the caller's bytes, which must
 * outlive them.
 */
#include "resource/icon_directory.h"

#include <cstdlib>

#include "resource/byte_reader.h"
#include "resource/dib_decoder.h"
#include "resource/png_decoder.h"

namespace win::resource {

namespace {

constexpr WORD kIconType = 1;
// Twelve bytes are common to both forms; a file entry adds a 4-byte offset, a group entry a 2-byte
// id.
constexpr std::size_t kFileEntrySize = 16;
constexpr std::size_t kGroupEntrySize = 14;

int PixelsOf(BYTE stored) {
    return stored == 0 ? 256 : stored;
}

// The header shared by both forms: reserved 0, type 1 (icon), and at least one image.
std::optional<WORD> ReadHeader(ByteReader& reader, std::size_t entrySize) {
    const WORD reserved = reader.U16();
    const WORD type = reader.U16();
    const WORD count = reader.U16();
    // The count is checked against the bytes left before an entry is read, so the loops of both
    // readers need no check of their own. With 40 bytes left and 16 to an entry, 2 fit and a count
    // of 3 is refused. Refusing 0 gives ChooseIconImage its non-empty list.
    if (!reader.Ok() || reserved != 0 || type != kIconType || count == 0 ||
        reader.Remaining() / entrySize < count) {
        return std::nullopt;
    }
    return count;
}

IconImageEntry ReadCommonFields(ByteReader& reader) {
    IconImageEntry entry;
    entry.width = PixelsOf(reader.U8());
    entry.height = PixelsOf(reader.U8());
    entry.colorCount = reader.U8();
    reader.Skip(1);  // reserved
    entry.planes = reader.U16();
    entry.bitCount = reader.U16();
    entry.bytesInResource = reader.U32();
    return entry;
}

}  // namespace

std::optional<std::vector<IconImageEntry>> ReadIcoDirectory(std::span<const BYTE> file) {
    ByteReader reader(file);
    const std::optional<WORD> count = ReadHeader(reader, kFileEntrySize);
    if (!count) {
        return std::nullopt;
    }
    std::vector<IconImageEntry> entries;
    for (WORD index = 0; index < *count; ++index) {
        IconImageEntry entry = ReadCommonFields(reader);
        const DWORD offset = reader.U32();
        // The offset is tested first so that the subtraction cannot wrap. In a file of 100 bytes
        // an image at 60 may have 40 bytes; 50 fails the whole directory.
        if (offset > file.size() || entry.bytesInResource > file.size() - offset) {
            return std::nullopt;
        }
        entry.imageBytes = file.subspan(offset, entry.bytesInResource);
        // Settled here because ChooseIconImage compares depths; a group entry has no image bytes
        // to ask, so its 0 stays.
        if (entry.bitCount == 0) {
            entry.bitCount = IsPng(entry.imageBytes) ? 32 : DibBitCount(entry.imageBytes);
        }
        entries.push_back(entry);
    }
    return entries;
}

std::optional<std::vector<IconImageEntry>> ReadIconGroup(std::span<const BYTE> group) {
    ByteReader reader(group);
    const std::optional<WORD> count = ReadHeader(reader, kGroupEntrySize);
    if (!count) {
        return std::nullopt;
    }
    std::vector<IconImageEntry> entries;
    for (WORD index = 0; index < *count; ++index) {
        IconImageEntry entry = ReadCommonFields(reader);
        entry.resourceId = reader.U16();
        entries.push_back(entry);
    }
    return entries;
}

std::size_t ChooseIconImage(const std::vector<IconImageEntry>& entries, int wantedSize) {
    // Goes by width alone; height plays no part. For a wanted 24, widths 16 and 32 are both 8 away
    // and 32 wins. A full tie is not better, so the earlier entry stays.
    auto better = [wantedSize](const IconImageEntry& candidate, const IconImageEntry& best) {
        const int candidateDistance = std::abs(candidate.width - wantedSize);
        const int bestDistance = std::abs(best.width - wantedSize);
        if (candidateDistance != bestDistance) {
            return candidateDistance < bestDistance;
        }
        if (candidate.width != best.width) {
            return candidate.width > best.width;
        }
        return candidate.bitCount > best.bitCount;
    };
    std::size_t chosen = 0;
    for (std::size_t index = 1; index < entries.size(); ++index) {
        if (better(entries[index], entries[chosen])) {
            chosen = index;
        }
    }
    return chosen;
}

std::optional<Image> DecodeIconImage(std::span<const BYTE> image) {
    return IsPng(image) ? DecodePng(image) : DecodeIconDib(image);
}

std::optional<Image> DecodeIcoFile(std::span<const BYTE> file, int wantedSize) {
    const std::optional<std::vector<IconImageEntry>> entries = ReadIcoDirectory(file);
    if (!entries) {
        return std::nullopt;
    }
    return DecodeIconImage((*entries)[ChooseIconImage(*entries, wantedSize)].imageBytes);
}

}  // namespace win::resource
