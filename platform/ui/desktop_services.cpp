// System services on Qt.
#include "platform/ui/desktop_services.h"

#include "platform/file_system.h"

#include <QApplication>
#include <QBuffer>
#include <QCursor>
#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QMessageBox>
#include <QProcess>
#include <QScreen>
#include <QSettings>
#include <QThread>
#include <QUrl>
#include <QWidget>
#include <cerrno>

namespace tsr {
namespace {

std::function<std::optional<QString>(const FileDialogRequest&)>& dialogHook()
{
    static std::function<std::optional<QString>(const FileDialogRequest&)> hook;
    return hook;
}

std::function<bool(const QString&)>& openHook()
{
    static std::function<bool(const QString&)> hook;
    return hook;
}

// How a desktop tool run beside the program ended: not started at all, ended by a signal (no code), or its code.
struct ToolEnd {
    bool started = true;
    std::optional<int> code;
    QByteArray output;  ///< its standard output, when asked for
};

// Runs a desktop tool with its talk kept off the program's terminal; done is told how it ended.
void runQuietly(const QString& program, const QStringList& arguments, std::function<void(const ToolEnd&)> done,
                bool keepOutput = false)
{
    auto* p = new QProcess(qApp);
    if (!keepOutput) p->setStandardOutputFile(QProcess::nullDevice());
    p->setStandardErrorFile(QProcess::nullDevice());
    QObject::connect(p, &QProcess::finished, p, [p, done, keepOutput](int code, QProcess::ExitStatus status) {
        p->deleteLater();
        done({true, status == QProcess::NormalExit ? std::optional<int>(code) : std::nullopt,
              keepOutput ? p->readAllStandardOutput() : QByteArray()});
    });
    QObject::connect(p, &QProcess::errorOccurred, p, [p, done](QProcess::ProcessError e) {
        if (e != QProcess::FailedToStart) return;
        p->deleteLater();
        done({false, std::nullopt, {}});
    });
    p->start(program, arguments);
    p->closeWriteChannel();
}

// Whether the desktop names a program for the file's type; then is told.
void askWhetherTypeHasProgram(const QString& path, std::function<void(bool)> then)
{
    const QString query = QStringLiteral("query");
    runQuietly(QStringLiteral("xdg-mime"), {query, QStringLiteral("filetype"), path}, [then, query](const ToolEnd& type) {
        const QString mime = QString::fromUtf8(type.output).trimmed();
        if (type.code != 0 || mime.isEmpty()) return then(false);
        runQuietly(QStringLiteral("xdg-mime"), {query, QStringLiteral("default"), mime}, [then](const ToolEnd& program) {
            then(program.code == 0 && !program.output.trimmed().isEmpty());
        }, true);
    }, true);
}

} // namespace

bool openWithAssociatedProgram(const QString& path, std::function<void()> noProgram)
{
    const auto none = [noProgram] {
        if (noProgram) noProgram();
        return false;
    };
    if (openHook()) return openHook()(path) || none();
    // xdg-open runs the program in its own process and ends with it; what the viewer prints is its own and goes
    // nowhere. xdg-open ends with 3 when nothing opens the file's type, and with 4 when "the action failed": under
    // a desktop's own opener that too means no program, but with the plain opener it is the viewer that ended
    // badly (killed, or closed with an error), which tells the user nothing; the desktop's associations decide.
    // Ended by a signal itself, xdg-open says nothing either.
    runQuietly(QStringLiteral("xdg-open"), {path}, [path, none](const ToolEnd& end) {
        if (!end.started) {
            if (!QDesktopServices::openUrl(QUrl::fromLocalFile(path))) none();
        } else if (end.code == 3) {
            none();
        } else if (end.code == 4) {
            askWhetherTypeHasProgram(path, [none](bool has) {
                if (!has) none();
            });
        }
    });
    return true;
}

void setOpenWithAssociatedProgramHook(std::function<bool(const QString&)> hook) { openHook() = std::move(hook); }

// Qt's file dialog writes its history into the user's Qt settings file ("QtProject.conf") whenever it
// closes, and it cannot be told not to. The program keeps no configuration, so the user-wide Qt settings
// are pointed at the null device: nothing can be written there, nor read.
namespace {
void keepNoDialogSettings()
{
    for (QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, QStringLiteral("/dev/null"));
}
} // namespace

std::optional<QString> openFileDialog(const FileDialogRequest& request)
{
    if (dialogHook()) return dialogHook()(request);
    keepNoDialogSettings();
    const QString chosen = QFileDialog::getOpenFileName(QApplication::activeWindow(), QString(), request.startFolder,
                                                        QStringLiteral("%1 (%2)").arg(request.filterName, request.pattern));
    if (chosen.isEmpty()) return std::nullopt;
    return chosen;
}

void setOpenFileDialogHook(std::function<std::optional<QString>(const FileDialogRequest&)> hook)
{
    dialogHook() = std::move(hook);
}

namespace {
long long gBeeps = 0;
}

void warningBeep()
{
    ++gBeeps;
    QApplication::beep();
}

long long warningBeepCount() { return gBeeps; }

QPoint cursorPosition() { return QCursor::pos(); }

QSize screenSize()
{
    const QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->geometry().size() : QSize(1280, 1024);
}

int taskbarHeight()
{
    const QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->geometry().height() - s->availableGeometry().height() : 0;
}

void waitMs(int ms, bool serveEvents)
{
    if (!serveEvents) {
        QThread::msleep(static_cast<unsigned long>(ms));
        return;
    }
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1);
    }
}

namespace {

// The picture encoded in memory and written through the file-system layer, so the name and links are its concern.
// errno 0 when the picture itself could not be had; the write's errno otherwise.
bool savePicture(const QImage& img, const char* format, const std::string& path)
{
    errno = 0;
    if (img.isNull()) return false;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly) || !img.save(&buffer, format)) {
        errno = 0;
        return false;
    }
    return writeWholeFile(path, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

} // namespace

bool captureWindowToBmp(QWidget* window, int left, int top, int width, int height, const std::string& bmpPath)
{
    if (!window) return false;
    return savePicture(window->grab(QRect(left, top, width, height)).toImage(), "BMP", bmpPath);
}

bool bmpToPng(const std::string& bmpPath, const std::string& pngPath)
{
    const std::optional<std::string> bytes = readWholeFile(bmpPath);
    if (!bytes) return false;  // errno of the read
    QImage img;
    img.loadFromData(reinterpret_cast<const uchar*>(bytes->data()), static_cast<int>(bytes->size()), "BMP");
    return savePicture(img, "PNG", pngPath);
}

void systemStopBox(const QString& title, const QString& text)
{
    QMessageBox box(QMessageBox::Critical, title, text, QMessageBox::Ok);
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    box.exec();
}

void systemInfoBox(const QString& title, const QString& text)
{
    QMessageBox box(QMessageBox::Information, title, text, QMessageBox::Ok);
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    box.exec();
}

} // namespace tsr
