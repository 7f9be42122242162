// Window contents reach the X server through the connection, not through shared memory. With a shared segment
// Qt must wait for the server to have read a painted area before painting it again, so every antenna step of the
// radar (the same few pixels painted ten times a second) became a round trip to the server and back. The
// program's updates are small, and its largest, a whole window, copies in a few milliseconds either way.

#include "platform/ui/display_start.h"

#include <cstdlib>

namespace tsr {

void prepareDisplayConnection() { setenv("QT_XCB_NO_MITSHM", "1", 0); }

} // namespace tsr
