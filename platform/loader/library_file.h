// Which shared object a library name of the original platform's programs names.
//
// "ANAMTR.DLL" is the file "anamtr.dll.so", "PDF.DRV" is "pdf.drv.so": the name in lower case
// with ".so" appended, so that our libraries can never be taken for a system library of a
// similar name. A name without extension gets ".dll" first ("ANAMTR" is "anamtr.dll.so"); a
// trailing '.' means no extension ("ANAMTR." is "anamtr.so"). A name with a folder part is
// looked up in that folder (relative to the working directory); a bare name beside the running
// program, then in the installed program's library folder (lib/quorvel beside its bin), then in
// the absolute folders of LD_LIBRARY_PATH. Every part is found in any letter case.
#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace win::loader {

// The running program's folder, its installed library folder, then the absolute folders of
// LD_LIBRARY_PATH.
std::vector<std::filesystem::path> LibraryFolders();

std::optional<std::filesystem::path> FindLibrary(std::string_view name,
                                                 std::span<const std::filesystem::path> folders);

}  // namespace win::loader
