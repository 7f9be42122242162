// The signals that end or stop the program from outside, made into ordinary events.
#pragma once

#include <functional>

namespace tsr {

/// SIGXFSZ ignored for the whole program: a write past a file-size limit (a quota, a limited account) then
/// fails with its error, as on a full disk, and takes the caller's failure road instead of ending the program.
void ignoreFileSizeSignal();

/// SIGTERM (the desktop's logout), SIGHUP (a closed terminal) and SIGINT (Ctrl+C) no longer end the program
/// where it stands: each is taken to the event loop, where onEnd runs, as an event among the others. The
/// handler only writes a byte into a socket pair that the event loop watches.
void takeEndSignalsToEventLoop(std::function<void()> onEnd);

} // namespace tsr
