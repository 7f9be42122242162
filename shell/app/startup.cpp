// MAIN and RELEASEAPP.
#include "shell/app/startup.h"

#include "common/palette.h"
#include "common/ui/aux_windows.h"
#include "common/ui/own_button_paint.h"
#include "common/ui/pictures.h"
#include "platform/file_system.h"
#include "platform/table_store.h"
#include "platform/ui/controls.h"
#include "platform/ui/end_signals.h"
#include "platform/ui/form.h"
#include "platform/ui/qt_text.h"
#include "platform/ui/desktop_services.h"
#include "platform/ui/qt_translation.h"
#include "shell/base/settings.h"
#include "shell/app/error_log.h"
#include "shell/app/single_instance.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <cstdlib>

namespace tsr {

ModeEntries& modeEntries()
{
    static ModeEntries entries;
    return entries;
}

namespace {

bool gEnding = false;  // shut-down has begun: nothing starts again

// What a save cut short (a program killed while writing) left in the program's folders: the temporaries of
// whole-file writes, and the pictures the report and the screenshot make on their way.
void removeLeftovers(const Settings& s)
{
    for (const std::string* folder : {&s.PATHSTD, &s.PATHREP, &s.PATHEXERC, &s.PATHSCR}) removeLeftTemporaries(*folder);
    for (const std::string& picture : {s.PATHREP + "rdr.bmp", s.PATHREP + "rdr.png", s.PATHSCR + "rdr.bmp"})
        if (fileKind(picture) == FileKind::File || fileKind(picture) == FileKind::Link) removeFile(picture);
}

} // namespace

bool startUp(const std::optional<std::string>& argument, bool tokenTaken)
{
    // Text is kept in Windows-1251 throughout; the conversions at the Qt boundary do the rest.
    setHideDeleted(true);
    installProgramLook();
    loadQtTranslation();  // Qt's own dialogs and menus in Russian, like the program's texts
    switchErrorLog(false, QString());
    if (!tokenTaken) {
        systemStopBox(QStringLiteral("Stop"), QStringLiteral("Program Already Running"));
        return false;
    }
    Settings s = makeSettings(currentFolder(), systemTempPath());
    createFolders(s);
    s.PATHTMP = chooseScratchFolder(systemTempPath());
    createSettings(s);
    removeLeftovers(s);
    // From here on an end by signal is an orderly shut-down.
    takeEndSignalsToEventLoop(RELEASEAPP);
    createPalette();
    createButtonStyles();
    installButtonPainter();
    installLockRefusalBox();
    registerProgramPictures();
    if (argument && errorLogRequested(*argument)) {
        switchErrorLog(true, QCoreApplication::applicationDirPath() + "/ErrorLog.htm");
        systemInfoBox(QStringLiteral("Внимание"), QStringLiteral("Ведется запись журнала ошибок \"ErrorLog.htm\""));
    }
    defineStartWindow();
    return true;
}

namespace {

// The start-up benchmark's end: once the start window's first picture is painted, the program quits. Installed after
// start-up, so nothing that start-up waits on (a message box, a nested event loop) can end the program early.
class QuitAfterFirstPaint final : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        // Queued: the painted picture is handed to the window system before the program ends.
        if (e->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
        return false;
    }
};

void quitAfterFirstPaintWhenBenchmarked()
{
    if (!std::getenv("TESSARON_QUIT_WHEN_SHOWN")) return;
    if (Form* spl = Form::find("WinSpl")) spl->installEventFilter(new QuitAfterFirstPaint(spl));
}

} // namespace

int MAIN(const std::optional<std::string>& argument, bool tokenTaken)
{
    // A write past a file-size limit fails like one on a full disk, and is told as such.
    ignoreFileSizeSignal();
    installFatalErrorHandler();
    if (!startUp(argument, tokenTaken)) return 0;
    quitAfterFirstPaintWhenBenchmarked();
    const int code = gEnding ? 0 : QApplication::exec();
    releaseSingleInstanceToken();
    return code;
}

void RELEASEAPP()
{
    if (gEnding) return;
    gEnding = true;
    Form* spl = Form::find("WinSpl");
    if (spl) spl->setFixedSize(1, 2);
    emptyScratchFolder(settings().PATHTMP);
    // Releasing the main window releases every window of the program; a radar run ends as at Stand-By.
    for (Form* w : Form::liveWindows())
        if (w != spl) w->release();
    if (spl) spl->release();
    closeAll();
    removeOwnScratchFolder(settings().PATHTMP);
    QCoreApplication::exit(0);
}

} // namespace tsr
