/*
 * Forks twice and learns through a pipe whether the exec worked. The child opens a session, forks
 * the grandchild and exits; the grandchild becomes the program. The caller reaps the child, then
 * reads the pipe, where an errno means failure and end of file means success.
 */
#include "process/detached_launch.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "files/file_descriptor.h"

extern char** environ;

namespace win::process {

namespace {

using files::FileDescriptor;

// Only async-signal-safe calls from here on: the child of a threaded process may not take locks.
[[noreturn]] void Report(int fd, int error) {
    const ssize_t ignored = write(fd, &error, sizeof error);
    static_cast<void>(ignored);
    _exit(127);
}

[[noreturn]] void RunGrandchild(const char* program, char* const* argv, int input, int report) {
    // The signal mask and ignored signals survive an exec, so without these resets the program
    // would inherit ours.
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    struct sigaction standard {};
    standard.sa_handler = SIG_DFL;
    sigaction(SIGPIPE, &standard, nullptr);
    sigaction(SIGCHLD, &standard, nullptr);
    if (input >= 0) {
        // The copy dup2 makes has no close-on-exec flag, so it stays open in the program.
        dup2(input, STDIN_FILENO);
    }
    execve(program, argv, environ);
    Report(report, errno);
}

[[noreturn]] void RunChild(const char* program, char* const* argv, int input, int report) {
    setsid();
    const pid_t grandchild = fork();
    if (grandchild < 0) {
        Report(report, errno);
    }
    if (grandchild == 0) {
        RunGrandchild(program, argv, input, report);
    }
    // Exiting at once ends the caller's waitpid and leaves the grandchild to another parent.
    _exit(0);
}

}  // namespace

int StartDetached(const std::filesystem::path& program, const std::vector<std::string>& arguments) {
    // Built before the fork, since allocating memory in the child could need a lock.
    std::vector<char*> argv;
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    const FileDescriptor input(open("/dev/null", O_RDONLY | O_CLOEXEC));
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) {
        return errno;
    }
    FileDescriptor reportRead(ends[0]);
    FileDescriptor reportWrite(ends[1]);

    const pid_t child = fork();
    if (child < 0) {
        return errno;
    }
    if (child == 0) {
        RunChild(program.c_str(), argv.data(), input.Get(), reportWrite.Get());
    }
    // While this copy of the write end stayed open, the read below would never see end of file.
    reportWrite.Reset();
    while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
    }
    // The grandchild's exec closes the pipe's write end; a failure writes its errno first.
    int error = 0;
    ssize_t got;
    while ((got = read(reportRead.Get(), &error, sizeof error)) < 0 && errno == EINTR) {
    }
    return got == static_cast<ssize_t>(sizeof error) ? error : 0;
}

}  // namespace win::process
