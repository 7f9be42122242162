// System services on Qt.
#include "platform/ui/shell_services.h"

#include <QApplication>
#include <QCursor>
#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QMessageBox>
#include <QScreen>
#include <QThread>
#include <QUrl>
#include <QWidget>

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

bool openWithAssociatedProgram(const QString& path)
{
    if (openHook()) return openHook()(path);
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void setOpenWithAssociatedProgramHook(std::function<bool(const QString&)> hook) { openHook() = std::move(hook); }

std::optional<QString> openFileDialog(const FileDialogRequest& request)
{
    if (dialogHook()) return dialogHook()(request);
    const QString chosen = QFileDialog::getOpenFileName(QApplication::activeWindow(), QString(), request.startFolder,
                                                        QStringLiteral("%1 (%2)").arg(request.filterName, request.pattern));
    if (chosen.isEmpty()) return std::nullopt;
    return chosen;
}

void setOpenFileDialogHook(std::function<std::optional<QString>(const FileDialogRequest&)> hook)
{
    dialogHook() = std::move(hook);
}

void warningBeep() { QApplication::beep(); }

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

bool captureWindowToBmp(QWidget* window, int left, int top, int width, int height, const QString& bmpPath)
{
    if (!window) return false;
    return window->grab(QRect(left, top, width, height)).toImage().save(bmpPath, "BMP");
}

bool bmpToPng(const QString& bmpPath, const QString& pngPath)
{
    QImage img(bmpPath, "BMP");
    return !img.isNull() && img.save(pngPath, "PNG");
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
