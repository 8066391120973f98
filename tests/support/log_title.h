// The message log's title as the file holds it: the log's own title, turned by the log's own rule.
#pragma once

#include <string>

#include "log/message_log.h"

namespace quorvel::testing {

inline std::string LogTitle() {
    return MessageLog::FileText(MessageLog::kTitle);
}

}  // namespace quorvel::testing
