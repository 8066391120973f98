// The files opened with OpenFile. HFILE is a 32-bit number in the platform's interface, so each
// open file's handle-table value is issued as a small number made from its slot and generation;
// a number that names no open file (closed, made up) finds nothing.
#pragma once

#include <memory>
#include <unordered_map>

#include "files/file_descriptor.h"
#include "handles/handle_table.h"

namespace win::files {

struct OpenedFile {
    FileDescriptor descriptor;
    bool readable = false;
    bool writable = false;
};

class OpenFileTable {
  public:
    // The file's number, always positive; -1 when no more files can be open.
    int Add(std::unique_ptr<OpenedFile> file);
    OpenedFile* Find(int number) const;
    std::unique_ptr<OpenedFile> Remove(int number);

  private:
    static constexpr int kMaxOpen = 0xFFFF;

    handles::HandleTable<OpenedFile> files{handles::HandleKind::File};
    std::unordered_map<int, handles::HandleValue> numbers;
};

OpenFileTable& ProcessOpenFiles();

}  // namespace win::files
