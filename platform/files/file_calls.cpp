// OpenFile and the _l calls over POSIX file descriptors.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <limits>
#include <string>

#include "files/file_name_lookup.h"
#include "files/open_file_table.h"
#include "text/windows1252.h"
#include "win/kernel.h"

namespace win {

namespace {

namespace fs = std::filesystem;
using files::OpenedFile;
using files::ProcessOpenFiles;

constexpr UINT kAccessBits = 0x0003;
constexpr UINT kShareBits = 0x0070;
// OpenFile refuses a style with a bit outside these before it touches the disk.
constexpr UINT kSupportedStyles = kAccessBits | kShareBits | OF_CREATE | OF_EXIST;
constexpr UINT kReadError = static_cast<UINT>(HFILE_ERROR);

DWORD ErrorOfErrno(int error) {
    switch (error) {
        case ENOENT:
            return ERROR_FILE_NOT_FOUND;
        case ENOTDIR:
        case ENAMETOOLONG:
        case ELOOP:
            return ERROR_PATH_NOT_FOUND;
        case EMFILE:
        case ENFILE:
            return ERROR_TOO_MANY_OPEN_FILES;
        default:
            return ERROR_ACCESS_DENIED;
    }
}

// Keeps at most room - 1 characters and adds the terminator: with room 8, a name of ten keeps
// seven. Room must be at least 1, since 0 - 1 would wrap around.
void CopyCut(CHAR* field, std::size_t room, std::string_view text) {
    const std::size_t kept = std::min(text.size(), room - 1);
    text.copy(field, kept);
    field[kept] = '\0';
}

// Records the failure in the caller's OFSTRUCT, when there is one, and as the last error, and
// returns HFILE_ERROR so that OpenFile can leave in one statement.
HFILE Fail(OFSTRUCT* info, std::string_view name, DWORD error) {
    if (info != nullptr) {
        info->cBytes = sizeof(OFSTRUCT);
        info->fFixedDisk = 1;
        info->nErrCode = static_cast<WORD>(error);
        CopyCut(info->szPathName, sizeof info->szPathName, name);
    }
    SetLastError(error);
    return HFILE_ERROR;
}

struct Target {
    std::optional<fs::path> path;
    DWORD error = ERROR_SUCCESS;
};

fs::path WorkingDirectory() {
    std::error_code ignored;
    return fs::current_path(ignored);
}

Target Locate(std::string_view name, UINT style) {
    // A file to create is placed by its name alone. With a search, a file of that name in a later
    // folder would be found and truncated instead.
    if ((style & OF_CREATE) != 0) {
        auto path = files::PathForName(name, WorkingDirectory());
        return {path, path ? ERROR_SUCCESS : ERROR_PATH_NOT_FOUND};
    }
    if (auto found = files::FindFile(name, files::DefaultSearchFolders())) {
        return {found, ERROR_SUCCESS};
    }
    // The folder part tells a missing file from a missing folder.
    const bool folderExists = files::PathForName(name, WorkingDirectory()).has_value();
    // For data\a.txt, a missing data folder gives ERROR_PATH_NOT_FOUND; a data folder without
    // a.txt gives ERROR_FILE_NOT_FOUND.
    return {std::nullopt, folderExists ? ERROR_FILE_NOT_FOUND : ERROR_PATH_NOT_FOUND};
}

int OpenFlags(UINT style) {
    // OF_CREATE outweighs the access bits: even with OF_READ the file is opened for both
    // directions and emptied.
    if ((style & OF_CREATE) != 0) {
        return O_RDWR | O_CREAT | O_TRUNC;
    }
    switch (style & kAccessBits) {
        case OF_WRITE:
            return O_WRONLY;
        case OF_READWRITE:
            return O_RDWR;
        default:
            return O_RDONLY;
    }
}

OpenedFile* FindOpen(HFILE file) {
    OpenedFile* opened = ProcessOpenFiles().Find(file);
    if (opened == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
    }
    return opened;
}

}  // namespace

HFILE OpenFile(LPCSTR fileName, OFSTRUCT* info, UINT style) {
    const std::string_view name = fileName != nullptr ? fileName : "";
    if (fileName == nullptr || (style & ~kSupportedStyles) != 0 ||
        (style & kAccessBits) == kAccessBits) {
        return Fail(info, name, ERROR_INVALID_PARAMETER);
    }
    if (name.empty()) {
        return Fail(info, name, ERROR_FILE_NOT_FOUND);
    }
    const Target target = Locate(name, style);
    if (!target.path) {
        return Fail(info, name, target.error);
    }
    auto opened = std::make_unique<OpenedFile>();
    const int flags = OpenFlags(style);
    // The new object holds no descriptor yet, so Reset closes nothing and the errno read below is
    // still that of open. O_CLOEXEC keeps the file from programs started later; the umask narrows
    // 0666.
    opened->descriptor.Reset(open(target.path->c_str(), flags | O_CLOEXEC, 0666));
    if (opened->descriptor.Get() < 0) {
        return Fail(info, name, ErrorOfErrno(errno));
    }
    struct stat status {};
    // Opening a folder for reading succeeds too, so the kind is checked here, on the descriptor
    // rather than the path, which could meanwhile name something else.
    if (fstat(opened->descriptor.Get(), &status) != 0 || !S_ISREG(status.st_mode)) {
        return Fail(info, name, ERROR_ACCESS_DENIED);
    }
    // Taken from the flags, not the style, so a created file is readable and writable whatever
    // access bits came with OF_CREATE.
    opened->readable = (flags & O_ACCMODE) != O_WRONLY;
    opened->writable = (flags & O_ACCMODE) != O_RDONLY;
    const HFILE handle = ProcessOpenFiles().Add(std::move(opened));
    if (handle < 0) {
        return Fail(info, name, ERROR_TOO_MANY_OPEN_FILES);
    }
    if (info != nullptr) {
        info->cBytes = sizeof(OFSTRUCT);
        info->fFixedDisk = 1;
        info->nErrCode = 0;
        CopyCut(info->szPathName, sizeof info->szPathName,
                text::Text1252FromUtf8(target.path->string()));
    }
    // OF_EXIST only asks whether the file opens: it leaves the table again, and the number
    // returned, though not HFILE_ERROR, no longer names an open file.
    if ((style & OF_EXIST) != 0) {
        ProcessOpenFiles().Remove(handle);
    }
    return handle;
}

UINT _lread(HFILE file, LPVOID buffer, UINT count) {
    const OpenedFile* opened = FindOpen(file);
    if (opened == nullptr || !opened->readable || (buffer == nullptr && count > 0)) {
        if (opened != nullptr) {
            SetLastError(opened->readable ? ERROR_INVALID_PARAMETER : ERROR_ACCESS_DENIED);
        }
        return kReadError;
    }
    auto* bytes = static_cast<std::uint8_t*>(buffer);
    UINT filled = 0;
    // A single read may deliver less than asked; with the loop, a result below count means the end
    // of the file. An error after some bytes still returns kReadError, not the partial count.
    while (filled < count) {
        const ssize_t got = read(opened->descriptor.Get(), bytes + filled, count - filled);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            SetLastError(ErrorOfErrno(errno));
            return kReadError;
        }
        if (got == 0) {
            break;
        }
        filled += static_cast<UINT>(got);
    }
    return filled;
}

