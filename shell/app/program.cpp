// The program's entry: what must be set before Qt starts, then start-up and the start window's event loop.
#include "shell/app/program.h"

#include "platform/ui/browser_start.h"
#include "platform/ui/display_start.h"
#include "platform/ui/end_signals.h"
#include "platform/ui/fonts.h"
#include "platform/ui/qt_text.h"
#include "shell/app/mode_registry.h"
#include "shell/app/single_instance.h"
#include "shell/app/startup.h"

#include <QApplication>

namespace tsr {

int runProgram(int argc, char** argv, const std::function<void()>& beforeMain)
{
    // Before anything writes a file: a write past a file-size limit fails instead of ending the program.
    ignoreFileSizeSignal();
    prepareBrowserStart();
    prepareDisplayConnection();
    prepareFontConfiguration();
    QApplication app(argc, argv);
    const bool token = takeSingleInstanceToken(QCoreApplication::applicationFilePath());
    std::optional<std::string> argument;
    if (argc > 1) argument = cp(QString::fromLocal8Bit(argv[1]));
    registerModes();
    if (beforeMain) beforeMain();
    return MAIN(argument, token);
}

} // namespace tsr
