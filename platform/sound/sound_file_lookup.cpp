/*
 * Finds a file by a name in the Windows manner on a file system that tells letter cases apart, and
 * reads it whole. A name is split at both kinds of slash, and each part is looked up in the folder
 * found for the part before, first as written and then in another letter case. SoundSearchFolders
 * gives folders to search, the working folder first; FindSoundFile tries those it is handed in
 * order, and the first regular file wins.
 */
#include "sound/sound_file_lookup.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace win::sound {

namespace {

namespace fs = std::filesystem;

char FoldAsciiCase(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return FoldAsciiCase(x) == FoldAsciiCase(y); });
}

// The entry of folder named part, exactly or else in another letter case.
std::optional<fs::path> FindEntry(const fs::path& folder, std::string_view part) {
    std::error_code error;
    const fs::path exact = folder / part;
    if (fs::exists(exact, error)) {
        return exact;
    }
    std::optional<std::string> match;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string entry = it->path().filename().string();
        // A folder may hold several spellings and lists them in no set order, so the lowest by
        // byte value is taken: SOUND.WAV before Sound.wav.
        if (EqualIgnoringAsciiCase(entry, part) && (!match || entry < *match)) {
            match = entry;
        }
    }
    if (!match) {
        return std::nullopt;
    }
    return folder / *match;
}

std::vector<std::string_view> NameParts(std::string_view name) {
    std::vector<std::string_view> parts;
    while (!name.empty()) {
        // Without a slash left, end is the whole remaining length. An empty part is skipped, so
        // a//b gives a and b, and a name of slashes alone gives none.
        const std::size_t end = std::min(name.find_first_of("/\\"), name.size());
        if (end > 0) {
            parts.push_back(name.substr(0, end));
        }
        name.remove_prefix(std::min(end + 1, name.size()));
    }
    return parts;
}

std::optional<fs::path> FindIn(const fs::path& folder, std::span<const std::string_view> parts) {
    fs::path found = folder;
    for (const std::string_view part : parts) {
        auto entry = FindEntry(found, part);
        if (!entry) {
            return std::nullopt;
        }
        found = std::move(*entry);
    }
    std::error_code error;
    if (!fs::is_regular_file(found, error)) {
        return std::nullopt;
    }
    return found;
}

class FileDescriptor {
  public:
    explicit FileDescriptor(int descriptor) : fd(descriptor) {}
    ~FileDescriptor() {
        if (fd >= 0) {
            close(fd);
        }
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int Get() const { return fd; }

  private:
    int fd;
};

}  // namespace

std::vector<fs::path> SoundSearchFolders() {
    std::vector<fs::path> folders;
    std::error_code error;
    fs::path working = fs::current_path(error);
    if (!error) {
        folders.push_back(std::move(working));
    }
    const fs::path program = fs::read_symlink("/proc/self/exe", error);
    if (!error && program.has_parent_path()) {
        folders.push_back(program.parent_path());
    }
    return folders;
}

std::optional<fs::path> FindSoundFile(std::string_view name, std::span<const fs::path> folders) {
    const std::vector<std::string_view> parts = NameParts(name);
    if (parts.empty()) {
        return std::nullopt;
    }
    // A name that starts with a slash is looked up from the root alone; folders is not tried.
    if (name.front() == '/' || name.front() == '\\') {
        return FindIn("/", parts);
    }
    for (const fs::path& folder : folders) {
        if (auto found = FindIn(folder, parts)) {
            return found;
        }
    }
    return std::nullopt;
}

std::optional<std::vector<std::uint8_t>> ReadSoundFile(const fs::path& file, std::size_t maxBytes) {
    const FileDescriptor descriptor(open(file.c_str(), O_RDONLY | O_CLOEXEC));
    struct stat status {};
    // The open descriptor is asked, not the path, so the size and type are those of the file being
    // read. The limit is applied before the buffer is allocated.
    if (descriptor.Get() < 0 || fstat(descriptor.Get(), &status) != 0 || !S_ISREG(status.st_mode) ||
        status.st_size < 0 || static_cast<std::uint64_t>(status.st_size) > maxBytes) {
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(status.st_size));
    std::size_t filled = 0;
    while (filled < bytes.size()) {
        // One read may return less than asked, so the next goes on where it stopped. An empty file
        // skips the loop and gives an empty vector, not a null result.
        const ssize_t got = read(descriptor.Get(), bytes.data() + filled, bytes.size() - filled);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            // Shorter than it said: the file changed under us; what was read is not the file.
            return std::nullopt;
        }
        filled += static_cast<std::size_t>(got);
    }
    return bytes;
}

}  // namespace win::sound
