// quorvel-screenshot: saves what a top-level window of the X server in $DISPLAY shows as a PNG
// file, waiting for the window to appear first. scripts/run.sh uses it to show the live panel of
// a monitor that runs on a server of its own, where nobody can look at the screen.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "harness/x_client.h"

namespace {

constexpr char kUsage[] =
    "usage: quorvel-screenshot WINDOW-NAME OUTPUT.png [SECONDS]\n"
    "Saves the top-level window named WINDOW-NAME on the X server of $DISPLAY as a PNG file,\n"
    "waiting up to SECONDS (default 10) for it to be shown.\n";

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3 || argc > 4) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    const std::string name = argv[1];
    const std::string output = argv[2];
    const long seconds = argc == 4 ? std::strtol(argv[3], nullptr, 10) : 10;
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || *display == '\0') {
        std::fputs("quorvel-screenshot: no X display: DISPLAY is not set\n", stderr);
        return 1;
    }
    const e2e::XClient client(display);
    if (!client.Connected()) {
        std::fprintf(stderr, "quorvel-screenshot: cannot open the X display %s\n", display);
        return 1;
    }
    const Window window =
        client.WaitForWindow(name, std::chrono::seconds(seconds > 0 ? seconds : 1));
    if (window == None) {
        std::fprintf(stderr, "quorvel-screenshot: no window named \"%s\" was shown\n",
                     name.c_str());
        return 1;
    }
    const std::optional<e2e::Screenshot> shot = client.Capture(window);
    if (!shot || !shot->SavePng(output)) {
        std::fprintf(stderr, "quorvel-screenshot: cannot save the window to %s\n", output.c_str());
        return 1;
    }
    return 0;
}
