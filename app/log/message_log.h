// The message log: a text file that records every change of the status lines for the present run,
// each entry announced by the alert sound. The file is opened and closed for each entry, so an
// editor can read it while the monitor runs. Every line feed reaches the disk as CR LF. An entry
// is written in one piece and is in the file whole or not at all: one that does not fit on a
// full disk is dropped without a sound, and the next one is written once there is room.
#pragma once

#include <string>

#include "station/station_state.h"

namespace quorvel {

constexpr int kGroupLineCount = 6;  // status lines 1 to 6, logged together

class MessageLog {
  public:
    // The log file in the working directory, and the alert the platform's sound service looks up.
    static constexpr const char* kDefaultPath = "Quorvel.Txt";
    static constexpr const char* kAlertSound = "QUORVEL.WAV";
    // What every run's log starts with (each line feed a CR LF in the file).
    static constexpr const char* kTitle = "Quorvel Messages:\n============================\n\n";

    explicit MessageLog(std::string path = kDefaultPath);

    // Creates the file, or empties the one there, and writes the title. A log that cannot be
    // created is not an error: the monitor goes on and later entries try again.
    void CreateLog();

    // Appends the date and time and the status lines 1 to 6 that are not blank, then sounds the
    // alert. An entry that cannot be written whole is dropped without a sound.
    void WriteGroupEntry(const char* date, const char* time,
                         const char (&lines)[kGroupLineCount][kLineSize]);

    // Appends the date and time and one line ("(empty)" for a blank one), then sounds the alert.
    void WriteLineEntry(const char* date, const char* time, const char* line);

    // True when every character is a space; the empty text is blank.
    static bool IsBlank(const char* text);

    // The text as the file holds it: every line feed a CR LF.
    static std::string FileText(const char* text);

    // Plays the alert in the background; the default beep when it cannot be played.
    static void PlayAlert();

    const std::string& Path() const { return path; }
    // The entries written since the log was created.
    int EntriesWritten() const { return entriesWritten; }

  private:
    class EntryWriter;
    // The entry is on disk: it counts and is announced.
    void Announce();

    std::string path;
    int entriesWritten = 0;
};

}  // namespace quorvel
