#include "harness/window_manager.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <chrono>

namespace e2e {

namespace {

bool Announced(const XClient& client) {
    const std::optional<Property> check = client.Read(client.Root(), "_NET_SUPPORTING_WM_CHECK");
    return check && check->type == XA_WINDOW && !check->longs.empty();
}

// The manager announces itself before it is ready, and drops what it was asked meanwhile: it is
// ready once it manages a window of ours (gives it WM_STATE), mapped again until it does.
bool Manages(XClient& client) {
    const Window trial = client.OpenOwnWindow(Geometry{0, 0, 10, 10}, "window manager trial");
    bool managed = false;
    for (int attempt = 0; attempt < 30 && !managed; ++attempt) {
        managed = WaitUntil([&] { return client.Read(trial, "WM_STATE").has_value(); },
                            Milliseconds(500));
        if (!managed) {
            XUnmapWindow(client.Xlib(), trial);
            XMapWindow(client.Xlib(), trial);
            XSync(client.Xlib(), False);
        }
    }
    XDestroyWindow(client.Xlib(), trial);
    XSync(client.Xlib(), False);
    return managed;
}

}  // namespace

WindowManager::WindowManager(XClient& client, const std::string& display,
                             const std::string& folder)
    : errorsFile(folder + "/openbox-errors.txt") {
    LaunchSettings settings;
    settings.environment = {"XDG_CONFIG_HOME=" + folder + "/config",
                            "XDG_CACHE_HOME=" + folder + "/cache",
                            "XDG_DATA_HOME=" + folder + "/data"};
    process = std::make_unique<ChildProcess>(
        "/usr/bin/openbox", std::vector<std::string>{"--sm-disable"}, display, errorsFile,
        settings);
    running = process->Started() && WaitUntil([&] { return Announced(client); }) &&
              Manages(client);
}

std::string WindowManager::Errors() const {
    return ReadText(errorsFile);
}

}  // namespace e2e
