#include "profile/profile_buffer.h"

namespace win::profile {

std::size_t CopyList(const std::vector<std::string>& names, char* buffer, std::size_t size) {
    if (buffer == nullptr || size == 0) {
        return 0;
    }
    if (size == 1) {
        buffer[0] = '\0';
        return 0;
    }
    std::size_t used = 0;
    for (const std::string& name : names) {
        if (used + name.size() + 2 > size) {
            // The last name does not fit with its zero and the list's: cut it (to nothing when
            // the names before filled all but the list's zero).
            const std::size_t kept = used + 2 <= size ? size - 2 - used : 0;
            name.copy(buffer + used, kept);
            buffer[size - 2] = '\0';
            buffer[size - 1] = '\0';
            return size - 2;
        }
        name.copy(buffer + used, name.size());
        used += name.size();
        buffer[used++] = '\0';
    }
    buffer[used] = '\0';
    if (used == 0 && size >= 2) {
        buffer[1] = '\0';
    }
    return used;
}

}  // namespace win::profile
