/*
 * Moves a profile between the disk and ProfileText. A plain read turns a failure into an empty
 * text, while a read meant for an edit keeps failure apart from a missing file, so that its caller
 * can stop before writing. A write fills a temporary file beside the real target and then renames
 * it over the target.
 */
#include "profile/profile_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "files/file_descriptor.h"
#include "files/whole_file.h"

namespace win::profile {

namespace {

namespace fs = std::filesystem;

std::string TextOf(const std::vector<std::uint8_t>& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

bool WriteAll(int fd, const std::string& text) {
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t put = write(fd, text.data() + written, text.size() - written);
        // write may take fewer bytes than asked, so the loop goes on from where it stopped; an
        // interrupted call is simply repeated.
        if (put < 0 && errno == EINTR) {
            continue;
        }
        if (put <= 0) {
            return false;
        }
        written += static_cast<std::size_t>(put);
    }
    return true;
}

// The file the profile's name leads to: a profile that is a link to a file elsewhere is written
// there, and stays a link.
fs::path RealFile(const fs::path& file) {
    std::error_code error;
    fs::path real = fs::weakly_canonical(file, error);
    return error ? file : real;
}

}  // namespace

ProfileText ReadProfile(const std::optional<fs::path>& file) {
    if (!file) {
        return ProfileText("");
    }
    const auto bytes = files::ReadWholeFile(*file, kMaxProfileBytes);
    return ProfileText(bytes ? TextOf(*bytes) : "");
}

std::optional<ProfileText> ReadProfileForEdit(const fs::path& file) {
    std::error_code error;
    // exists gives false both for a missing file and for a failed check. Only false without an
    // error starts an empty profile; a failed check goes on to the read.
    if (!fs::exists(file, error) && !error) {
        return ProfileText("");
    }
    const auto bytes = files::ReadWholeFile(file, kMaxProfileBytes);
    if (!bytes) {
        return std::nullopt;
    }
    return ProfileText(TextOf(*bytes));
}

bool WriteProfile(const fs::path& file, const ProfileText& text) {
    const fs::path target = RealFile(file);
    std::error_code error;
    fs::create_directories(target.parent_path(), error);
    // The temporary file shares the target's folder because rename cannot cross file systems.
    // mkostemp replaces the six X in place, so this string holds the real name afterwards.
    std::string temporary =
        (target.parent_path() / (target.filename().string() + ".XXXXXX")).string();
    const files::FileDescriptor out(mkostemp(temporary.data(), O_CLOEXEC));
    if (out.Get() < 0) {
        return false;
    }
    struct stat existing {};
    const mode_t mode = stat(target.c_str(), &existing) == 0 ? existing.st_mode & 07777 : 0644;
    // The data are flushed before the rename, so the profile's name is not moved onto contents
    // that may still be only in memory.
    const bool written = fchmod(out.Get(), mode) == 0 && WriteAll(out.Get(), text.Utf8()) &&
                         fsync(out.Get()) == 0 && rename(temporary.c_str(), target.c_str()) == 0;
    if (!written) {
        unlink(temporary.c_str());
    }
    return written;
}

}  // namespace win::profile
