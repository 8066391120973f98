// What the clipboard offers other programs, named by the types the desktop's clipboard uses (X
// selection targets): text as UTF-8 and Latin-1 with Unix line ends, pictures as WMF, SVG and
// PNG files.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "clipboard/clipboard.h"

namespace win::clipboard {

// The type names under which the content can be had, most faithful first.
std::vector<std::string> OfferedTypes(const Clipboard& clipboard);
// The content as that type; nothing when it is not offered or cannot be made.
std::optional<std::string> ContentAs(const Clipboard& clipboard, std::string_view type);

// The type names, for the display.
inline constexpr std::string_view kUtf8Text = "UTF8_STRING";
inline constexpr std::string_view kLatin1Text = "STRING";
inline constexpr std::string_view kAnyText = "TEXT";
inline constexpr std::string_view kMimeUtf8Text = "text/plain;charset=utf-8";
inline constexpr std::string_view kMimeWmf = "image/x-wmf";
inline constexpr std::string_view kMimeSvg = "image/svg+xml";
inline constexpr std::string_view kMimePng = "image/png";

}  // namespace win::clipboard
