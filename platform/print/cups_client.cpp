#include "print/cups_client.h"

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

cups_dest_t* FindDestination(const std::string& name) {
    return cupsGetNamedDest(CUPS_HTTP_DEFAULT, name.empty() ? nullptr : name.c_str(), nullptr);
}

}  // namespace

std::string DefaultDestination() {
    cups_dest_t* dest = FindDestination({});
    if (dest == nullptr) {
        return {};
    }
    std::string name = dest->name;
    cupsFreeDests(1, dest);
    return name;
}

bool HasDestination(const std::string& name) {
    if (name.empty()) {
        return false;
    }
    cups_dest_t* dest = FindDestination(name);
    cupsFreeDests(dest != nullptr ? 1 : 0, dest);
    return dest != nullptr;
}

std::optional<MediaSize> DefaultMedia(const std::string& name) {
    cups_dest_t* dest = FindDestination(name);
    if (dest == nullptr) {
        return std::nullopt;
    }
    std::optional<MediaSize> media;
    if (cups_dinfo_t* info = cupsCopyDestInfo(CUPS_HTTP_DEFAULT, dest)) {
        cups_size_t size{};
        if (cupsGetDestMediaDefault(CUPS_HTTP_DEFAULT, dest, info, CUPS_MEDIA_FLAGS_DEFAULT,
                                    &size) != 0 &&
            size.width > 0 && size.length > 0) {
            media = MediaSize{size.width * kHundredthsToMicrons,
                              size.length * kHundredthsToMicrons};
        }
        cupsFreeDestInfo(info);
    }
    cupsFreeDests(1, dest);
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

bool Job::Connect() {
    http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                        kConnectTimeoutMs, nullptr);
    if (http == nullptr) {
        return false;
    }
    httpSetTimeout(http, kWaitSliceSeconds, &Job::WhileWaiting, this);
    return true;
}

// The job has a connection of its own to the server the client is set to: a document cut short
// is abandoned by closing it.
bool Job::Create(const std::string& name, const std::string& title, const char* format) {
    dest = FindDestination(name);
    if (dest == nullptr) {
        return false;
    }
    Expect(kAnswerPatience, true);
    info = Connect() ? cupsCopyDestInfo(http, dest) : nullptr;
    if (info == nullptr ||
        cupsCreateDestJob(http, dest, info, &jobId, title.c_str(), 0, nullptr) != IPP_STATUS_OK ||
        givenUp || jobId <= 0) {
        jobId = 0;
        Release();
        return false;
    }
    if (cupsStartDestDocument(http, dest, info, jobId, title.c_str(), format, 0, nullptr, 1) !=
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
    return cupsWriteRequestData(http, reinterpret_cast<const char*>(chunk.data()), chunk.size()) ==
               HTTP_STATUS_CONTINUE &&
           !givenUp;
}

bool Job::Finish() {
    if (!sending) {
        return false;
    }
    sending = false;
    Expect(kAnswerPatience, true);
    // A request given up may still be reported as a success.
    const bool taken = cupsFinishDestDocument(http, dest, info) == IPP_STATUS_OK && !givenUp;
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
        httpClose(http);
        http = nullptr;
    }
    sending = false;
    if (jobId != 0 && dest != nullptr) {
        Expect(kCancelPatience, false);
        if (Connect()) {
            cupsCancelDestJob(http, dest, jobId);
        }
    }
    jobId = 0;
    Release();
}

void Job::Release() {
    if (info != nullptr) {
        cupsFreeDestInfo(info);
        info = nullptr;
    }
    if (http != nullptr) {
        httpClose(http);
        http = nullptr;
    }
    if (dest != nullptr) {
        cupsFreeDests(1, dest);
        dest = nullptr;
    }
}

}  // namespace win::print::cups
