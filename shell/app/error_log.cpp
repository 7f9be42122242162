// Error log: an HTML file appended to for every run-time error that ends the program.
//
// Two roads lead here. An uncaught C++ error reaches the terminate handler with the program still intact: it is
// recorded with a demangled chain of calls, the user sees a notice, then the program ends. A crash by signal
// (SIGSEGV, SIGABRT, ...) leaves nothing safe to use but a few system calls: the handler writes into the file that
// was opened when the log was switched on, with backtrace_symbols_fd (the program exports its symbols, so the
// chain has function names), and lets the signal end the process.
#include "shell/app/error_log.h"

#include "platform/file_system.h"
#include "platform/ui/qt_paths.h"

#include <QApplication>
#include <QDateTime>
#include <QMessageBox>
#include <QThread>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <cxxabi.h>
#include <exception>
#include <execinfo.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tsr {
namespace {

struct LogState {
    bool on = false;
    QString path;
};

LogState& state()
{
    static LogState s;
    return s;
}

// Read by the signal handler: plain values only.
volatile int logFd = -1;
volatile std::sig_atomic_t recorded = 0;  // the terminate road has recorded the error already
constexpr int kFatalSignals[] = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};
alignas(16) char altStack[64 * 1024];     // a handler that runs after a stack overflow needs a stack of its own

// "module(mangled+0x1f) [0x...]" with the mangled name made readable.
QString demangledFrame(const char* frame)
{
    const char* open = std::strchr(frame, '(');
    const char* plus = open ? std::strchr(open, '+') : nullptr;
    if (!open || !plus || plus == open + 1) return QString::fromLocal8Bit(frame);
    const std::string mangled(open + 1, plus);
    int status = 0;
    char* name = abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status);
    QString out = QString::fromLocal8Bit(frame, open + 1 - frame) + (status == 0 && name ? QString::fromLocal8Bit(name)
                                                                                          : QString::fromStdString(mangled))
                  + QString::fromLocal8Bit(plus);
    std::free(name);
    return out;
}

QString callChain()
{
    void* frames[64];
    const int n = backtrace(frames, 64);
    char** names = backtrace_symbols(frames, n);
    QString out;
    for (int i = 0; names && i < n; ++i) out += demangledFrame(names[i]) + "\n";
    std::free(names);
    return out;
}

void put(int fd, const char* text) { (void)!write(fd, text, std::strlen(text)); }

// "dd.mm.yyyy hh:mm:ss UTC" of now, without the C library's time formatting (not safe in a signal handler).
void putTimeUtc(int fd)
{
    const long long t = time(nullptr);
    long long days = t / 86400, secs = t % 86400;
    // Days since 1970-01-01 to a civil date (Gregorian calendar).
    days += 719468;
    const long long era = days / 146097, doe = days - era * 146097;
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100), mp = (5 * doy + 2) / 153;
    const int day = int(doy - (153 * mp + 2) / 5 + 1), month = int(mp < 10 ? mp + 3 : mp - 9);
    const int year = int(yoe + era * 400 + (month <= 2));
    char b[] = "dd.mm.yyyy hh:mm:ss UTC";
    const auto two = [&](int at, int v) {
        b[at] = char('0' + v / 10 % 10);
        b[at + 1] = char('0' + v % 10);
    };
    two(0, day);
    two(3, month);
    two(6, year / 100);
    two(8, year % 100);
    two(11, int(secs / 3600));
    two(14, int(secs / 60 % 60));
    two(17, int(secs % 60));
    put(fd, b);
}

const char* signalName(int sig)
{
    switch (sig) {
    case SIGSEGV: return "SIGSEGV (invalid memory access)";
    case SIGABRT: return "SIGABRT (abnormal end)";
    case SIGBUS: return "SIGBUS (bus error)";
    case SIGFPE: return "SIGFPE (arithmetic error)";
    case SIGILL: return "SIGILL (illegal instruction)";
    default: return "signal";
    }
}

