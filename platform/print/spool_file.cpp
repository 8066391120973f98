/*
 * Keeps a job's document behind one descriptor until it is renamed into place or dropped. An empty
 * hidden path marks a file with no name to remove; otherwise destruction without a successful
 * Commit unlinks it. Write and Read share the descriptor's single offset, so Rewind must come
 * between writing a document and reading it back.
 */
#include "print/spool_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <system_error>

namespace win::print {

namespace {

constexpr mode_t kNewFileMode = 0666;

mode_t CurrentUmask() {
    const mode_t mask = umask(0);
    umask(mask);
    return mask;
}

std::filesystem::path TemporaryFolder() {
    const char* folder = std::getenv("TMPDIR");
    return folder != nullptr && folder[0] == '/' ? std::filesystem::path(folder)
                                                 : std::filesystem::path("/tmp");
}

// A file that exists may be replaced only when it is a file the user may write.
bool MayReplace(const std::filesystem::path& target) {
    struct stat info {};
    if (stat(target.c_str(), &info) != 0) {
        return errno == ENOENT;
    }
    return S_ISREG(info.st_mode) && access(target.c_str(), W_OK) == 0;
}

}  // namespace

SpoolFile::SpoolFile(int fd, std::filesystem::path hiddenPath, std::filesystem::path targetPath)
    : descriptor(fd), hidden(std::move(hiddenPath)), target(std::move(targetPath)) {}

std::unique_ptr<SpoolFile> SpoolFile::Beside(const std::filesystem::path& target) {
    if (target.filename().empty() || !MayReplace(target)) {
        return nullptr;
    }
    const std::filesystem::path folder =
        target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
    // Using the target's own folder keeps the later rename within one file system. For out.pdf the
    // pattern is .out.pdf.XXXXXX, and mkostemp overwrites the X's in place, so pattern then holds
    // the real name.
    std::string pattern =
        (folder / std::string(".").append(target.filename().string()).append(".XXXXXX")).string();
    const int fd = mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0) {
        return nullptr;
    }
    return std::unique_ptr<SpoolFile>(new SpoolFile(fd, pattern, target));
}

std::unique_ptr<SpoolFile> SpoolFile::Unnamed() {
    const std::filesystem::path folder = TemporaryFolder();
    int fd = open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd < 0) {
        // A file system without unnamed files: a named one, unlinked at once.
        std::string pattern = (folder / "quorvel-print.XXXXXX").string();
        fd = mkostemp(pattern.data(), O_CLOEXEC);
        if (fd < 0) {
            return nullptr;
        }
        // The open descriptor keeps the data alive after the name is gone.
        unlink(pattern.c_str());
    }
    return std::unique_ptr<SpoolFile>(new SpoolFile(fd, {}, {}));
}

SpoolFile::~SpoolFile() {
    close(descriptor);
    if (!hidden.empty()) {
        unlink(hidden.c_str());
    }
}

bool SpoolFile::Write(std::span<const unsigned char> bytes) {
    while (!bytes.empty()) {
        const ssize_t count = write(descriptor, bytes.data(), bytes.size());
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count <= 0) {
            return false;
        }
        // write may take only part of the bytes: if 4096 of 10000 go out, the next pass offers the
        // remaining 5904.
        written += count;
        bytes = bytes.subspan(static_cast<std::size_t>(count));
    }
    return true;
}

bool SpoolFile::Rewind() {
    return lseek(descriptor, 0, SEEK_SET) == 0;
}

long SpoolFile::Read(std::span<unsigned char> chunk) {
    for (;;) {
        const ssize_t count = read(descriptor, chunk.data(), chunk.size());
        if (count < 0 && errno == EINTR) {
            continue;
        }
        return static_cast<long>(count);
    }
}

bool SpoolFile::Commit() {
    // mkostemp creates the file with mode 0600, so the usual mode is set here: a umask of 022
    // gives 0644. Mode and data are settled before the rename, so a failure in either leaves the
    // target untouched.
    if (hidden.empty() || fchmod(descriptor, kNewFileMode & ~CurrentUmask()) != 0 ||
        fsync(descriptor) != 0 || rename(hidden.c_str(), target.c_str()) != 0) {
        return false;
    }
    // With no hidden name left, the destructor unlinks nothing and a second Commit returns false.
    hidden.clear();
    return true;
}

}  // namespace win::print
