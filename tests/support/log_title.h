// The message log's title as the file holds it, made from the log's own.
#pragma once

#include <string>

#include "log/message_log.h"

namespace quorvel::testing {

inline std::string LogTitle() {
    std::string title;
    for (const char* c = MessageLog::kTitle; *c != '\0'; ++c) {
        title += *c == '\n' ? "\r\n" : std::string(1, *c);
    }
    return title;
}

}  // namespace quorvel::testing
