// A UDP port for a program under test to listen on.
#pragma once

namespace e2e {

// A UDP port that nothing on this machine listens on just now.
int FreeUdpPort();

}  // namespace e2e
