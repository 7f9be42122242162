// The error log "ErrorLog.htm": run-time errors that end the program, written as HTML beside the program file.
#pragma once

#include <QString>

namespace tsr {

/// Switches the log (and the detailed reports listing the chain of calls) on or off. While it is on, the log file
/// is kept open, so that a crash by signal can still be recorded.
void switchErrorLog(bool on, const QString& logPath);
bool errorLogOn();
/// Records an error that ends the program, when the log is on; the detailed report includes the chain of calls.
void recordFatalError(const QString& what);
/// Makes an uncaught error record itself (while the log is on), show the user its notice and end the program.
void installFatalErrorHandler();

} // namespace tsr
