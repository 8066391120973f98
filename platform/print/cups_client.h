// What the printing services ask of CUPS through libcups: the destinations, their default media,
// and jobs. libcups finds the server as every CUPS client does (CUPS_SERVER, client.conf, the
// local scheduler); with no server the questions find nothing and jobs do not start.
#pragma once

#include <cups/cups.h>

#include <optional>
#include <span>
#include <string>

namespace win::print::cups {

// The server's default destination; empty when there is none or no server answers.
std::string DefaultDestination();
bool HasDestination(const std::string& name);

struct MediaSize {
    int widthMicrons;
    int heightMicrons;
};
// The destination's default media (an empty name: the default destination's), if it says.
std::optional<MediaSize> DefaultMedia(const std::string& name);

// One job on one destination: made, its document sent in chunks, finished; or cancelled, so
// that nothing of it is printed and the server keeps no job waiting for the rest.
class Job {
  public:
    Job() = default;
    ~Job();
    Job(const Job&) = delete;
    Job& operator=(const Job&) = delete;

    // An empty name means the default destination. The title is UTF-8; the format a MIME type.
    bool Create(const std::string& name, const std::string& title, const char* format);
    bool Write(std::span<const unsigned char> chunk);
    // True when the server took the whole document.
    bool Finish();
    void Cancel();
    int Id() const { return jobId; }

  private:
    void Release();

    cups_dest_t* dest = nullptr;
    cups_dinfo_t* info = nullptr;
    http_t* http = nullptr;
    int jobId = 0;
    bool sending = false;
};

}  // namespace win::print::cups
