// The resource compiler as a library: a script in, its resources (or the first mistake) out, and
// the C++ source that links them into a module. The quorvel-rc program, the tests and the fuzz
// target all go through here.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tools/rc/compiled_resource.h"
#include "tools/rc/diagnostic.h"
#include "tools/rc/source_files.h"

namespace win::rc {

struct CompileResult {
    std::vector<CompiledResource> resources;
    std::vector<std::string> dependencies;  // every file read, the script first
    std::optional<Diagnostic> error;
};

CompileResult CompileScript(const std::string& scriptPath, SourceFiles& files,
                            const std::vector<std::string>& includeDirs);

// A C++ source defining `const win::resource::ResourceTable& symbol()` over the resources.
std::string TableSource(const std::vector<CompiledResource>& resources, const std::string& symbol,
                        const std::string& scriptName);

// Whether text may name the table function: a C++ identifier.
bool IsIdentifier(const std::string& text);

}  // namespace win::rc
