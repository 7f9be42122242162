// Window contents reach the X server through the connection, not through shared memory. With a shared segment
// Qt must wait for the server to have read a painted area before painting it again, so every antenna step of the
// radar (the same few pixels painted ten times a second) became a round trip to the server and back. The
// program's updates are mostly small; its first frame, a whole window, shows as soon either way (the start-up
// benchmark).

#include "platform/ui/display_start.h"

#include <cstdlib>

namespace tsr {

void prepareDisplayConnection() { setenv("QT_XCB_NO_MITSHM", "1", 0); }

} // namespace tsr
