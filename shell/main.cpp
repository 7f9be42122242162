// The program tessaron.
#include "platform/ui/browser_start.h"
#include "platform/ui/display_start.h"
#include "platform/ui/end_signals.h"
#include "platform/ui/fonts.h"
#include "platform/ui/qt_text.h"
#include "shell/modes.h"
#include "shell/ui/single_instance.h"
#include "shell/ui/startup.h"

#include <QApplication>

#ifdef TSR_TEST_FAULTS
#include <QTimer>
#include <cstdlib>
#include <stdexcept>

namespace {

// Test builds only: TESSARON_TEST_FAULT=throw|segv|abort makes a deliberate fault once an event loop runs (that of
// the start argument's notice, or the start window's), for the error log's tests.
void scheduleTestFault()
{
    const QByteArray fault = qgetenv("TESSARON_TEST_FAULT");
    if (fault.isEmpty()) return;
    QTimer::singleShot(0, [fault] {
        if (fault == "throw") throw std::runtime_error("deliberate test fault");
        if (fault == "segv") *static_cast<volatile int*>(nullptr) = 1;
        if (fault == "abort") std::abort();
    });
}

} // namespace
#endif

int main(int argc, char** argv)
{
    // Before anything writes a file: a write past a file-size limit fails instead of ending the program.
    tsr::ignoreFileSizeSignal();
    tsr::prepareBrowserStart();
    tsr::prepareDisplayConnection();
    tsr::prepareFontConfiguration();
    QApplication app(argc, argv);
    const bool token = tsr::takeSingleInstanceToken(QCoreApplication::applicationFilePath());
    std::optional<std::string> argument;
    if (argc > 1) argument = tsr::cp(QString::fromLocal8Bit(argv[1]));
    tsr::registerModes();
#ifdef TSR_TEST_FAULTS
    scheduleTestFault();
#endif
    return tsr::MAIN(argument, token);
}
