// The embedded browser's start-up settings.
//
// Qt::AA_ShareOpenGLContexts is deliberately not set: with it, Qt makes a global OpenGL context while the
// QApplication is made, which on a machine without a GPU loads Mesa's software renderer and LLVM before the start
// window shows (tens of milliseconds and some 60 MiB resident for a program that may never show a page). The web
// engine is a module loaded with the first page, which makes the shared context then (browser_engine_webengine.cpp).
#include "platform/ui/browser_start.h"

#include <QDir>
#include <QLoggingCategory>
#include <QtGlobal>
#include <cstdlib>
#include <unistd.h>

namespace tsr {
namespace {

// Qt WebEngine's words on a late start and on a start without sandbox. They are written in Qt's default category,
// which carries every other warning as well, so they are told apart by their text.
constexpr const char* kKnownStartMessages[] = {
    "Qt WebEngine seems to be initialized from a plugin.",
    "QtWebEngineQuick::initialize() called with QCoreApplication object already created",
    "Attribute Qt::AA_ShareOpenGLContexts must be set before QCoreApplication is created.",
    "Sandboxing disabled by user.",
};

QtMessageHandler previousHandler = nullptr;

void holdKnownStartMessages(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (isKnownEngineStartMessage(message)) return;
    if (previousHandler) previousHandler(type, context, message);
}

// A graphics card the engine could draw with: a render node of the kernel's graphics layer.
bool machineHasGpu()
{
    QDir dri(QStringLiteral("/dev/dri"));
    return !dri.entryList({QStringLiteral("renderD*")}, QDir::System).isEmpty();
}

} // namespace

void prepareBrowserStart()
{
    // The web engine's sandbox cannot start as root; ordinary users keep it.
    if (geteuid() == 0) setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 0);
    // Without a graphics card (a virtual X server on a machine without one, software OpenGL only) the engine's
    // renderers still ask its GPU thread for command buffers and report each refusal on the terminal; told there is
    // no GPU, they draw in software and ask for none. Switches the user gives the engine are kept as they are.
    if (!machineHasGpu()) setenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu", 0);
    // The engine's account of its graphics and start switches, at every start; its warnings still show. What the
    // user sets in QT_LOGGING_RULES comes after these rules and wins.
    QLoggingCategory::setFilterRules(QStringLiteral("qt.webenginecontext.info=false"));
}

bool isKnownEngineStartMessage(const QString& message)
{
    for (const char* known : kKnownStartMessages)
        if (message.startsWith(QLatin1String(known))) return true;
    return false;
}

EngineStartMessagesHeld::EngineStartMessagesHeld() { previousHandler = qInstallMessageHandler(holdKnownStartMessages); }

EngineStartMessagesHeld::~EngineStartMessagesHeld() { qInstallMessageHandler(previousHandler); }

} // namespace tsr
