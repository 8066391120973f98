// Icon objects: the decoded pictures LoadIconA makes from a module's icon groups, behind checked
// handles, and the one way they reach a device context.
#pragma once

#include "resource/image.h"
#include "win/base.h"

namespace win::icon {

// The icon's picture, or null for a stale or foreign handle. Valid until DestroyIcon.
const resource::Image* ImageOf(HICON icon);
// An icon of its own made from a picture; null for an empty one.
HICON MakeIcon(resource::Image image);

}  // namespace win::icon
