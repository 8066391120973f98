// Pictures from a module's resources, decoded: what LoadIconA and LoadBitmapA turn into icon and
// bitmap objects.
#pragma once

#include <optional>

#include "resource/image.h"
#include "win/base.h"

namespace win::resource {

// The image of the icon group name (a number by MAKEINTRESOURCEA, or a text) that suits
// wantedSize pixels best; nothing when the icon is missing or its data are malformed.
std::optional<Image> DecodeIconResource(HINSTANCE module, LPCSTR name, int wantedSize);

// The bitmap resource name, decoded; nothing when it is missing or malformed.
std::optional<Image> DecodeBitmapResource(HINSTANCE module, LPCSTR name);

}  // namespace win::resource
