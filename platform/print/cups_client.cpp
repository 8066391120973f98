#include "print/cups_client.h"

#include <dlfcn.h>

#include <utility>

namespace win::print::cups {

namespace {

constexpr int kConnectTimeoutMs = 10000;
constexpr int kHundredthsToMicrons = 10;
// How often a waiting request asks its caller whether to go on.
constexpr double kWaitSliceSeconds = 0.1;
// A scheduler that is silent this long on one request of a job is taken as gone. It answers
// each of them in moments when it works at all.
constexpr std::chrono::seconds kAnswerPatience{20};
// The cancel of a job given up is a courtesy to a scheduler that may well be gone: it is tried
// briefly, and the job is dropped either way.
constexpr std::chrono::seconds kCancelPatience{2};

// libcups is loaded when printing first asks for it, not with the program: it brings TLS,
// Kerberos, D-Bus and a score of other libraries along, megabytes that a monitor which never
// prints would carry all day and load at every start. The calls are looked up by their names and
// checked against the header's declarations. Without the library every question finds nothing
// and no job starts, as without a server.
struct Library {
    decltype(&::cupsGetNamedDest) getNamedDest;
    decltype(&::cupsFreeDests) freeDests;
    decltype(&::cupsCopyDestInfo) copyDestInfo;
    decltype(&::cupsFreeDestInfo) freeDestInfo;
    decltype(&::cupsGetDestMediaDefault) getDestMediaDefault;
    decltype(&::cupsServer) server;
    decltype(&::ippPort) port;
    decltype(&::cupsEncryption) encryption;
    decltype(&::httpConnect2) connect;
    decltype(&::httpClose) close;
    decltype(&::httpSetTimeout) setTimeout;
    decltype(&::cupsCreateDestJob) createDestJob;
    decltype(&::cupsStartDestDocument) startDestDocument;
    decltype(&::cupsWriteRequestData) writeRequestData;
    decltype(&::cupsFinishDestDocument) finishDestDocument;
    decltype(&::cupsCancelDestJob) cancelDestJob;
};

template <typename Call>
bool Bind(void* library, const char* name, Call& call) {
    call = reinterpret_cast<Call>(dlsym(library, name));
    return call != nullptr;
}

std::optional<Library> Load() {
    void* library = dlopen("libcups.so.2", RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        return std::nullopt;
    }
    Library calls{};
    if (Bind(library, "cupsGetNamedDest", calls.getNamedDest) &&
        Bind(library, "cupsFreeDests", calls.freeDests) &&
        Bind(library, "cupsCopyDestInfo", calls.copyDestInfo) &&
        Bind(library, "cupsFreeDestInfo", calls.freeDestInfo) &&
        Bind(library, "cupsGetDestMediaDefault", calls.getDestMediaDefault) &&
        Bind(library, "cupsServer", calls.server) && Bind(library, "ippPort", calls.port) &&
        Bind(library, "cupsEncryption", calls.encryption) &&
        Bind(library, "httpConnect2", calls.connect) && Bind(library, "httpClose", calls.close) &&
        Bind(library, "httpSetTimeout", calls.setTimeout) &&
        Bind(library, "cupsCreateDestJob", calls.createDestJob) &&
        Bind(library, "cupsStartDestDocument", calls.startDestDocument) &&
        Bind(library, "cupsWriteRequestData", calls.writeRequestData) &&
        Bind(library, "cupsFinishDestDocument", calls.finishDestDocument) &&
        Bind(library, "cupsCancelDestJob", calls.cancelDestJob)) {
        return calls;  // kept loaded for the rest of the program
    }
    dlclose(library);
    return std::nullopt;
}

// The library's calls, null when it is not to be had.
const Library* Cups() {
    static const std::optional<Library> loaded = Load();
    return loaded ? &*loaded : nullptr;
}

cups_dest_t* FindDestination(const std::string& name) {
    const Library* cups = Cups();
    return cups != nullptr
               ? cups->getNamedDest(CUPS_HTTP_DEFAULT, name.empty() ? nullptr : name.c_str(),
                                    nullptr)
               : nullptr;
}

}  // namespace

std::string DefaultDestination() {
    cups_dest_t* dest = FindDestination({});
    if (dest == nullptr) {
        return {};
    }
    std::string name = dest->name;
    Cups()->freeDests(1, dest);
    return name;
}

bool HasDestination(const std::string& name) {
    if (name.empty()) {
        return false;
    }
    cups_dest_t* dest = FindDestination(name);
    if (dest == nullptr) {
        return false;
    }
    Cups()->freeDests(1, dest);
    return true;
}

std::optional<MediaSize> DefaultMedia(const std::string& name) {
    cups_dest_t* dest = FindDestination(name);
    if (dest == nullptr) {
        return std::nullopt;
    }
    const Library& cups = *Cups();
    std::optional<MediaSize> media;
    if (cups_dinfo_t* info = cups.copyDestInfo(CUPS_HTTP_DEFAULT, dest)) {
        cups_size_t size{};
        if (cups.getDestMediaDefault(CUPS_HTTP_DEFAULT, dest, info, CUPS_MEDIA_FLAGS_DEFAULT,
                                     &size) != 0 &&
            size.width > 0 && size.length > 0) {
            media = MediaSize{size.width * kHundredthsToMicrons,
                              size.length * kHundredthsToMicrons};
        }
        cups.freeDestInfo(info);
    }
    cups.freeDests(1, dest);
    return media;
}

Job::Job(std::function<bool()> keepWaitingAsked) : keepWaiting(std::move(keepWaitingAsked)) {}

Job::~Job() {
    if (jobId != 0) {
        Cancel();
    }
    Release();
}

// libcups calls this each time a slice of a wait passes unanswered: 1 waits on, 0 gives the
// request up.
int Job::WhileWaiting(http_t*, void* job) {
    return static_cast<Job*>(job)->WaitOn() ? 1 : 0;
}

// A request given up stays given up: libcups may wait again on its way out of it.
bool Job::WaitOn() {
    if (givenUp) {
        return false;
    }
    if (askingCaller && !keepWaiting()) {
        stoppedByCaller = true;
        givenUp = true;
    } else if (std::chrono::steady_clock::now() >= waitEnds) {
        givenUp = true;
    }
    return !givenUp;
}

void Job::Expect(std::chrono::steady_clock::duration patience, bool askCaller) {
    waitEnds = std::chrono::steady_clock::now() + patience;
    askingCaller = askCaller;
    givenUp = false;
}

// The library is loaded: the job found its destination through it.
bool Job::Connect() {
    const Library& cups = *Cups();
    http = cups.connect(cups.server(), cups.port(), nullptr, AF_UNSPEC, cups.encryption(), 1,
                        kConnectTimeoutMs, nullptr);
    if (http == nullptr) {
        return false;
    }
    cups.setTimeout(http, kWaitSliceSeconds, &Job::WhileWaiting, this);
    return true;
}

// The job has a connection of its own to the server the client is set to: a document cut short
// is abandoned by closing it.
bool Job::Create(const std::string& name, const std::string& title, const char* format) {
    dest = FindDestination(name);
    if (dest == nullptr) {
        return false;
    }
    const Library& cups = *Cups();
    Expect(kAnswerPatience, true);
    info = Connect() ? cups.copyDestInfo(http, dest) : nullptr;
    if (info == nullptr ||
        cups.createDestJob(http, dest, info, &jobId, title.c_str(), 0, nullptr) != IPP_STATUS_OK ||
        givenUp || jobId <= 0) {
        jobId = 0;
        Release();
        return false;
    }
    if (cups.startDestDocument(http, dest, info, jobId, title.c_str(), format, 0, nullptr, 1) !=
            HTTP_STATUS_CONTINUE ||
        givenUp) {
        Cancel();
        return false;
    }
    sending = true;
    return true;
}

bool Job::Write(std::span<const unsigned char> chunk) {
    if (!sending) {
        return false;
    }
    Expect(kAnswerPatience, true);
    return Cups()->writeRequestData(http, reinterpret_cast<const char*>(chunk.data()),
                                    chunk.size()) == HTTP_STATUS_CONTINUE &&
           !givenUp;
}

bool Job::Finish() {
    if (!sending) {
        return false;
    }
    sending = false;
    Expect(kAnswerPatience, true);
    // A request given up may still be reported as a success.
    const bool taken = Cups()->finishDestDocument(http, dest, info) == IPP_STATUS_OK && !givenUp;
    if (!taken) {
        Cancel();
        return false;
    }
    jobId = 0;
    Release();
    return true;
}

void Job::Cancel() {
    // A request half sent keeps its connection busy: closing it abandons the document, and the
    // job is cancelled over a fresh one.
    if (http != nullptr) {
        Cups()->close(http);
        http = nullptr;
    }
    sending = false;
    if (jobId != 0 && dest != nullptr) {
        Expect(kCancelPatience, false);
        if (Connect()) {
            Cups()->cancelDestJob(http, dest, jobId);
        }
    }
    jobId = 0;
    Release();
}

void Job::Release() {
    // Whatever the job holds came from the library, so it is loaded.
    if (info != nullptr) {
        Cups()->freeDestInfo(info);
        info = nullptr;
    }
    if (http != nullptr) {
        Cups()->close(http);
        http = nullptr;
    }
    if (dest != nullptr) {
        Cups()->freeDests(1, dest);
        dest = nullptr;
    }
}

}  // namespace win::print::cups
