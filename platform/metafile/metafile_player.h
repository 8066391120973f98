// Replays a metafile's records onto a device context through the public GDI calls, so that what
// a drawing routine recorded comes out as if it had drawn there itself. The objects the records
// create live in a table of the replay's own and are deleted when it ends; the context's state
// is saved before and restored after, so the replay leaves it as it found it.
#pragma once

#include <cstdint>
#include <span>

#include "win/gdi.h"

namespace win::metafile {

// False for bytes that hold no metafile, or at the first malformed record (a size past the end,
// a count larger than its record, an index no object holds, more objects than the header allows);
// what came before stays drawn. Records of functions not replayed here are skipped.
bool PlayRecords(HDC dc, std::span<const std::uint8_t> bytes);

}  // namespace win::metafile
