/*
 * Compiles a script to a list of resources and prints such a list as C++ source. CompileScript
 * joins the lexer and the parser, which pulls its tokens from it, and returns either the resources
 * or the first error. TableSource then emits one byte array per resource, a table of entries that
 * refer to those arrays by index, and a function that returns the table. The two halves share no
 * state, so a list of resources from elsewhere can be printed as well.
 */
#include "tools/rc/resource_compiler.h"

#include <cstdio>

#include "tools/rc/script_lexer.h"
#include "tools/rc/script_parser.h"

namespace win::rc {

namespace {

constexpr std::size_t kBytesPerLine = 16;

// The star in the format takes the width from digits: Hex(10, 2) gives 0x0A.
std::string Hex(unsigned value, int digits) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%0*X", digits, value);
    return text;
}

// A name as a C++ literal: letters and digits as they are, anything else escaped.
std::string Literal(const std::string& text) {
    std::string literal = "\"";
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
            c == '_') {
            literal.push_back(c);
        } else {
            char escape[8];
            // An octal escape ends after three digits at the latest, so a digit that follows in
            // the name stays separate. A hexadecimal escape would swallow it.
            std::snprintf(escape, sizeof escape, "\\%03o", byte);
            literal += escape;
        }
    }
    return literal + "\"";
}

// Appended piece by piece: g++ 12 at -O3 takes "text" + std::string for an overlapping copy
// (-Wrestrict) inside the standard library.
std::string Key(const ResourceId& id) {
    std::string key = id.isName ? "{0, " : "{";
    // A number 5 becomes {5, nullptr} and a name ICON becomes {0, "ICON"}, so the pointer tells a
    // reader which of the two it is.
    key += id.isName ? Literal(id.name) + "}" : std::to_string(id.number) + ", nullptr}";
    return key;
}

// The array is aligned to 4 bytes because resource data can hold 32-bit fields, which a plain byte
// array need not place on such a boundary.
std::string DataArray(const std::string& name, const std::vector<BYTE>& bytes) {
    std::string text = "alignas(4) constexpr win::BYTE " + name + "[] = {";
    // C++ has no arrays of length zero, so one dummy byte stands in, while the entry takes its
    // size from the vector.
    if (bytes.empty()) {
        return text + "0};  // empty: the entry's size is 0\n";
    }
    for (std::size_t index = 0; index < bytes.size(); ++index) {
        text += index % kBytesPerLine == 0 ? "\n    " : " ";
        text += Hex(bytes[index], 2) + ",";
    }
    return text + "\n};\n";
}

}  // namespace

CompileResult CompileScript(const std::string& scriptPath, SourceFiles& files,
                            const std::vector<std::string>& includeDirs) {
    CompileResult result;
    ScriptLexer lexer(files, includeDirs);
    if (!lexer.Open(scriptPath)) {
        // The lexer has the reason; no file has been read, so dependencies stay empty.
        result.error = lexer.Error();
        return result;
    }
    ScriptParser parser(lexer);
    if (!parser.Parse()) {
        result.error = parser.Error();
    } else {
        result.resources = parser.Resources();
    }
    // Filled in after a parse error too, since the files read up to then are known.
    result.dependencies = lexer.Dependencies();
    return result;
}

bool IsIdentifier(const std::string& text) {
    if (text.empty() || (text[0] >= '0' && text[0] <= '9')) {
        return false;
    }
    for (char c : text) {
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
              c == '_')) {
            return false;
        }
    }
    return true;
}

// Resources are named by position: resource 0 has its bytes in kData0, and its entry refers to
// kData0. Both loops must therefore run over the same list in the same order, and the arrays must
// come first because the entries use their names. The unnamed namespace keeps these names local,
// so several generated sources can be linked together as long as their symbols differ.
std::string TableSource(const std::vector<CompiledResource>& resources, const std::string& symbol,
                        const std::string& scriptName) {
    std::string source = "// Made by quorvel-rc from " + scriptName +
                         ": the module's resources.\n// Made anew by every build; not to be "
                         "edited.\n"
                         "#include \"resource/resource_table.h\"\n\n"
                         "const win::resource::ResourceTable& " +
                         symbol +
                         "();\n\n"
                         "namespace {\n\n";
    for (std::size_t index = 0; index < resources.size(); ++index) {
        source += "// type " + resources[index].type.Describe() + ", name " +
                  resources[index].name.Describe() + "\n";
        source += DataArray("kData" + std::to_string(index), resources[index].bytes) + "\n";
    }
    if (resources.empty()) {
        // An empty list needs a null pointer here for the same reason as an empty resource needs a
        // dummy byte.
        source +=
            "constexpr const win::resource::ResourceEntry* kEntries = nullptr;\n"
            "constexpr std::size_t kCount = 0;\n";
    } else {
        source += "constexpr win::resource::ResourceEntry kEntries[] = {\n";
        for (std::size_t index = 0; index < resources.size(); ++index) {
            const CompiledResource& resource = resources[index];
            source += "    {" + Key(resource.type) + ", " + Key(resource.name) + ", " +
                      Hex(resource.language, 4) + ", kData" + std::to_string(index) + ", " +
                      std::to_string(resource.bytes.size()) + "},\n";
        }
        source += "};\nconstexpr std::size_t kCount = sizeof kEntries / sizeof kEntries[0];\n";
    }
    // The table is a constant expression, so it is ready before any code runs and needs no
    // start-up order between sources.
    source +=
        "\n}  // namespace\n\n"
        "const win::resource::ResourceTable& " +
        symbol +
        "() {\n"
        "    static constexpr win::resource::ResourceTable table{kEntries, kCount};\n"
        "    return table;\n"
        "}\n";
    return source;
}

}  // namespace win::rc
