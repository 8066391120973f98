/*
 * Spawns a program with its environment, standard streams and directory prepared beforehand, then
 * follows it until it ends. Running, WaitForExit and the destructor go through Reap, which
 * collects the end once and stores the exit code or signal for later calls. CpuTicks instead looks
 * the process up under /proc, read with ReadText.
 */
#include "harness/child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <sstream>

extern char** environ;

namespace e2e {

namespace {

// The name part of a "NAME=value" entry, with its '='.
std::string NameOf(const std::string& entry) {
    // Without a '=', find gives npos, which the + 1 wraps to 0, so the name is empty.
    return entry.substr(0, entry.find('=') + 1);
}

std::vector<std::string> EnvironmentWith(const std::string& display,
                                         const std::vector<std::string>& added) {
    // The inherited DISPLAY is dropped in either case, so an empty display leaves the program with
    // none.
    std::vector<std::string> replaced{"DISPLAY="};
    for (const std::string& entry : added) {
        replaced.push_back(NameOf(entry));
    }
    std::vector<std::string> variables;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        if (std::find(replaced.begin(), replaced.end(), NameOf(*entry)) == replaced.end()) {
            variables.emplace_back(*entry);
        }
    }
    if (!display.empty()) {
        variables.push_back("DISPLAY=" + display);
    }
    variables.insert(variables.end(), added.begin(), added.end());
    return variables;
}

// The pointers reach into texts, which must stay alive and unchanged while they are used. The null
// at the end is how posix_spawn finds the end of a list.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (std::string& text : texts) {
        pointers.push_back(text.data());
    }
    pointers.push_back(nullptr);
    return pointers;
}

}  // namespace

ChildProcess::ChildProcess(const std::string& program, const std::vector<std::string>& arguments,
                           const std::string& display, const std::string& stderrFile,
                           const LaunchSettings& settings, const std::string& stdoutFile) {
    std::vector<std::string> argv{program};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::vector<std::string> environment = EnvironmentWith(display, settings.environment);
    std::vector<char*> argvPointers = Pointers(argv);
    std::vector<char*> environmentPointers = Pointers(environment);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    if (stdoutFile.empty()) {
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    } else {
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, stdoutFile.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
    }
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, stderrFile.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // The child carries out the actions in the order added: relative output paths are opened from
    // the test's directory, while a relative program path is resolved after this change.
    if (!settings.workingDirectory.empty()) {
        posix_spawn_file_actions_addchdir_np(&actions, settings.workingDirectory.c_str());
    }
    // No PATH search takes place. On failure pid stays -1, which the other methods take for no
    // process.
    if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argvPointers.data(),
                    environmentPointers.data()) != 0) {
        pid = -1;
    }
    posix_spawn_file_actions_destroy(&actions);
}

ChildProcess::~ChildProcess() {
    if (Running()) {
        // SIGKILL cannot be caught, so the blocking Reap that follows does not depend on the
        // program's cooperation; it keeps a zombie from staying behind.
        kill(pid, SIGKILL);
        Reap(true);
    }
}

// True once the end is known. The system hands out a status a single time and may then reuse the
// pid, so ended stops any further waitpid.
bool ChildProcess::Reap(bool wait) {
    if (pid <= 0 || ended) {
        return ended;
    }
    int status = 0;
    const pid_t done = waitpid(pid, &status, wait ? 0 : WNOHANG);
    // With WNOHANG, 0 means still running; an error gives -1. Both count as not ended.
    if (done != pid) {
        return false;
    }
    ended = true;
    if (WIFEXITED(status)) {
        exitCode = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        endedBySignal = WTERMSIG(status);
    }
    return true;
}

bool ChildProcess::Running() {
    return pid > 0 && !Reap(false);
}

std::optional<int> ChildProcess::WaitForExit(Milliseconds timeout) {
    if (!WaitUntil([this] { return Reap(false); }, timeout) || endedBySignal != 0) {
        return std::nullopt;
    }
    return exitCode;
}

// This does not reap, so a program that ended unnoticed can still be measured until Running or
// WaitForExit collects it.
std::optional<long> ChildProcess::CpuTicks() const {
    if (pid <= 0 || ended) {
        return std::nullopt;
    }
    const std::string stat = ReadText("/proc/" + std::to_string(pid) + "/stat");
    // The command name may hold blanks and parentheses: the fields follow its last ')'.
    const std::size_t close = stat.rfind(')');
    if (close == std::string::npos) {
        return std::nullopt;
    }
    // Skips the ')' and the blank: in "42 (a b) S 1" reading starts at S, field 3.
    std::istringstream fields(stat.substr(close + 2));
    std::string field;
    long user = 0;
    long system = 0;
    // State is field 3 of the file; utime and stime are fields 14 and 15.
    for (int index = 3; index <= 15 && fields >> field; ++index) {
        if (index == 14) {
            user = std::stol(field);
        } else if (index == 15) {
            system = std::stol(field);
        }
    }
    return user + system;
}

std::string ReadText(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream content;
    content << file.rdbuf();
    return content.str();
}

}  // namespace e2e
