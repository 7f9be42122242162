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

} // namespace

bool openWithAssociatedProgram(const QString& path, std::function<void()> noProgram)
{
    const auto none = [noProgram] {
        if (noProgram) noProgram();
        return false;
    };
    if (openHook()) return openHook()(path) || none();
    // xdg-open runs the program in its own process and ends with it; its own failures are 3 (no program for the
    // file's type) and 4 (the program could not be started). Qt's desktop services would not tell either.
    auto* p = new QProcess(qApp);
    QObject::connect(p, &QProcess::finished, p, [p, none](int code, QProcess::ExitStatus status) {
        if (status == QProcess::NormalExit && (code == 3 || code == 4)) none();
        p->deleteLater();
    });
    QObject::connect(p, &QProcess::errorOccurred, p, [p, path, none](QProcess::ProcessError e) {
        if (e != QProcess::FailedToStart) return;
        if (!QDesktopServices::openUrl(QUrl::fromLocalFile(path))) none();
        p->deleteLater();
    });
    p->setProcessChannelMode(QProcess::ForwardedChannels);  // the viewer's talk is not gathered in memory
    p->start(QStringLiteral("xdg-open"), {path});
    p->closeWriteChannel();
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
