// The program with deliberate faults, for the error log's tests; built only with the tests, never shipped.
// TESSARON_TEST_FAULT=throw|segv|abort makes the fault once an event loop runs (that of the start argument's
// notice, or the start window's).
#include "shell/app/program.h"

#include <QTimer>
#include <cstdlib>
#include <stdexcept>

namespace {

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

int main(int argc, char** argv) { return tsr::runProgram(argc, argv, scheduleTestFault); }
