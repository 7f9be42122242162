// MAIN and RELEASEAPP.
#include "shell/ui/startup.h"

#include "common/palette.h"
#include "common/ui/aux_windows.h"
#include "common/ui/own_button_paint.h"
#include "common/ui/pictures.h"
#include "platform/file_system.h"
#include "platform/table_store.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/qt_text.h"
#include "platform/ui/qt_translation.h"
#include "platform/ui/shell_services.h"
#include "shell/settings.h"
#include "shell/ui/error_log.h"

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
    installFatalErrorHandler();
    if (!startUp(argument, tokenTaken)) return 0;
    quitAfterFirstPaintWhenBenchmarked();
    return QApplication::exec();
}

void RELEASEAPP()
{
    Form* spl = Form::find("WinSpl");
    if (spl) spl->setFixedSize(1, 2);
    emptyScratchFolder(settings().PATHTMP);
    // Releasing the main window releases every window of the program.
    for (Form* w : Form::liveWindows())
        if (w != spl) w->release();
    if (spl) spl->release();
    closeAll();
    QCoreApplication::exit(0);
}

} // namespace tsr
