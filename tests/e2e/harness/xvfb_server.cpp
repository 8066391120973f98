/*
 * Starts Xvfb as a child process and learns from it, through a pipe, which display number it took.
 * The constructor waits for that number, and the display name is set only once a whole number has
 * come, which is what Running() goes by. The child's pid is kept for the destructor and for
 * Kill(), which resets it to -1.
 */
#include "harness/xvfb_server.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <vector>

#include "child_end.h"
#include "harness/wait.h"

extern char** environ;

namespace e2e {

namespace {

// Xvfb writes its display number to this descriptor once it accepts clients.
constexpr int kDisplayFd = 3;

// Reads the display number from the pipe until a line ends; empty when none came in time.
std::string ReadDisplayNumber(int fd) {
    std::string number;
    // One deadline covers the whole number; the short polls below only let it be checked again.
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (std::chrono::steady_clock::now() < deadline) {
        pollfd ready{fd, POLLIN, 0};
        if (poll(&ready, 1, 100) <= 0) {
            continue;
        }
        char byte = 0;
        // End of file means the server ended without finishing its line, so there is no point in
        // waiting longer.
        if (read(fd, &byte, 1) != 1) {
            return {};
        }
        // Digits count only once the newline is there: a lone "1" might be the start of "12".
        if (byte == '\n') {
            return number;
        }
        number.push_back(byte);
    }
    return {};
}

}  // namespace

XvfbServer::XvfbServer(int width, int height, int depth) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) {
        return;
    }
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x" + std::to_string(depth);
    std::vector<std::string> argv{"Xvfb",      "-displayfd", std::to_string(kDisplayFd),
                                  "-screen",   "0",          screen,
                                  "-nolisten", "tcp",        "-bs"};
    std::vector<char*> pointers;
    for (std::string& argument : argv) {
        pointers.push_back(argument.data());
    }
    pointers.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], kDisplayFd);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const bool spawned =
        posix_spawnp(&pid, "Xvfb", &actions, nullptr, pointers.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    // The parent's own write end has to go before reading, or a server that dies early would never
    // show as end of file.
    close(fds[1]);
    if (!spawned) {
        pid = -1;
        close(fds[0]);
        return;
    }
    const std::string number = ReadDisplayNumber(fds[0]);
    close(fds[0]);
    if (!number.empty()) {
        display = ":" + number;
    }
}

XvfbServer::~XvfbServer() {
    quorvel::testing::EndChild(pid);
}

void XvfbServer::Kill() {
    if (pid > 0) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        pid = -1;
    }
}

}  // namespace e2e
