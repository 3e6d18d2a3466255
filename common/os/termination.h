// termination.h -- a polite end on SIGINT, SIGTERM and SIGHUP: the program is asked to close the
// way its window would be closed, so the settings and the log are still written.
#pragma once

#include <functional>

namespace os {

// Installs the handlers once per process; `request` runs on a watcher thread for each signal and
// must only hand the request to the main thread. A second signal while the first is pending ends
// the process at once.
bool WatchTerminationSignals(std::function<void()> request);

}  // namespace os
