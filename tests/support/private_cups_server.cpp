/*
 * Runs a cupsd process for the lifetime of one object. The constructor picks a port, writes two
 * configuration files into a temporary folder, exports the address in CUPS_SERVER, spawns the
 * scheduler and polls its port until it connects; queues are then added by running lpadmin against
 * it. CUPS_SERVER belongs to the whole process, so a second object alive at the same time would
 * redirect the first one's clients.
 */
#include "private_cups_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>
#include <vector>

#include "child_end.h"
#include "printed_document.h"

extern char** environ;

namespace quorvel::testing {

namespace {

constexpr const char* kPdfModel = "/usr/share/ppd/cupsfilters/Generic-PDF_Printer-PDF.ppd";
constexpr auto kStartLimit = std::chrono::seconds(30);

// A port nobody listens on just now.
int FreePort() {
    const int probe = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The port is still 0 here, which lets the kernel choose a free one; getsockname then reads
    // the choice back in network byte order.
    bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
    close(probe);
    return ntohs(address.sin_port);
}

// A completed TCP connect counts as an answer; no request is sent.
bool Answers(int port) {
    const int probe = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool connected =
        connect(probe, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    close(probe);
    return connected;
}

}  // namespace

PrivateCupsServer::PrivateCupsServer() : port(FreePort()) {
    const std::filesystem::path root = folder.Path();
    for (const char* sub : {"spool", "cache", "state", "log", "out"}) {
        std::filesystem::create_directories(root / sub);
        // The scheduler works as lp, so folders made by another user must be open to it.
        std::filesystem::permissions(root / sub, std::filesystem::perms::all);
    }
    std::filesystem::permissions(root, std::filesystem::perms::all);
    std::ofstream(root / "cups-files.conf")
        << "FileDevice Yes\nServerRoot " << root.string() << "\nRequestRoot "
        << (root / "spool").string() << "\nTempDir " << (root / "spool").string()
        << "\nCacheDir " << (root / "cache").string() << "\nStateDir "
        << (root / "state").string() << "\nAccessLog " << (root / "log/access_log").string()
        << "\nErrorLog " << (root / "log/error_log").string() << "\nPageLog "
        << (root / "log/page_log").string() << "\nUser lp\nGroup lp\n";
    // Everyone may do everything: the server listens on the loopback interface only and lives
    // as long as the test.
    std::ofstream(root / "cupsd.conf")
        << "Listen 127.0.0.1:" << port
        << "\nLogLevel warn\nBrowsing No\nDefaultAuthType None\nDefaultPolicy open\n"
           "<Policy open>\n  <Limit All>\n    Order deny,allow\n    Allow all\n  </Limit>\n"
           "</Policy>\n<Location />\n  Order allow,deny\n  Allow all\n</Location>\n";
    const std::string address = "127.0.0.1:" + std::to_string(port);
    setenv("CUPS_SERVER", address.c_str(), 1);

    const std::string conf = (root / "cupsd.conf").string();
    const std::string files = (root / "cups-files.conf").string();
    // The strings conf and files own the text behind these pointers and must outlive the spawn
    // call; the null ends the list.
    std::vector<const char*> argv{"cupsd", "-f", "-c", conf.c_str(), "-s", files.c_str(),
                                  nullptr};
    if (posix_spawnp(&scheduler, "cupsd", nullptr, nullptr, const_cast<char**>(argv.data()),
                     environ) != 0) {
        scheduler = -1;
        return;
    }
    const auto limit = std::chrono::steady_clock::now() + kStartLimit;
    // Ends on the first connect, after 30 seconds, or once the child no longer runs: waitpid with
    // WNOHANG returns 0 while it does. In the last two cases ready stays false.
    while (!(ready = Answers(port)) && std::chrono::steady_clock::now() < limit &&
           waitpid(scheduler, nullptr, WNOHANG) == 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

PrivateCupsServer::~PrivateCupsServer() {
    // Members are destroyed after this body, so the folder is still there while the scheduler is
    // ended.
    EndChild(scheduler);
    unsetenv("CUPS_SERVER");
}

bool PrivateCupsServer::AddPdfQueue(const std::string& name) {
    const std::string device = "file://" + Output(name).string();
    if (RunProgram({"lpadmin", "-p", name, "-E", "-v", device, "-P", kPdfModel}).status != 0) {
        return false;
    }
    if (!hasDefault) {
        // Set only on success, so after a failure the next queue added tries to become the
        // default.
        hasDefault = RunProgram({"lpadmin", "-d", name}).status == 0;
        return hasDefault;
    }
    return true;
}

std::filesystem::path PrivateCupsServer::Output(const std::string& queue) const {
    return folder.Path() / "out" / (queue + ".pdf");
}

}  // namespace quorvel::testing
