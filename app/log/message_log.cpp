#include "log/message_log.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "win/mmsystem.h"
#include "win/user.h"

namespace quorvel {

// Gathers the pieces of one entry as the file holds them, and writes the entry to its file in one
// piece: whole, or not at all.
class MessageLog::EntryWriter {
  public:
    EntryWriter& operator<<(const char* text) {
        entry += FileText(text);
        return *this;
    }

    // Writes the entry to a new, emptied file (truncate) or at the end of the file, which is
    // created when missing. A write cut short (a full disk) is taken back, so that no entry is
    // ever torn and the next one starts on a clean line. True when the whole entry is there.
    bool WriteTo(const std::string& file, bool truncate) const {
        const int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (truncate ? O_TRUNC : O_APPEND);
        const int fd = ::open(file.c_str(), flags, 0666);
        if (fd < 0) {
            return false;
        }
        const off_t before = ::lseek(fd, 0, SEEK_END);
        const bool whole = WriteAll(fd);
        if (!whole && before >= 0) {
            static_cast<void>(::ftruncate(fd, before));
        }
        return ::close(fd) == 0 && whole;
    }

  private:
    bool WriteAll(int fd) const {
        for (std::size_t written = 0; written < entry.size();) {
            const ssize_t step = ::write(fd, entry.data() + written, entry.size() - written);
            if (step < 0 && errno == EINTR) {
                continue;
            }
            if (step <= 0) {
                return false;
            }
            written += static_cast<std::size_t>(step);
        }
        return true;
    }

    std::string entry;
};

MessageLog::MessageLog(std::string logPath) : path(std::move(logPath)) {}

void MessageLog::CreateLog() {
    entriesWritten = 0;
    EntryWriter writer;
    writer << kTitle;
    writer.WriteTo(path, true);
}

void MessageLog::WriteGroupEntry(const char* date, const char* time,
                                 const char (&lines)[kGroupLineCount][kLineSize]) {
    EntryWriter writer;
    writer << date << "  " << time << "\n";
    for (const auto& line : lines) {
        if (!IsBlank(line)) {
            writer << line << "\n";
        }
    }
    writer << "\n";
    if (writer.WriteTo(path, false)) {
        Announce();
    }
}

void MessageLog::WriteLineEntry(const char* date, const char* time, const char* line) {
    EntryWriter writer;
    writer << date << "  " << time << "\n" << (IsBlank(line) ? "(empty)" : line) << "\n\n";
    if (writer.WriteTo(path, false)) {
        Announce();
    }
}

std::string MessageLog::FileText(const char* text) {
    std::string file;
    for (const char* piece = text; *piece != '\0';) {
        const std::size_t length = std::strcspn(piece, "\n");
        file.append(piece, length);
        piece += length;
        if (*piece == '\n') {
            file += "\r\n";
            ++piece;
        }
    }
    return file;
}

bool MessageLog::IsBlank(const char* text) {
    return text[std::strspn(text, " ")] == '\0';
}

void MessageLog::Announce() {
    ++entriesWritten;
    PlayAlert();
}

void MessageLog::PlayAlert() {
    if (!win::sndPlaySoundA(kAlertSound, win::SND_ASYNC | win::SND_NODEFAULT)) {
        win::MessageBeep(win::MB_OK);
    }
}

}  // namespace quorvel
