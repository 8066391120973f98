// Metafiles: recording, closing, replaying, copying, loading and their bytes.
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "gdi/device_context.h"
#include "metafile/metafile_player.h"
#include "metafile/metafile_recorder.h"
#include "metafile/metafile_store.h"
#include "metafile/placeable_header.h"
#include "metafile/record_reader.h"
#include "metafile/recording_target.h"

namespace win {

namespace {

// Larger files are not taken for metafiles.
constexpr long kMaxFileBytes = 64L << 20;

// Empty bytes still create the file, or cut an existing one to nothing; CreateMetaFileA uses this
// to try the name.
bool WriteFile(const std::string& path, std::span<const std::uint8_t> bytes) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return false;
    }
    const bool written =
        bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // fclose comes first in the test so that the file is closed even after a short write. Its
    // result counts too, since buffered bytes may only fail to reach the disk then.
    return std::fclose(file) == 0 && written;
}

// An empty result stands for every failure alike: no such file, an empty or oversized one, or a
// short read.
std::vector<std::uint8_t> ReadFile(const char* path) {
    std::FILE* file = std::fopen(path, "rb");
    if (file == nullptr) {
        return {};
    }
    std::vector<std::uint8_t> bytes;
    if (std::fseek(file, 0, SEEK_END) == 0) {
        const long size = std::ftell(file);
        // ftell gives -1 when it fails, which the lower bound also turns away.
        if (size > 0 && size <= kMaxFileBytes && std::fseek(file, 0, SEEK_SET) == 0) {
            bytes.resize(static_cast<std::size_t>(size));
            if (std::fread(bytes.data(), 1, bytes.size(), file) != bytes.size()) {
                bytes.clear();
            }
        }
    }
    std::fclose(file);
    return bytes;
}

// A metafile of the bytes when they start with a metafile header that fits them; only the
// metafile's own bytes are kept.
HMETAFILE AddIfMetafile(std::span<const std::uint8_t> bytes) {
    const std::optional<metafile::Header> header = metafile::ReadHeader(bytes);
    if (!header) {
        return nullptr;
    }
    // The header counts 16-bit words, so 100 words keep 200 bytes and whatever follows them is
    // dropped.
    const std::size_t size = static_cast<std::size_t>(header->sizeWords) * 2;
    return metafile::AddMetafile(
        {bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(size)});
}

}  // namespace

HDC CreateMetaFileA(LPCSTR fileName) {
    // The file is made at once, so that a name that cannot be written fails here.
    if (fileName != nullptr && !WriteFile(fileName, {})) {
        return nullptr;
    }
    // A null name means the metafile is kept in memory only. The name travels with the recorder,
    // and CloseMetaFile writes the finished bytes to it.
    auto recorder =
        std::make_unique<metafile::MetafileRecorder>(fileName != nullptr ? fileName : "");
    return gdi::AddDC(std::make_unique<gdi::DeviceContext>(
        std::make_unique<metafile::RecordingTarget>(), std::move(recorder)));
}

HMETAFILE CloseMetaFile(HDC dc) {
    gdi::DeviceContext* context = gdi::FindDC(dc);
    if (context == nullptr || context->Kind() != gdi::DeviceKind::Metafile) {
        return nullptr;
    }
    // Every metafile context has a recorder of this kind: only CreateMetaFileA makes them.
    auto& recorder = static_cast<metafile::MetafileRecorder&>(*context->Recorder());
    // The order matters: the name is copied out before Finish consumes the recorder, and the bytes
    // are taken before the context that owns the recorder is removed.
    const std::string destination = recorder.Destination();
    std::vector<std::uint8_t> bytes = std::move(recorder).Finish(
        destination.empty() ? metafile::kMemoryMetafile : metafile::kDiskMetafile);
    // The context goes before the file is written, so dc is used up even when the write fails and
    // null is returned.
    gdi::DeviceContexts().Remove(handles::FromHandle(dc));
    if (!destination.empty() && !WriteFile(destination, bytes)) {
        return nullptr;
    }
    return metafile::AddMetafile(std::move(bytes));
}

BOOL PlayMetaFile(HDC dc, HMETAFILE metafile) {
    const std::span<const std::uint8_t> bytes = metafile::MetafileBytes(metafile);
    // Both handles are checked before anything is played, so a failure here leaves the target
    // untouched.
    if (bytes.empty() || gdi::FindDC(dc) == nullptr) {
        return FALSE;
    }
    return metafile::PlayRecords(dc, bytes) ? TRUE : FALSE;
}

BOOL DeleteMetaFile(HMETAFILE metafile) {
    // Remove returns null when there was nothing to take out, and that becomes FALSE.
    return metafile::Metafiles().Remove(handles::FromHandle(metafile)) != nullptr ? TRUE : FALSE;
}

HMETAFILE CopyMetaFileA(HMETAFILE metafile, LPCSTR fileName) {
    const std::span<const std::uint8_t> bytes = metafile::MetafileBytes(metafile);
    // The file is written before the copy is added, so a failed write leaves no new handle behind.
    if (bytes.empty() || (fileName != nullptr && !WriteFile(fileName, bytes))) {
        return nullptr;
    }
    return metafile::AddMetafile({bytes.begin(), bytes.end()});
}

HMETAFILE GetMetaFileA(LPCSTR fileName) {
    if (fileName == nullptr) {
        return nullptr;
    }
    const std::vector<std::uint8_t> bytes = ReadFile(fileName);
    // A failed read arrives here as no bytes and gets no special handling. AddIfMetafile makes its
    // own copy, so the local buffer may go on return.
    return AddIfMetafile(metafile::WithoutPlaceableHeader(bytes));
}

UINT GetMetaFileBitsEx(HMETAFILE metafile, UINT size, LPVOID buffer) {
    const std::span<const std::uint8_t> bytes = metafile::MetafileBytes(metafile);
    if (bytes.empty()) {
        return 0;
    }
    // A null buffer asks for the size, whatever the size argument says. A caller asks this way
    // first, allocates, then calls again.
    if (buffer == nullptr) {
        return static_cast<UINT>(bytes.size());
    }
    // Never copies a part: for a metafile of 200 bytes, a buffer of 100 is left unwritten and the
    // result is 0.
    if (size < bytes.size()) {
        return 0;
    }
    std::memcpy(buffer, bytes.data(), bytes.size());
    return static_cast<UINT>(bytes.size());
}

HMETAFILE SetMetaFileBitsEx(UINT size, const BYTE* data) {
    if (data == nullptr) {
        return nullptr;
    }
    // The bytes are copied, so the caller keeps its buffer. Bytes without a fitting metafile
    // header give null.
    return AddIfMetafile({data, size});
}

}  // namespace win
