// The program tessaron.
#include "platform/ui/fonts.h"
#include "platform/ui/qt_text.h"
#include "shell/modes.h"
#include "shell/ui/single_instance.h"
#include "shell/ui/startup.h"

#include <QApplication>
#include <cstdlib>
#include <unistd.h>

int main(int argc, char** argv)
{
    // The embedded browser's sandbox cannot start as root; ordinary users keep it.
    if (geteuid() == 0) setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 0);
    // The embedded browser, loaded later, shares its GL contexts with the windows.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    tsr::prepareFontConfiguration();
    QApplication app(argc, argv);
    const bool token = tsr::takeSingleInstanceToken(QCoreApplication::applicationFilePath());
    std::optional<std::string> argument;
    if (argc > 1) argument = tsr::cp(QString::fromLocal8Bit(argv[1]));
    tsr::registerModes();
    return tsr::MAIN(argument, token);
}
