// The resources made from files a script names: an icon file becomes one RT_ICON resource per
// image and an RT_GROUP_ICON directory of them; a bitmap file becomes an RT_BITMAP resource.
// The images are decoded here, so a broken file fails the build rather than the program.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "win/base.h"

namespace win::rc {

struct IconResources {
    std::vector<std::vector<BYTE>> images;  // RT_ICON data, to be numbered from firstImageId
    std::vector<BYTE> group;                // RT_GROUP_ICON data
};

// problem says what is wrong when nothing comes back.
std::optional<IconResources> IconResourcesOfFile(const std::string& file, WORD firstImageId,
                                                 std::string& problem);

std::optional<std::vector<BYTE>> BitmapResourceOfFile(const std::string& file,
                                                      std::string& problem);

}  // namespace win::rc
