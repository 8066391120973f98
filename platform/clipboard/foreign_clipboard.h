// The clipboard of the other programs of the desktop, for what the program reads: when the
// program's own clipboard holds no text, another program may offer some (the X11 backend asks the
// owner of the CLIPBOARD selection). Headless there is none.
#pragma once

#include <optional>
#include <string>

namespace win::clipboard {

class ForeignClipboard {
  public:
    virtual ~ForeignClipboard() = default;
    // Whether another program offers text.
    virtual bool OffersText() = 0;
    // The text another program offers, as the program's clipboard holds text: Windows-1252,
    // lines ended by CR LF, no zero byte; nothing when no other program offers any.
    virtual std::optional<std::string> Text() = 0;
};

}  // namespace win::clipboard
