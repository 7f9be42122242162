// The error log "ErrorLog.htm": run-time errors that end the program, written as HTML beside the program file.
#pragma once

#include <QString>

namespace tsr {

/// Switches the log (and the detailed reports listing the chain of calls) on or off.
void switchErrorLog(bool on, const QString& logPath);
bool errorLogOn();
/// Records an error that ends the program, when the log is on; the detailed report includes the chain of calls.
void recordFatalError(const QString& what);
/// Makes uncaught errors go through recordFatalError before the program ends.
void installFatalErrorHandler();

} // namespace tsr
