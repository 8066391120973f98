/*
 * Keeps metafile bytes in one process-wide handle table: AddMetafile moves them in and returns the
 * handle, and MetafileBytes lends a view of them without copying.
 */
#include "metafile/metafile_store.h"

#include <memory>

namespace win::metafile {

// The table is built on first use, so it does not depend on the initialisation order of other
// globals.
handles::HandleTable<StoredMetafile>& Metafiles() {
    static handles::HandleTable<StoredMetafile> table(handles::HandleKind::MetaFile);
    return table;
}

HMETAFILE AddMetafile(std::vector<std::uint8_t> bytes) {
    return handles::ToHandle<HMETAFILE>(
        Metafiles().Add(std::make_unique<StoredMetafile>(StoredMetafile{std::move(bytes)})));
}

std::span<const std::uint8_t> MetafileBytes(HMETAFILE metafile) {
    const StoredMetafile* stored = Metafiles().Find(handles::FromHandle(metafile));
    return stored != nullptr ? std::span<const std::uint8_t>(stored->bytes)
                             : std::span<const std::uint8_t>();
}

}  // namespace win::metafile
