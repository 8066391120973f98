// The style constants a script may name (WS_, WS_EX_, DS_, SS_, BS_, ES_, LBS_, CBS_, SBS_),
// with the values the platform's own header gives them.
#pragma once

#include <optional>
#include <string>

#include "win/base.h"

namespace win::rc {

std::optional<DWORD> StyleConstant(const std::string& name);

}  // namespace win::rc
