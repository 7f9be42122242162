// Error log: an HTML file appended to for every run-time error that ends the program.
#include "shell/ui/error_log.h"

#include <QDateTime>
#include <QFile>
#include <QTextStream>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <execinfo.h>

namespace tsr {
namespace {

// Appends an HTML entry, with the message and the call chain, for an error that ends the program;
// the switch and the path sit in one function-local static. An uncaught exception reaches
// onTerminate, which passes its text to recordFatalError, prints it to stderr and aborts. While
// the switch is off, recordFatalError returns at once and stderr alone gets the message.
struct LogState {
    bool on = false;
    QString path;
};

LogState& state()
{
    static LogState s;
    return s;
}

QString callChain()
{
    void* frames[64];
    const int n = backtrace(frames, 64);
    char** names = backtrace_symbols(frames, n);
    QString out;
    for (int i = 0; names && i < n; ++i) out += QString::fromLocal8Bit(names[i]).toHtmlEscaped() + "<br>\n";
    // One free is enough: backtrace_symbols puts the array and its texts in a single block. When
    // it fails, names is null and the chain stays empty.
    std::free(names);
    return out;
}

[[noreturn]] void onTerminate()
{
    QString what = QStringLiteral("unknown error");
    if (const std::exception_ptr e = std::current_exception()) {
        try {
            std::rethrow_exception(e);
        } catch (const std::exception& ex) {
            what = QString::fromLocal8Bit(ex.what());
        } catch (...) {
        }
    }
    recordFatalError(what);
    std::fprintf(stderr, "tessaron: %s\n", what.toLocal8Bit().constData());
    std::abort();
}

} // namespace

void switchErrorLog(bool on, const QString& logPath)
{
    state().on = on;
    state().path = logPath;
}

bool errorLogOn() { return state().on; }

void recordFatalError(const QString& what)
{
    if (!state().on) return;
    QFile f(state().path);
    // Asked before open, because opening for append creates the file and the HTML head would then
    // never be written.
    const bool fresh = !f.exists();
    if (!f.open(QIODevice::Append | QIODevice::Text)) return;
    QTextStream out(&f);
    if (fresh) out << "<html><head><meta charset=\"utf-8\"><title>ErrorLog</title></head><body>\n";
    out << "<h3>" << QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy hh:mm:ss")) << "</h3>\n"
        << "<p>" << what.toHtmlEscaped() << "</p>\n<p><small>" << callChain() << "</small></p>\n";
}

void installFatalErrorHandler() { std::set_terminate(onTerminate); }

} // namespace tsr
