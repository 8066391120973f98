// The editor's text and a file's bytes: the edit field ends every line with CR LF; a file whose
// lines end with a bare LF gets them back when it is saved, so that a file is never left with
// both kinds.
#pragma once

#include <string>
#include <string_view>

namespace notepad {

// A bare LF gets its CR; CR LF stays as it is.
std::string ToEditLines(std::string_view bytes);
// Every CR LF becomes a bare LF.
std::string ToUnixLines(std::string_view lines);
// The file has lines and ends all of them with a bare LF.
bool HasUnixLines(std::string_view bytes);
// Some line ends with a bare LF, which the edit field needs as CR LF.
bool HasBareLineFeed(std::string_view bytes);

}  // namespace notepad
