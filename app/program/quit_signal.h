// SIGTERM and SIGINT end the monitor as a confirmed Exit does: the handler only raises a flag,
// and the status dialog's next tick reads it and ends the dialog, with no question asked.
#pragma once

namespace quorvel {

// Installs the handlers for SIGTERM and SIGINT; false when the system refused.
bool InstallQuitSignals();

// Whether one of the signals arrived.
bool QuitSignalled();

}  // namespace quorvel