UINT _lwrite(HFILE file, LPCSTR buffer, UINT count) {
    const OpenedFile* opened = FindOpen(file);
    if (opened == nullptr || !opened->writable || (buffer == nullptr && count > 0)) {
        if (opened != nullptr) {
            SetLastError(opened->writable ? ERROR_INVALID_PARAMETER : ERROR_ACCESS_DENIED);
        }
        return kReadError;
    }
    UINT written = 0;
    while (written < count) {
        const ssize_t put = write(opened->descriptor.Get(), buffer + written, count - written);
        if (put < 0 && errno == EINTR) {
            continue;
        }
        // A write of 0 bytes sets no errno and could repeat forever, so it counts as a failure
        // with a fixed error.
        if (put <= 0) {
            SetLastError(put < 0 ? ErrorOfErrno(errno) : ERROR_ACCESS_DENIED);
            return kReadError;
        }
        written += static_cast<UINT>(put);
    }
    return written;
}

LONG _llseek(HFILE file, LONG offset, int origin) {
    const OpenedFile* opened = FindOpen(file);
    if (opened == nullptr) {
        return HFILE_ERROR;
    }
    const int fd = opened->descriptor.Get();
    off_t base = 0;
    if (origin == FILE_CURRENT) {
        base = lseek(fd, 0, SEEK_CUR);
    } else if (origin == FILE_END) {
        struct stat status {};
        // fstat gives the end without moving the position, so a refused seek leaves it where it
        // was.
        base = fstat(fd, &status) == 0 ? status.st_size : -1;
    } else if (origin != FILE_BEGIN) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return HFILE_ERROR;
    }
    // In 64 bits the sum cannot overflow before the range test. In a file of 100 bytes, FILE_END
    // with -10 gives 90, while -101 gives -1 and ERROR_NEGATIVE_SEEK; 150 from FILE_BEGIN passes,
    // as a position beyond the end is allowed.
    const std::int64_t target = std::int64_t{base} + offset;
    if (base < 0 || target < 0 || target > std::numeric_limits<LONG>::max()) {
        SetLastError(target < 0 ? ERROR_NEGATIVE_SEEK : ERROR_INVALID_PARAMETER);
        return HFILE_ERROR;
    }
    if (lseek(fd, static_cast<off_t>(target), SEEK_SET) < 0) {
        SetLastError(ErrorOfErrno(errno));
        return HFILE_ERROR;
    }
    return static_cast<LONG>(target);
}

HFILE _lclose(HFILE file) {
    // Remove answers null for a handle that is not in the table.
    if (ProcessOpenFiles().Remove(file) == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return HFILE_ERROR;
    }
    return 0;
}

}  // namespace win
