// System services: files, dialogs, folders, sound, cursor, screen, waits, window capture.
#pragma once

#include <QImage>
#include <QPoint>
#include <QSize>
#include <QString>
#include <functional>
#include <optional>
#include <string>

class QWidget;

namespace tsr {

/// Opens a file with the desktop's associated program (xdg-open, else Qt's desktop services). When no program
/// can open it, noProgram is called, at once or once the desktop has said so. False when nothing could be asked.
bool openWithAssociatedProgram(const QString& path, std::function<void()> noProgram = {});
/// Tests see the path in place of the desktop opening it; a false answer counts as no program (an empty
/// function restores the desktop).
void setOpenWithAssociatedProgramHook(std::function<bool(const QString&)> hook);

struct FileDialogRequest {
    QString filterName;  ///< e.g. "Файл комплекта (pcg)"
    QString pattern;     ///< e.g. "*.pcg"
    QString startFolder;
};
/// The system's open-file dialog; the chosen full path, or none when cancelled.
std::optional<QString> openFileDialog(const FileDialogRequest& request);
/// Tests put their own chooser in place of the dialog (an empty function restores it).
void setOpenFileDialogHook(std::function<std::optional<QString>(const FileDialogRequest&)> hook);

void warningBeep();
/// How many warning beeps the program has given so far (tests count them).
long long warningBeepCount();
QPoint cursorPosition();
QSize screenSize();
int taskbarHeight();
/// Waits; with serveEvents the window events keep running meanwhile.
void waitMs(int ms, bool serveEvents);

/// Saves an area of a window (window pixels) as a BMP file (a Windows-1251 path), replaced in one step (a link in
/// its place is replaced). False with errno: 0 when the picture could not be had, else the write's error.
bool captureWindowToBmp(QWidget* window, int left, int top, int width, int height, const std::string& bmpPath);
/// Converts a BMP file to a PNG file (Windows-1251 paths; the PNG replaced in one step, a link in its place
/// replaced). False with errno as captureWindowToBmp.
bool bmpToPng(const std::string& bmpPath, const std::string& pngPath);

/// The system's own message boxes, above all windows.
void systemStopBox(const QString& title, const QString& text);
void systemInfoBox(const QString& title, const QString& text);

} // namespace tsr
