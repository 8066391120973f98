/*
 * Runs outside programs and turns their standard output into something a test can compare.
 * RunProgram returns output and exit status; ReadPdf and RenderPostScript build on it and take
 * status 0 as success. ReadPdf collects words with their places on the page, from which LineAt
 * puts a line of text together again.
 */
#include "printed_document.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <regex>
#include <sstream>

extern char** environ;

namespace quorvel::testing {

namespace {

// The XML entities pdftotext writes in words.
std::string Unescaped(std::string text) {
    static const std::pair<const char*, const char*> kEntities[] = {
        {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}};
    // The ampersand entity comes last in the table: handled first, it would turn &amp;lt; into
    // &lt;, which a later round would wrongly make a plain less-than sign.
    for (const auto& [entity, character] : kEntities) {
        for (std::size_t at = text.find(entity); at != std::string::npos;
             at = text.find(entity, at + 1)) {
            text.replace(at, std::string(entity).size(), character);
        }
    }
    return text;
}

}  // namespace

ProgramRun RunProgram(const std::vector<std::string>& arguments) {
    ProgramRun run;
    int pipeEnds[2];
    // O_CLOEXEC keeps both pipe ends from staying open in the child; the copy that dup2 makes for
    // its standard output does not carry the flag.
    if (arguments.empty() || pipe2(pipeEnds, O_CLOEXEC) != 0) {
        return run;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv;
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    pid_t child = 0;
    const int spawned =
        posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's write end has to close before the loop below, since read reports the end only
    // when no write end is open.
    close(pipeEnds[1]);
    if (spawned == 0) {
        char buffer[4096];
        // Output is drained before the wait: a child with more to say than the pipe holds would
        // block and never exit if waitpid came first.
        for (ssize_t count; (count = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) {
            run.output.append(buffer, static_cast<std::size_t>(count));
        }
        int status = 0;
        // A child ended by a signal leaves the status at its starting value.
        if (waitpid(child, &status, 0) == child && WIFEXITED(status)) {
            run.status = WEXITSTATUS(status);
        }
    }
    close(pipeEnds[0]);
    return run;
}

std::string PrintedPdf::LineAt(double yMin, int page) const {
    std::vector<const PrintedWord*> line;
    for (const PrintedWord& word : words) {
        // Words of one line may differ slightly in height, so less than 1 apart counts as the
        // same: for 100, a word at 99.4 belongs and one at 101 does not.
        if (word.page == page && std::abs(word.yMin - yMin) < 1.0) {
            line.push_back(&word);
        }
    }
    std::sort(line.begin(), line.end(),
              [](const PrintedWord* a, const PrintedWord* b) { return a->xMin < b->xMin; });
    std::string text;
    for (const PrintedWord* word : line) {
        text += (text.empty() ? "" : " ") + word->text;
    }
    return text;
}

PrintedPdf ReadPdf(const std::filesystem::path& file) {
    PrintedPdf pdf;
    const ProgramRun info = RunProgram({"pdfinfo", file.string()});
    const ProgramRun boxes = RunProgram({"pdftotext", "-bbox", file.string(), "-"});
    if (info.status != 0 || boxes.status != 0) {
        return pdf;
    }
    pdf.readable = true;
    std::smatch match;
    if (std::regex_search(info.output, match, std::regex(R"(Pages:\s+(\d+))"))) {
        pdf.pages = std::stoi(match[1]);
    }
    static const std::regex pageLine(R"re(<page width="([\d.]+)" height="([\d.]+)">)re");
    static const std::regex wordLine(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">(.*)</word>)re");
    std::istringstream lines(boxes.output);
    int page = 0;
    for (std::string line; std::getline(lines, line);) {
        // A word line names no page, so each word belongs to the page line seen last. The size is
        // taken from page 1 alone.
        if (std::regex_search(line, match, pageLine)) {
            if (++page == 1) {
                pdf.pageWidth = std::stod(match[1]);
                pdf.pageHeight = std::stod(match[2]);
            }
        } else if (std::regex_search(line, match, wordLine)) {
            pdf.words.push_back({Unescaped(match[5]), std::stod(match[1]), std::stod(match[2]),
                                 std::stod(match[3]), std::stod(match[4]), page});
        }
    }
    return pdf;
}

RenderedPostScript RenderPostScript(const std::filesystem::path& file) {
    // The text goes to standard output, where RunProgram collects it; -q keeps Ghostscript's
    // start-up messages out of it.
    const ProgramRun run =
        RunProgram({"gs", "-q", "-dNOPAUSE", "-dBATCH", "-dSAFER", "-sDEVICE=txtwrite",
                    "-sOutputFile=-", file.string()});
    return {run.status == 0, run.output};
}

}  // namespace quorvel::testing
