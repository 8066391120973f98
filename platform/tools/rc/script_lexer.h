// The tokens of a resource script, after the preprocessor's work: #include, object-like
// #define and #undef, #ifdef / #ifndef / #else / #endif, #pragma once and #pragma code_page.
// Comments are skipped and macros expanded, so the parser sees only names, numbers, texts and
// punctuation, each with the file and line it came from.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "tools/rc/diagnostic.h"
#include "tools/rc/source_files.h"
#include "win/base.h"

namespace win::rc {

enum class TokenKind { End, Name, Number, String, Punct, Error };

struct Token {
    TokenKind kind = TokenKind::End;
    std::string text;  // a name, the bytes of a text (Windows-1252), or the punctuation mark
    DWORD value = 0;   // a number
    std::string file;
    int line = 0;
    int expansionDepth = 0;

    bool IsPunct(char mark) const { return kind == TokenKind::Punct && text[0] == mark; }
    // Keywords of the script are not case-sensitive.
    bool IsKeyword(const char* keyword) const;
};

class ScriptLexer {
  public:
    ScriptLexer(SourceFiles& files, std::vector<std::string> includeDirs);

    // Starts on the main script; false (with Error() set) when it cannot be read.
    bool Open(const std::string& path);

    // The next token; End at the end of the script, Error (see Error()) on a mistake.
    Token Next();

    bool Failed() const { return failed; }
    const Diagnostic& Error() const { return error; }

    // Every file read so far: the script, its headers, the files the script names.
    const std::vector<std::string>& Dependencies() const { return dependencies; }

    // Reads a file the script names, looked for beside fromFile and then in the include
    // directories; records it as a dependency. Nothing when it is nowhere.
    std::optional<std::string> ReadNamedFile(const std::string& name, const std::string& fromFile);

  private:
    struct Conditional {
        bool active;        // this branch is taken
        bool parentActive;  // the branch around it is taken
        bool seenElse;
        int line;
    };

    struct Source {
        std::string path;
        std::string text;
        std::size_t pos = 0;
        int line = 1;
        bool atLineStart = true;
        std::vector<Conditional> conditionals;
    };

    Token Fail(const std::string& file, int line, const std::string& message);
    Token FailHere(const std::string& message);
    Token ReadToken(bool toEndOfLine);
    Token ReadNumber();
    Token ReadName();
    Token ReadString();
    bool SkipSpaceAndComments(bool toEndOfLine);
    bool Directive();
    bool DirectiveInclude(int line);
    bool DirectiveDefine(std::vector<Token>& words, int line);
    bool DirectivePragma(std::vector<Token>& words, int line);
    bool Conditionals(const std::string& name, std::vector<Token>& words, int line);
    bool SkipInactiveLines();
    bool Active() const;
    bool PushFile(const std::string& path, const std::string& file, int line);
    bool FinishSource();
    std::optional<std::string> Resolve(const std::string& name, const std::string& fromFile);
    Token Token0(TokenKind kind) const;

    SourceFiles& files;
    std::vector<std::string> includeDirs;
    std::vector<Source> sources;
    std::vector<Token> pending;  // macro expansions, next token last
    std::map<std::string, std::vector<Token>> macros;
    std::set<std::string> onceOnly;
    std::vector<std::string> dependencies;
    std::size_t expandedTokens = 0;
    std::size_t includes = 0;
    Diagnostic error;
    bool failed = false;
};

}  // namespace win::rc
