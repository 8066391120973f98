// SIGTERM and SIGINT end the monitor as a confirmed Exit does: the handler only raises a flag,
// and the status dialog's next tick reads it and ends the dialog, with no question asked; before
// that tick, a watch of its own.
#pragma once

namespace quorvel {

// Installs the handlers for SIGTERM and SIGINT; false when the system refused.
bool InstallQuitSignals();

// Whether one of the signals arrived.
bool QuitSignalled();

// Until the status panel's tick runs, nothing reads the flag: a box shown at start-up (the port
// notice, a socket failure) would hold a signal until the user closed it. The watch ends
// whatever modal loop runs by the quit message, which every loop hands on outward, so the
// program ends as it does after Exit. The panel's first tick ends the watch and reads the flag
// from then on.
void StartQuitWatch();
void EndQuitWatch();

}  // namespace quorvel
