#include "files/open_file_table.h"

namespace win::files {

namespace {

// The slot (low 16 bits) keeps the numbers of files open at the same time apart; the generation
// (the next 15 bits) keeps a closed file's number from naming the file that takes its slot next.
int NumberOf(handles::HandleValue value) {
    const auto slot = static_cast<int>(value & 0xFFFF);
    const auto generation = static_cast<int>((value >> 32) & 0x7FFF);
    return (generation << 16) | slot;
}

}  // namespace

int OpenFileTable::Add(std::unique_ptr<OpenedFile> file) {
    if (files.Count() >= kMaxOpen) {
        return -1;
    }
    const handles::HandleValue value = files.Add(std::move(file));
    const int number = NumberOf(value);
    numbers[number] = value;
    return number;
}

OpenedFile* OpenFileTable::Find(int number) const {
    const auto it = numbers.find(number);
    return it != numbers.end() ? files.Find(it->second) : nullptr;
}

std::unique_ptr<OpenedFile> OpenFileTable::Remove(int number) {
    const auto it = numbers.find(number);
    if (it == numbers.end()) {
        return nullptr;
    }
    auto file = files.Remove(it->second);
    numbers.erase(it);
    return file;
}

OpenFileTable& ProcessOpenFiles() {
    static OpenFileTable table;
    return table;
}

}  // namespace win::files
