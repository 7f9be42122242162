// The embedded browser's start-up settings.
//
// Qt::AA_ShareOpenGLContexts is deliberately not set: with it, Qt makes a global OpenGL context while the
// QApplication is made, which on a machine without a GPU loads Mesa's software renderer and LLVM before the start
// window shows (tens of milliseconds and some 60 MiB resident for a program that may never show a page). The web
// engine is a module loaded with the first page, which makes the shared context then (browser_engine_webengine.cpp).
#include "platform/ui/browser_start.h"

#include <cstdlib>
#include <unistd.h>

namespace tsr {

void prepareBrowserStart()
{
    // The web engine's sandbox cannot start as root; ordinary users keep it.
    if (geteuid() == 0) setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 0);
}

} // namespace tsr
