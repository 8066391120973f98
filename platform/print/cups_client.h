// What the printing services ask of CUPS through libcups: the destinations, their default media,
// and jobs. libcups finds the server as every CUPS client does (CUPS_SERVER, client.conf, the
// local scheduler); with no server the questions find nothing and jobs do not start.
#pragma once

#include <cups/cups.h>

#include <chrono>
#include <functional>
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
//
// A server that stops answering holds no request for long: while the job waits on its
// connection, keepWaiting is asked every tenth of a second (it keeps the caller's program going,
// and false gives the wait up), and no single request waits longer than its patience. A
// request given up fails, and the job is cancelled.
class Job {
  public:
    explicit Job(std::function<bool()> keepWaiting);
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
    // Whether a request failed because keepWaiting said to stop.
    bool StoppedByCaller() const { return stoppedByCaller; }

  private:
    static int WhileWaiting(http_t* connection, void* job);
    bool WaitOn();
    // Opens the job's own connection, its waits watched as above.
    bool Connect();
    // The next request may wait that long; askCaller says whether keepWaiting is asked meanwhile.
    void Expect(std::chrono::steady_clock::duration patience, bool askCaller);
    void Release();

    std::function<bool()> keepWaiting;
    cups_dest_t* dest = nullptr;
    cups_dinfo_t* info = nullptr;
    http_t* http = nullptr;
    int jobId = 0;
    bool sending = false;
    std::chrono::steady_clock::time_point waitEnds;
    bool askingCaller = false;
    bool givenUp = false;
    bool stoppedByCaller = false;
};

}  // namespace win::print::cups
