/*
 * Answers whether a file is there, how long it is and what it holds, through the platform's old
 * file calls. ProbeFile and ReadWholeFile open it through OpenedFile, which closes the handle on
 * every way out and keeps the error code of a failed open.
 */
#include "document_file.h"

#include "win/kernel.h"

namespace notepad {

namespace {

// An open file, closed when it goes.
class OpenedFile {
  public:
    OpenedFile(const std::string& name, win::UINT style)
        : file(win::OpenFile(name.c_str(), &info, style)) {}
    ~OpenedFile() {
        if (Opened()) {
            win::_lclose(file);
        }
    }
    OpenedFile(const OpenedFile&) = delete;
    OpenedFile& operator=(const OpenedFile&) = delete;

    bool Opened() const { return file != win::HFILE_ERROR; }
    win::HFILE Handle() const { return file; }
    win::WORD Error() const { return info.nErrCode; }

  private:
    // Must stay declared before file: members are initialised in this order, and the call that
    // sets file writes into info.
    win::OFSTRUCT info{};
    win::HFILE file;
};

}  // namespace

FileProbe ProbeFile(const std::string& name) {
    const OpenedFile file(name, win::OF_READ);
    if (!file.Opened()) {
        // Only these two codes mean that the file is absent; any other failure to open counts as
        // unreadable.
        const bool missing =
            file.Error() == win::ERROR_FILE_NOT_FOUND || file.Error() == win::ERROR_PATH_NOT_FOUND;
        return {missing ? FileState::Missing : FileState::Unreadable, 0};
    }
    // Seeking to the end returns the position there, which is the length; a negative result is a
    // failure.
    const win::LONG length = win::_llseek(file.Handle(), 0, win::FILE_END);
    return {length >= 0 ? FileState::Readable : FileState::Unreadable, length};
}

bool FileExists(const std::string& name) {
    win::OFSTRUCT info{};
    // OF_EXIST closes the file again itself, so there is no handle to release.
    return win::OpenFile(name.c_str(), &info, win::OF_EXIST) != win::HFILE_ERROR;
}

std::optional<std::string> ReadWholeFile(const std::string& name) {
    const OpenedFile file(name, win::OF_READ);
    if (!file.Opened()) {
        return std::nullopt;
    }
    std::string content;
    char piece[65536];
    for (;;) {
        const win::UINT count = win::_lread(file.Handle(), piece, sizeof piece);
        // The count is unsigned, so the error value would look like a huge length; it must be
        // caught before the append. What was read so far is dropped.
        if (count == static_cast<win::UINT>(win::HFILE_ERROR)) {
            return std::nullopt;
        }
        // Zero marks the end of the file, so an empty file gives an empty string, not nothing.
        if (count == 0) {
            return content;
        }
        content.append(piece, count);
    }
}

}  // namespace notepad
