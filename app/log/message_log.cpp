#include "log/message_log.h"

#include <cstdio>
#include <cstring>
#include <utility>

#include "win/mmsystem.h"
#include "win/user.h"

namespace quorvel {

// Writes the pieces of one entry to a file opened for it, turning each line feed into CR LF, and
// tells whether all of it reached the file.
class MessageLog::EntryWriter {
  public:
    EntryWriter(const std::string& path, const char* mode) : file(std::fopen(path.c_str(), mode)) {}
    ~EntryWriter() { Close(); }

    EntryWriter(const EntryWriter&) = delete;
    EntryWriter& operator=(const EntryWriter&) = delete;

    bool IsOpen() const { return file != nullptr; }

    EntryWriter& operator<<(const char* text) {
        for (const char* piece = text; *piece != '\0' && ok;) {
            const std::size_t length = std::strcspn(piece, "\n");
            ok = std::fwrite(piece, 1, length, file) == length;
            piece += length;
            if (*piece == '\n' && ok) {
                ok = std::fwrite("\r\n", 1, 2, file) == 2;
                ++piece;
            }
        }
        return *this;
    }

    // Closes the file; true when the whole entry was written.
    bool Close() {
        if (file != nullptr) {
            ok = std::fclose(file) == 0 && ok;
            file = nullptr;
        }
        return ok;
    }

  private:
    std::FILE* file;
    bool ok = true;
};

MessageLog::MessageLog(std::string logPath) : path(std::move(logPath)) {}

void MessageLog::CreateLog() {
    entriesWritten = 0;
    EntryWriter writer(path, "wb");
    if (writer.IsOpen()) {
        writer << "Quorvel Messages:\n"
               << "============================\n\n";
    }
}

void MessageLog::WriteGroupEntry(const char* date, const char* time,
                                 const char (&lines)[kGroupLineCount][kLineSize]) {
    EntryWriter writer(path, "ab");
    if (!writer.IsOpen()) {
        return;
    }
    writer << date << "  " << time << "\n";
    for (const auto& line : lines) {
        if (!IsBlank(line)) {
            writer << line << "\n";
        }
    }
    writer << "\n";
    if (writer.Close()) {
        Announce();
    }
}

void MessageLog::WriteLineEntry(const char* date, const char* time, const char* line) {
    EntryWriter writer(path, "ab");
    if (!writer.IsOpen()) {
        return;
    }
    writer << date << "  " << time << "\n" << (IsBlank(line) ? "(empty)" : line) << "\n\n";
    if (writer.Close()) {
        Announce();
    }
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
