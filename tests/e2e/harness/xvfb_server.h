// An X server of the test's own: Xvfb on a display number it picks itself (so tests run side
// by side), with no backing store, so that an uncovered window shows only what its program
// draws again.
#pragma once

#include <sys/types.h>

#include <string>

namespace e2e {

class XvfbServer {
  public:
    // depth: bits a pixel (24, or 16 for a screen of 5, 6 and 5 bits of red, green and blue).
    XvfbServer(int width = 1024, int height = 768, int depth = 24);
    ~XvfbServer();

    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    // Whether it started and accepts clients.
    bool Running() const { return !display.empty(); }
    // ":N".
    const std::string& DisplayName() const { return display; }
    // Ends the server at once, as a crash would.
    void Kill();

  private:
    pid_t pid = -1;
    std::string display;
};

}  // namespace e2e
