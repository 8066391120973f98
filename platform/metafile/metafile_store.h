// The metafiles behind HMETAFILE handles: each holds its bytes, a standard metafile from its
// header to its end-of-file record.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "handles/handle_table.h"
#include "win/gdi.h"

namespace win::metafile {

struct StoredMetafile {
    std::vector<std::uint8_t> bytes;
};

handles::HandleTable<StoredMetafile>& Metafiles();

HMETAFILE AddMetafile(std::vector<std::uint8_t> bytes);
// The bytes of a live metafile, valid until it is deleted (a replay deletes none); empty for a
// stale or made-up handle.
std::span<const std::uint8_t> MetafileBytes(HMETAFILE metafile);

}  // namespace win::metafile
