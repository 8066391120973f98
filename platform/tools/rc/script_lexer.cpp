#include "tools/rc/script_lexer.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "text/windows1252.h"

namespace win::rc {

namespace {

// Counts the open sources, the script included, so 31 files can be nested below it.
constexpr std::size_t kMaxIncludeDepth = 32;
// Levels of macros within macros. Depth alone does not bound the work: if each macro names the
// next one twice, 20 levels already give 1,048,576 tokens, hence the token budget as well.
constexpr int kMaxExpansionDepth = 32;
// Budgets against scripts that nest their way to exponential work: a macro of macros of ...
// or a file that includes itself twice. Far beyond what any real script needs.
constexpr std::size_t kMaxExpandedTokens = 1'000'000;
// The same holds for files: a chain in which each includes the next twice opens the twentieth
// 1,048,576 times while staying within the depth limit.
constexpr std::size_t kMaxIncludes = 10'000;

bool IsNameStart(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsNameChar(char c) {
    return IsNameStart(c) || IsDigit(c);
}
// The newline is left out because it ends directives and advances the line count, so the callers
// handle it themselves. The carriage return counts as space, which makes CRLF scripts work.
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v';
}

// Gives -1 for anything that is not a hexadecimal digit, so callers can use it as the test as
// well.
int HexValue(char c) {
    if (IsDigit(c)) {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

char UpperAscii(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool IsContinuation(unsigned char byte) {
    return byte >= 0x80 && byte <= 0xBF;
}

// An editor that saved the script as UTF-8 turns "µA" into two bytes for the µ; the dialog
// would then show "Âµ". A well-formed multi-byte UTF-8 sequence in a text is taken for that.
bool HasUtf8Sequence(const std::string& bytes) {
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        std::size_t followers = 0;
        // Leads 0xC0 and 0xC1 are left out since they could only start overlong forms, and those
        // above 0xF4 since they would pass U+10FFFF. For µ, stored as C2 B5, the lead asks for one
        // follower and B5 is within 0x80 to 0xBF.
        if (lead >= 0xC2 && lead <= 0xDF) {
            followers = 1;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            followers = 2;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            followers = 3;
        } else {
            continue;
        }
        // The sequence would run past the end of the text, so it cannot be complete.
        if (i + followers >= bytes.size()) {
            continue;
        }
        bool wellFormed = true;
        for (std::size_t k = 1; k <= followers; ++k) {
            wellFormed = wellFormed && IsContinuation(static_cast<unsigned char>(bytes[i + k]));
        }
        if (wellFormed) {
            return true;
        }
    }
    return false;
}

std::string DescribeByte(char c) {
    char text[32];
    // Space and control bytes would be invisible in a message, so they are shown by number.
    if (c >= 0x21 && c <= 0x7E) {
        std::snprintf(text, sizeof text, "'%c'", c);
    } else {
        std::snprintf(text, sizeof text, "byte 0x%02X", static_cast<unsigned char>(c));
    }
    return text;
}

}  // namespace

// Only the token's text is folded to capitals, so keyword must be given in capitals: once matches
// ONCE, but nothing matches a keyword written as once.
bool Token::IsKeyword(const char* keyword) const {
    if (kind != TokenKind::Name) {
        return false;
    }
    std::size_t i = 0;
    for (; keyword[i] != '\0'; ++i) {
        if (i >= text.size() || UpperAscii(text[i]) != keyword[i]) {
            return false;
        }
    }
    // The text must end where the keyword does, otherwise ONCEMORE would match ONCE.
    return i == text.size();
}

ScriptLexer::ScriptLexer(SourceFiles& sourceFiles, std::vector<std::string> directories)
    : files(sourceFiles), includeDirs(std::move(directories)) {}

bool ScriptLexer::Open(const std::string& path) {
    std::optional<std::string> text = files.Read(path);
    if (!text) {
        Fail(path, 0, "cannot read the script");
        return false;
    }
    dependencies.push_back(path);
    sources.push_back(Source{path, std::move(*text), 0, 1, true, {}});
    return true;
}

// Keeps only the first mistake, since later ones may just follow from it. The Error token it
// returns lets readers that return tokens pass it straight on; those that return bool drop it and
// return false.
Token ScriptLexer::Fail(const std::string& file, int line, const std::string& message) {
    if (!failed) {
        failed = true;
        error = Diagnostic{file, line, message};
    }
    Token token;
    token.kind = TokenKind::Error;
    token.file = file;
    token.line = line;
    return token;
}

Token ScriptLexer::FailHere(const std::string& message) {
    return Fail(sources.back().path, sources.back().line, message);
}

// Takes the place from the top source as it is now, so readers call this before they move on. Once
// the last source is gone, the token keeps its default place.
Token ScriptLexer::Token0(TokenKind kind) const {
    Token token;
    token.kind = kind;
    if (!sources.empty()) {
        token.file = sources.back().path;
        token.line = sources.back().line;
    }
    return token;
}

// Macros are expanded with a stack instead of recursion: a name that is a macro is replaced by its
// tokens on pending, and the loop looks again. A macro with an empty body adds nothing, so the
// next token of the script follows. Names that come out of an expansion are looked up in turn,
// with the definitions in force at that moment.
Token ScriptLexer::Next() {
    while (true) {
        if (failed) {
            return Token0(TokenKind::Error);
        }
        Token token;
        if (!pending.empty()) {
            token = std::move(pending.back());
            pending.pop_back();
        } else {
            token = ReadToken(false);
        }
        if (token.kind != TokenKind::Name) {
            return token;
        }
        const auto macro = macros.find(token.text);
        if (macro == macros.end()) {
            return token;
        }
        // The depth travels with each token, so a loop through several macros, such as A to B and
        // back to A, is caught as well as a macro that names itself.
        if (token.expansionDepth >= kMaxExpansionDepth) {
            return Fail(token.file, token.line, "macro '" + token.text + "' expands into itself");
        }
        // Charged before the tokens are copied, so the budget is never exceeded in memory, and
        // never given back, so it covers the whole script.
        expandedTokens += macro->second.size();
        if (expandedTokens > kMaxExpandedTokens) {
            return Fail(token.file, token.line, "macros expand to too many tokens");
        }
        // Pushed in reverse because pending is taken from its back: a body of 1 , 2 is pushed as
        // 2, comma, 1 and comes out as written.
        for (auto part = macro->second.rbegin(); part != macro->second.rend(); ++part) {
            Token copy = *part;
            // Errors in expanded tokens should point to where the macro is used, not to its
            // definition.
            copy.file = token.file;
            copy.line = token.line;
            copy.expansionDepth = token.expansionDepth + 1;
            pending.push_back(std::move(copy));
        }
    }
}

// Moves to the next byte that matters. With toEndOfLine it stops on the newline without consuming
// it. Returns false only for a block comment that is not closed; at the end of the source it
// returns true, and the caller has to check the position.
bool ScriptLexer::SkipSpaceAndComments(bool toEndOfLine) {
    Source& source = sources.back();
    const std::string& text = source.text;
    while (source.pos < text.size()) {
        const char c = text[source.pos];
        if (c == '\n') {
            if (toEndOfLine) {
                return true;
            }
            ++source.pos;
            ++source.line;
            source.atLineStart = true;
        } else if (IsSpace(c)) {
            ++source.pos;
        } else if (c == '/' && source.pos + 1 < text.size() && text[source.pos + 1] == '/') {
            // Stops on the newline itself, so the branch above counts the line. Without one, npos
            // is cut down to the text's end.
            source.pos = std::min(text.find('\n', source.pos), text.size());
        } else if (c == '/' && source.pos + 1 < text.size() && text[source.pos + 1] == '*') {
            const std::size_t end = text.find("*/", source.pos + 2);
            if (end == std::string::npos) {
                FailHere("comment is not closed");
                return false;
            }
            // Newlines inside the comment are passed over in one step and have to be counted here.
            // They do not end a directive, as in C.
            source.line +=
                static_cast<int>(std::count(text.begin() + static_cast<std::ptrdiff_t>(source.pos),
                                            text.begin() + static_cast<std::ptrdiff_t>(end), '\n'));
            source.pos = end + 2;
        } else {
            return true;
        }
    }
    return true;
}

// Reads one token without expanding macros. With toEndOfLine it serves a directive: the end of the
// line or of the source gives End, and neither skipping nor leaving the file takes place.
// Otherwise End means that all sources are used up.
Token ScriptLexer::ReadToken(bool toEndOfLine) {
    while (true) {
        if (sources.empty()) {
            return Token0(TokenKind::End);
        }
        // A directive such as #else is read while its block is still inactive, so skipping must
        // not start in that mode.
        if (!toEndOfLine && !Active() && !SkipInactiveLines()) {
            return Token0(TokenKind::Error);
        }
        if (!SkipSpaceAndComments(toEndOfLine)) {
            return Token0(TokenKind::Error);
        }
        // Fetched anew on each pass, since a directive or the end of a file may have changed the
        // stack and left an older reference dangling.
        Source& source = sources.back();
        if (source.pos >= source.text.size() || (toEndOfLine && source.text[source.pos] == '\n')) {
            if (toEndOfLine) {
                return Token0(TokenKind::End);
            }
            if (!FinishSource()) {
                return Token0(TokenKind::Error);
            }
            continue;
        }
        const char c = source.text[source.pos];
        // Spaces and comments leave atLineStart as it is, so a directive may be indented or follow
        // a comment, but not another token.
        if (c == '#' && source.atLineStart && !toEndOfLine) {
            ++source.pos;
            if (!Directive()) {
                return Token0(TokenKind::Error);
            }
            continue;
        }
        source.atLineStart = false;
        if (IsDigit(c)) {
            return ReadNumber();
        }
        if (IsNameStart(c)) {
            return ReadName();
        }
        if (c == '"') {
            return ReadString();
        }
        static constexpr char kMarks[] = ",|()+-~&{}";
        // The array ends with the literal's zero; the - 1 keeps a zero byte in the script from
        // passing as a mark.
        if (std::find(std::begin(kMarks), std::end(kMarks) - 1, c) != std::end(kMarks) - 1) {
            Token token = Token0(TokenKind::Punct);
            token.text = std::string(1, c);
            ++source.pos;
            return token;
        }
        return FailHere("unexpected " + DescribeByte(c));
    }
}

// Reads decimal or 0x numbers. A leading zero does not mean octal: 010 is ten. A minus sign is a
// separate mark and not part of the number.
Token ScriptLexer::ReadNumber() {
    Source& source = sources.back();
    const std::string& text = source.text;
    Token token = Token0(TokenKind::Number);
    std::uint64_t value = 0;
    int base = 10;
    if (text[source.pos] == '0' && source.pos + 1 < text.size() &&
        (text[source.pos + 1] == 'x' || text[source.pos + 1] == 'X')) {
        base = 16;
        source.pos += 2;
    }
    std::size_t digits = 0;
    while (source.pos < text.size()) {
        const int digit = base == 16 ? HexValue(text[source.pos])
                                     : (IsDigit(text[source.pos]) ? text[source.pos] - '0' : -1);
        if (digit < 0) {
            break;
        }
        value = value * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(digit);
        // Checked after every digit, so the 64-bit value can never wrap. For 4294967296, the value
        // before the last digit is 429496729; times 10 plus 6 is one above the limit.
        if (value > 0xFFFFFFFFu) {
            return FailHere("number is too large for 32 bits");
        }
        ++source.pos;
        ++digits;
    }
    // C suffixes such as L or UL are accepted in any mix and have no effect on the value.
    while (source.pos < text.size() &&
           (UpperAscii(text[source.pos]) == 'L' || UpperAscii(text[source.pos]) == 'U')) {
        ++source.pos;
    }
    // Catches 0x without digits, and a number that runs into a name, such as 12abc.
    if (digits == 0 || (source.pos < text.size() && IsNameChar(text[source.pos]))) {
        return FailHere("malformed number");
    }
    token.value = static_cast<DWORD>(value);
    return token;
}

Token ScriptLexer::ReadName() {
    Source& source = sources.back();
    Token token = Token0(TokenKind::Name);
    const std::size_t start = source.pos;
    // Resource names may hold dots, as file-like names such as QUORVEL.WAV do.
    while (source.pos < source.text.size() &&
           (IsNameChar(source.text[source.pos]) || source.text[source.pos] == '.')) {
        ++source.pos;
    }
    token.text = source.text.substr(start, source.pos - start);
    // Looks for a quote directly behind the L; a name L followed by anything else is an ordinary
    // name.
    if (token.IsKeyword("L") && source.pos < source.text.size() && source.text[source.pos] == '"') {
        return FailHere("wide texts (L\"...\") are not supported: texts are Windows-1252");
    }
    return token;
}

// Reads from the opening quote to the closing one and resolves escapes into token.text. A text has
// to end on its own line. Zero bytes are refused in either form, because the compiled texts end at
// the first zero.
Token ScriptLexer::ReadString() {
    Source& source = sources.back();
    const std::string& text = source.text;
    Token token = Token0(TokenKind::String);
    std::string raw;  // the bytes as written, to check their code page
    ++source.pos;
    while (true) {
        if (source.pos >= text.size() || text[source.pos] == '\n') {
            return Fail(token.file, token.line, "text is not closed");
        }
        const char c = text[source.pos++];
        if (c == '"') {
            // Two quotes inside a text stand for one: "a""b" gives a"b.
            if (source.pos < text.size() && text[source.pos] == '"') {
                token.text.push_back('"');
                ++source.pos;
                continue;
            }
            break;
        }
        if (c != '\\') {
            if (c == '\0') {
                return FailHere("a text cannot hold a zero byte");
            }
            // The local variable text does not hide the namespace here, since a name before :: is
            // looked up only among namespaces and types.
            if (!text::IsDefinedIn1252(static_cast<unsigned char>(c))) {
                return FailHere(DescribeByte(c) + " is not a Windows-1252 character");
            }
            raw.push_back(c);
            token.text.push_back(c);
            continue;
        }
        if (source.pos >= text.size()) {
            return Fail(token.file, token.line, "text is not closed");
        }
        const char escape = text[source.pos++];
        unsigned value = 0;
        switch (escape) {
            case 'n':
                value = '\n';
                break;
            case 't':
                value = '\t';
                break;
            case 'r':
                value = '\r';
                break;
            case 'a':
                value = '\a';
                break;
            case '\\':
                value = '\\';
                break;
            case '"':
                value = '"';
                break;
            case '\'':
                value = '\'';
                break;
            case 'x': {
                int digits = 0;
                // At most two digits, unlike C, which takes as many as follow: \x41B is A and then
                // B.
                while (digits < 2 && source.pos < text.size() && HexValue(text[source.pos]) >= 0) {
                    value = value * 16 + static_cast<unsigned>(HexValue(text[source.pos++]));
                    ++digits;
                }
                if (digits == 0) {
                    return FailHere("\\x needs a hexadecimal digit");
                }
                break;
            }
            default:
                if (escape < '0' || escape > '7') {
                    return FailHere("unknown escape \\" + std::string(1, escape));
                }
                // Up to three octal digits, the first already read: \101 is 1*64 + 0*8 + 1 = 65,
                // the letter A, while \400 is 256 and refused.
                value = static_cast<unsigned>(escape - '0');
                for (int digits = 1; digits < 3 && source.pos < text.size() &&
                                     text[source.pos] >= '0' && text[source.pos] <= '7';
                     ++digits) {
                    value = value * 8 + static_cast<unsigned>(text[source.pos++] - '0');
                }
                if (value > 0xFF) {
                    return FailHere("octal escape is larger than a byte");
                }
        }
        if (value == 0) {
            return FailHere("a text cannot hold a zero byte");
        }
        token.text.push_back(static_cast<char>(value));
    }
    // Only bytes written directly are examined. Someone who really wants the characters Âµ can
    // write them as \xC2\xB5.
    if (HasUtf8Sequence(raw)) {
        return Fail(token.file, token.line,
                    "text is written in UTF-8: the script must be Windows-1252");
    }
    return token;
}

// Looking at the innermost conditional is enough, because one opened inside a skipped block is
// itself marked inactive.
bool ScriptLexer::Active() const {
    return sources.back().conditionals.empty() || sources.back().conditionals.back().active;
}

// Passes over whole lines until a directive makes the source active again. Skipped lines are not
// split into tokens, so they may hold text that would otherwise be an error, such as an unclosed
// quote. Only lines that start with # are looked at, to follow the nesting of conditionals.
bool ScriptLexer::SkipInactiveLines() {
    while (!sources.empty() && !Active()) {
        Source& source = sources.back();
        const std::string& text = source.text;
        if (source.pos >= text.size()) {
            // The block being skipped is still open, so FinishSource reports the missing #endif
            // here.
            return FinishSource();
        }
        std::size_t start = source.pos;
        while (start < text.size() && IsSpace(text[start])) {
            ++start;
        }
        if (start < text.size() && text[start] == '#' && source.atLineStart) {
            source.pos = start + 1;
            if (!Directive()) {
                return false;
            }
        }
        // Drops what is left of the line, also after the directive that ended the skipping. On the
        // first pass this is the rest of the #if line, whose newline is still unread.
        const std::size_t end = text.find('\n', source.pos);
        if (end == std::string::npos) {
            source.pos = text.size();
        } else {
            source.pos = end + 1;
            ++source.line;
        }
        source.atLineStart = true;
    }
    return true;
}

// Runs one directive, with the position just behind the #. The newline is left for the caller,
// except that an #include makes another file the top source. Conditionals are handled even in
// skipped blocks, because their nesting must be tracked.
bool ScriptLexer::Directive() {
    Source& source = sources.back();
    const int line = source.line;
    const std::string& text = source.text;
    while (source.pos < text.size() && IsSpace(text[source.pos])) {
        ++source.pos;
    }
    const std::size_t start = source.pos;
    while (source.pos < text.size() && IsNameChar(text[source.pos])) {
        ++source.pos;
    }
    const std::string name = text.substr(start, source.pos - start);
    const bool conditional = name == "if" || name == "ifdef" || name == "ifndef" ||
                             name == "else" || name == "endif" || name == "elif";
    if (!Active() && !conditional) {
        return true;  // SkipInactiveLines drops the rest of the line
    }
    if (!Active() && (name == "if" || name == "ifdef" || name == "ifndef")) {
        // Recorded with an inactive parent, so that its #else cannot switch on text inside a
        // skipped block. Its condition is not looked at.
        source.conditionals.push_back(Conditional{false, false, false, line});
        return true;
    }
    if (!Active() && name == "elif") {
        return true;
    }
    std::vector<Token> words;
    // #include and #define read the line themselves, since the general word loop would misread a
    // name in angle brackets and lose the space that may separate a macro's name from a
    // parenthesis.
    if (name == "include") {
        return DirectiveInclude(line);
    }
    if (name == "define") {
        return DirectiveDefine(words, line);
    }
    while (true) {
        Token word = ReadToken(true);
        if (word.kind == TokenKind::Error) {
            return false;
        }
        if (word.kind == TokenKind::End) {
            break;
        }
        words.push_back(std::move(word));
    }
    if (conditional) {
        return Conditionals(name, words, line);
    }
    if (name == "undef") {
        if (words.size() != 1 || words[0].kind != TokenKind::Name) {
            Fail(source.path, line, "#undef needs one name");
            return false;
        }
        macros.erase(words[0].text);
        return true;
    }
    if (name == "pragma") {
        return DirectivePragma(words, line);
    }
    if (name.empty() && words.empty()) {
        return true;  // a lone '#' is allowed, as in C
    }
    Fail(source.path, line, "unknown directive #" + name);
    return false;
}

// The name in angle brackets is taken byte by byte as written. The quoted one is read as a text,
// so a backslash in it starts an escape. Both are then searched for in the same places.
bool ScriptLexer::DirectiveInclude(int line) {
    Source& source = sources.back();
    const std::string& text = source.text;
    while (source.pos < text.size() && IsSpace(text[source.pos])) {
        ++source.pos;
    }
    std::string name;
    if (source.pos < text.size() && text[source.pos] == '<') {
        const std::size_t close = text.find('>', source.pos);
        const std::size_t lineEnd = std::min(text.find('\n', source.pos), text.size());
        // A closing bracket found beyond the line's end belongs to some later line.
        if (close == std::string::npos || close > lineEnd) {
            Fail(source.path, line, "#include <...> is not closed");
            return false;
        }
        name = text.substr(source.pos + 1, close - source.pos - 1);
        source.pos = close + 1;
    } else {
        Token word = ReadToken(true);
        if (word.kind == TokenKind::Error) {
            return false;
        }
        if (word.kind != TokenKind::String) {
            Fail(source.path, line, "#include needs a file name in quotes");
            return false;
        }
        name = word.text;
    }
    // The rest of the line must be read before PushFile; afterwards ReadToken would read from the
    // new file.
    Token rest = ReadToken(true);
    if (rest.kind == TokenKind::Error) {
        return false;
    }
    if (rest.kind != TokenKind::End) {
        Fail(source.path, line, "unexpected text after #include");
        return false;
    }
    // A copy, because pushing onto sources may move its elements and leave source.path dangling.
    const std::string from = source.path;
    return PushFile(name, from, line);
}

// Stores the body as unexpanded tokens, so a macro may name others that are defined later. A
// second definition of the same name replaces the first.
bool ScriptLexer::DirectiveDefine(std::vector<Token>& words, int line) {
    Source& source = sources.back();
    const std::string& text = source.text;
    while (source.pos < text.size() && IsSpace(text[source.pos])) {
        ++source.pos;
    }
    const std::size_t start = source.pos;
    while (source.pos < text.size() && IsNameChar(text[source.pos])) {
        ++source.pos;
    }
    const std::string name = text.substr(start, source.pos - start);
    if (name.empty() || !IsNameStart(name[0])) {
        Fail(source.path, line, "#define needs a name");
        return false;
    }
    // Only a parenthesis that touches the name means parameters: #define A(x) is refused, while
    // #define A (1) defines A as three tokens.
    if (source.pos < text.size() && text[source.pos] == '(') {
        Fail(source.path, line, "macros with parameters are not supported");
        return false;
    }
    while (true) {
        Token word = ReadToken(true);
        if (word.kind == TokenKind::Error) {
            return false;
        }
        if (word.kind == TokenKind::End) {
            break;
        }
        words.push_back(std::move(word));
    }
    macros[name] = std::move(words);
    return true;
}

bool ScriptLexer::DirectivePragma(std::vector<Token>& words, int line) {
    Source& source = sources.back();
    // Remembers the path as Resolve found it; PushFile compares against the same form.
    if (words.size() == 1 && words[0].IsKeyword("ONCE")) {
        onceOnly.insert(source.path);
        return true;
    }
    if (!words.empty() && words[0].IsKeyword("CODE_PAGE")) {
        // The four words are code_page, the opening parenthesis, the number and the closing one.
        if (words.size() != 4 || !words[1].IsPunct('(') || words[2].kind != TokenKind::Number ||
            !words[3].IsPunct(')')) {
            Fail(source.path, line, "#pragma code_page needs a number in parentheses");
            return false;
        }
        if (words[2].value != 1252) {
            Fail(source.path, line,
                 "scripts are Windows-1252: code page " + std::to_string(words[2].value) +
                     " is not supported");
            return false;
        }
        return true;
    }
    // Their words have been read already, so they still have to consist of valid tokens.
    return true;  // other pragmas are for other compilers
}

// Keeps the stack of open conditionals, which belongs to the source, so an #if must be closed in
// the file that opened it.
bool ScriptLexer::Conditionals(const std::string& name, std::vector<Token>& words, int line) {
    Source& source = sources.back();
    std::vector<Conditional>& stack = source.conditionals;
    if (name == "ifdef" || name == "ifndef") {
        if (words.size() != 1 || words[0].kind != TokenKind::Name) {
            Fail(source.path, line, "#" + name + " needs one name");
            return false;
        }
        const bool defined = macros.count(words[0].text) != 0;
        stack.push_back(Conditional{name == "ifdef" ? defined : !defined, true, false, line});
        return true;
    }
    if (name == "if") {
        // The words come unexpanded, so a macro's name is refused here even when it stands for a
        // number.
        if (words.size() != 1 || words[0].kind != TokenKind::Number) {
            Fail(source.path, line, "#if takes only a number here");
            return false;
        }
        stack.push_back(Conditional{words[0].value != 0, true, false, line});
        return true;
    }
    if (name == "elif") {
        Fail(source.path, line, "#elif is not supported");
        return false;
    }
    if (stack.empty()) {
        Fail(source.path, line, "#" + name + " without #if");
        return false;
    }
    if (name == "else") {
        if (stack.back().seenElse) {
            Fail(source.path, line, "second #else for one #if");
            return false;
        }
        // The #else part is read only if the surroundings are active and the first part was not:
        // after #if 0 at the top level, true && !false makes it active.
        stack.back().active = stack.back().parentActive && !stack.back().active;
        stack.back().seenElse = true;
        return true;
    }
    stack.pop_back();  // endif
    return true;
}

// Looks beside the including file first, then in the include directories in their given order. A
// candidate counts as found when it can be read; the contents are dropped, and callers read the
// file again.
std::optional<std::string> ScriptLexer::Resolve(const std::string& name,
                                                const std::string& fromFile) {
    std::vector<std::string> candidates{JoinPath(DirectoryOf(fromFile), name)};
    for (const std::string& directory : includeDirs) {
        candidates.push_back(JoinPath(directory, name));
    }
    for (const std::string& candidate : candidates) {
        if (files.Read(candidate)) {
            return candidate;
        }
    }
    return std::nullopt;
}

bool ScriptLexer::PushFile(const std::string& name, const std::string& fromFile, int line) {
    if (sources.size() >= kMaxIncludeDepth) {
        Fail(fromFile, line, "#include nested too deeply");
        return false;
    }
    // Counts each attempt, including files that turn out to be marked for a single reading.
    if (++includes > kMaxIncludes) {
        Fail(fromFile, line, "too many #include lines");
        return false;
    }
    const std::optional<std::string> path = Resolve(name, fromFile);
    std::optional<std::string> text = path ? files.Read(*path) : std::nullopt;
    if (!text) {
        Fail(fromFile, line, "cannot open include file '" + name + "'");
        return false;
    }
    if (onceOnly.count(*path) != 0) {
        return true;
    }
    // Each file is listed once, at its first use, which keeps the script in front.
    if (std::find(dependencies.begin(), dependencies.end(), *path) == dependencies.end()) {
        dependencies.push_back(*path);
    }
    sources.push_back(Source{*path, std::move(*text), 0, 1, true, {}});
    return true;
}

// Closes the top source. Its conditionals must all be ended by then; the message points to the
// line of the innermost open one.
bool ScriptLexer::FinishSource() {
    Source& source = sources.back();
    if (!source.conditionals.empty()) {
        Fail(source.path, source.conditionals.back().line, "#if without #endif");
        return false;
    }
    sources.pop_back();
    if (!sources.empty()) {
        // The #include line was read to its end before the file was pushed, so the next token of
        // the includer may begin a directive.
        sources.back().atLineStart = true;
    }
    return true;
}

// Finds a file in the way #include does but hands back its contents instead of reading them as
// script. It is listed as a dependency, so a change to it leads to a new build. A file that is not
// found is not recorded as an error here; the caller gets nothing and has to report it.
std::optional<std::string> ScriptLexer::ReadNamedFile(const std::string& name,
                                                      const std::string& fromFile) {
    const std::optional<std::string> path = Resolve(name, fromFile);
    if (!path) {
        return std::nullopt;
    }
    if (std::find(dependencies.begin(), dependencies.end(), *path) == dependencies.end()) {
        dependencies.push_back(*path);
    }
    return files.Read(*path);
}

}  // namespace win::rc
