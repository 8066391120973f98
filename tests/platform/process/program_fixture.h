// Folders of fake programs: small shell scripts that record how they were started.
#pragma once

#include <sys/stat.h>

#include <string>

#include "temp_folder.h"

namespace quorvel::testing {

// Writes an executable script that writes its name and its arguments, one per line in
// brackets, to record, and its session id to record.session. record appears last and at once
// (moved into place), so a reader that sees it sees all of it.
inline std::filesystem::path WriteRecorder(const TempFolder& folder, const std::string& name,
                                           const std::filesystem::path& record) {
    const std::string script =
        "#!/bin/sh\n"
        "PATH=/usr/bin:/bin\n"
        "out='" +
        record.string() +
        "'\n"
        "cut -d' ' -f6 /proc/$$/stat > \"$out.session\"\n"
        "{ echo \"[" +
        name +
        "]\"; for a in \"$@\"; do printf '[%s]\\n' "
        "\"$a\"; done; } > \"$out.part\"\n"
        "mv \"$out.part\" \"$out\"\n";
    const auto file = folder.Write(name, Bytes(script.begin(), script.end()));
    chmod(file.c_str(), 0755);
    return file;
}

}  // namespace quorvel::testing
