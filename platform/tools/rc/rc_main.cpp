// quorvel-rc: compiles a resource script into a C++ source holding the module's resource table.
//   quorvel-rc [-I dir]... [--symbol name] [--depfile file] -o output.cpp script.rc
// A mistake in the script is printed as "file:line: message" and fails with status 1, leaving
// no output behind, so the build stops at the script's line.
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "tools/rc/resource_compiler.h"

namespace {

struct Arguments {
    std::vector<std::string> includeDirs;
    std::string symbol = "QuorvelModuleResources";
    std::string depfile;
    std::string output;
    std::string script;
};

// Walks the words once, an option with a value also consuming the next word. A repeated option
// replaces the earlier value, except that -I adds up. An option that lacks its value at the end of
// the line matches no branch and is refused, as is a second script.
bool ParseArguments(int argc, char** argv, Arguments& arguments) {
    const std::vector<std::string> words(argv + 1, argv + argc);
    for (std::size_t index = 0; index < words.size(); ++index) {
        const std::string& word = words[index];
        const bool hasValue = index + 1 < words.size();
        if (word == "-I" && hasValue) {
            arguments.includeDirs.push_back(words[++index]);
        } else if (word.rfind("-I", 0) == 0 && word.size() > 2) {
            // The joined form: -Iinclude gives include.
            arguments.includeDirs.push_back(word.substr(2));
        } else if (word == "--symbol" && hasValue) {
            arguments.symbol = words[++index];
        } else if (word == "--depfile" && hasValue) {
            arguments.depfile = words[++index];
        } else if (word == "-o" && hasValue) {
            arguments.output = words[++index];
        } else if (!word.empty() && word[0] != '-' && arguments.script.empty()) {
            arguments.script = word;
        } else {
            return false;
        }
    }
    // The symbol is pasted unquoted into the generated source, so it must be an identifier.
    return !arguments.output.empty() && !arguments.script.empty() &&
           win::rc::IsIdentifier(arguments.symbol);
}

// Writes beside the target and renames, so a half-written file never looks up to date.
bool WriteFile(const std::string& path, const std::string& text) {
    // In the target's own directory, so the rename stays within one file system.
    const std::string temporary = path + ".tmp";
    {
        std::ofstream stream(temporary, std::ios::binary | std::ios::trunc);
        stream << text;
        // Flushing brings out errors that buffering would hide until the stream closes, such as a
        // full disk.
        if (!stream.flush()) {
            std::remove(temporary.c_str());
            return false;
        }
    }
    // The block above has closed the stream by now, so the file is complete when it takes the
    // target's name.
    return std::rename(temporary.c_str(), path.c_str()) == 0;
}

std::string EscapeForMake(const std::string& path) {
    std::string escaped;
    for (char c : path) {
        if (c == ' ' || c == '#') {
            escaped.push_back('\\');
        } else if (c == '$') {
            escaped.push_back('$');
        }
        escaped.push_back(c);
    }
    return escaped;
}

// One rule with the output as target and each file read on a continued line, so that a changed
// include triggers a new build.
std::string DepfileText(const std::string& output, const std::vector<std::string>& dependencies) {
    std::string text = EscapeForMake(output) + ":";
    for (const std::string& dependency : dependencies) {
        text += " \\\n  " + EscapeForMake(dependency);
    }
    return text + "\n";
}

}  // namespace

// Returns 2 for a wrong command line, 1 for a script or write failure and 0 on success.
int main(int argc, char** argv) {
    Arguments arguments;
    if (!ParseArguments(argc, argv, arguments)) {
        std::fprintf(stderr,
                     "usage: quorvel-rc [-I dir]... [--symbol name] [--depfile file] "
                     "-o output.cpp script.rc\n");
        return 2;
    }
    win::rc::DiskFiles files;
    const win::rc::CompileResult result =
        win::rc::CompileScript(arguments.script, files, arguments.includeDirs);
    if (result.error) {
        std::fprintf(stderr, "%s\n", result.error->ToString().c_str());
        // An output from an earlier run would otherwise remain and could be built in place of the
        // broken script.
        std::remove(arguments.output.c_str());
        return 1;
    }
    // Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole name is kept.
    const std::string source =
        win::rc::TableSource(result.resources, arguments.symbol,
                             arguments.script.substr(arguments.script.rfind('/') + 1));
    // The depfile is written only after the output is in place, and only when one was asked for.
    if (!WriteFile(arguments.output, source) ||
        (!arguments.depfile.empty() &&
         !WriteFile(arguments.depfile, DepfileText(arguments.output, result.dependencies)))) {
        std::fprintf(stderr, "quorvel-rc: cannot write %s\n", arguments.output.c_str());
        return 1;
    }
    return 0;
}
