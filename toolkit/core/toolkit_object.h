// The root of every toolkit object: it records the object's kind, which captions the object's
// error reports.
#pragma once

#include <cstdint>

#include "toolkit/core/object_kind.h"

namespace toolkit {

class ToolkitObject {
  public:
    explicit ToolkitObject(ObjectKind objectKind) : kind(objectKind) {}
    virtual ~ToolkitObject() = default;

    ToolkitObject(const ToolkitObject&) = delete;
    ToolkitObject& operator=(const ToolkitObject&) = delete;

    ObjectKind Kind() const { return static_cast<ObjectKind>(kind); }

    // Shows the formatted message in a message box with no owner, captioned with the kind's
    // word, and waits until the user dismisses it. Other windows' handlers keep running while
    // the box is open. Changes nothing of the object.
    void ReportError(const char* format, ...) const;

  private:
    std::int32_t kind;
};

}  // namespace toolkit