// Only async-signal-safe calls from here on.
void onFatalSignal(int sig)
{
    const int fd = logFd;
    if (fd >= 0 && !recorded) {
        struct stat st {};
        if (fstat(fd, &st) == 0 && st.st_size == 0)
            put(fd, "<html><head><meta charset=\"utf-8\"><title>ErrorLog</title></head><body>\n");
        put(fd, "<h3>");
        putTimeUtc(fd);
        put(fd, "</h3>\n<p>Crash: ");
        put(fd, signalName(sig));
        put(fd, "</p>\n<pre>\n");
        void* frames[64];
        const int n = backtrace(frames, 64);
        backtrace_symbols_fd(frames, n, fd);
        put(fd, "</pre>\n");
    }
    put(2, "tessaron: ended by ");
    put(2, signalName(sig));
    put(2, "\n");
    // The handler was reset on entry: the same signal now ends the process as it would have.
    raise(sig);
}

void installSignalHandlers()
{
    static bool done = false;
    if (done) return;
    done = true;
    void* warm[1];
    backtrace(warm, 1);  // loads what backtrace needs now, not inside a signal handler
    stack_t ss{};
    ss.ss_sp = altStack;
    ss.ss_size = sizeof altStack;
    sigaltstack(&ss, nullptr);
    struct sigaction sa {};
    sa.sa_handler = onFatalSignal;
    sa.sa_flags = SA_RESETHAND | SA_ONSTACK | SA_NODEFER;
    sigemptyset(&sa.sa_mask);
    for (int sig : kFatalSignals) sigaction(sig, &sa, nullptr);
}

void showNotice(const QString& what, const QString& details)
{
    const QString text = QStringLiteral("Программа завершается из-за ошибки:\n") + what
                         + (state().on ? QStringLiteral("\n\nОшибка записана в журнал \"ErrorLog.htm\".") : QString());
    // A box needs the GUI thread and a running application; elsewhere standard error is all there is.
    if (!qApp || QThread::currentThread() != qApp->thread()) return;
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Tessaron"), text, QMessageBox::Ok);
    if (!details.isEmpty()) box.setDetailedText(details);
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    box.exec();
}

[[noreturn]] void onTerminate()
{
    QString what = QStringLiteral("неизвестная ошибка");
    if (const std::exception_ptr e = std::current_exception()) {
        try {
            std::rethrow_exception(e);
        } catch (const std::exception& ex) {
            what = QString::fromUtf8(ex.what());
        } catch (...) {
        }
    }
    std::fprintf(stderr, "tessaron: %s\n", what.toLocal8Bit().constData());
    recordFatalError(what);
    recorded = 1;
    // The detailed report, with the chain of calls, only while the log is on.
    showNotice(what, state().on ? callChain() : QString());
    std::abort();
}

} // namespace

void switchErrorLog(bool on, const QString& logPath)
{
    if (logFd >= 0) {
        ::close(logFd);
        logFd = -1;
    }
    state().on = on;
    state().path = logPath;
    if (!on) return;
    // Through the one opener: a link in the log's place is replaced, a pipe or device there refused.
    logFd = openDescriptor(pathFromQt(logPath), O_WRONLY | O_APPEND | O_CREAT, 0644);
    installSignalHandlers();
}

bool errorLogOn() { return state().on; }

void recordFatalError(const QString& what)
{
    const int fd = logFd;
    if (!state().on || fd < 0) return;
    struct stat st {};
    QString text;
    if (::fstat(fd, &st) == 0 && st.st_size == 0)
        text += "<html><head><meta charset=\"utf-8\"><title>ErrorLog</title></head><body>\n";
    text += "<h3>" + QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy hh:mm:ss")) + "</h3>\n<p>" +
            what.toHtmlEscaped() + "</p>\n<p><small>" + callChain().toHtmlEscaped().replace("\n", "<br>\n") +
            "</small></p>\n";
    put(fd, text.toUtf8().constData());
}

void installFatalErrorHandler() { std::set_terminate(onTerminate); }

} // namespace tsr
