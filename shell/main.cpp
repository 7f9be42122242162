// The program tessaron.
#include "platform/ui/browser_start.h"
#include "platform/ui/fonts.h"
#include "platform/ui/qt_text.h"
#include "shell/modes.h"
#include "shell/ui/single_instance.h"
#include "shell/ui/startup.h"

#include <QApplication>

int main(int argc, char** argv)
{
    tsr::prepareBrowserStart();
    tsr::prepareFontConfiguration();
    QApplication app(argc, argv);
    const bool token = tsr::takeSingleInstanceToken(QCoreApplication::applicationFilePath());
    std::optional<std::string> argument;
    if (argc > 1) argument = tsr::cp(QString::fromLocal8Bit(argv[1]));
    tsr::registerModes();
    return tsr::MAIN(argument, token);
}
