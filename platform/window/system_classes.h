// The window classes the platform brings along (the standard controls): registered, as global
// classes, the first time any class is looked up, so a program never registers them itself.
#pragma once

namespace win::window {

void EnsureSystemClasses();

}  // namespace win::window
