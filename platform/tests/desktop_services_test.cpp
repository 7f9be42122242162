// Opening a file with the desktop's program: what the program is told, and that the viewer's talk stays off the
// program's terminal. The desktop's xdg-open and xdg-mime are stood in for by small scripts on the PATH. And the
// web engine's known start messages, held back while it starts.
#include "platform/ui/browser_start.h"
#include "platform/ui/desktop_services.h"

#include "platform/testing/test_files.h"
#include "platform/testing/wait_until.h"

#include <QCoreApplication>
#include <QProcess>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

#include <gtest/gtest.h>

namespace tsr {
namespace {

namespace fs = std::filesystem;
using testing_files::TempFolder;
using testing_files::readAll;
using testing_files::writeAll;

void script(const fs::path& path, const std::string& body)
{
    writeAll(path, "#!/bin/sh\n" + body + "\n");
    fs::permissions(path, fs::perms::owner_all);
}

// Everything this process writes on its standard error while it lives (what children inherit too).
class StderrCapture {
public:
    explicit StderrCapture(const fs::path& file) : file_(file)
    {
        saved_ = ::dup(2);
        const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(fd, 2);
        ::close(fd);
    }
    ~StderrCapture() { restore(); }
    std::string text()
    {
        restore();
        return readAll(file_);
    }

private:
    void restore()
    {
        if (saved_ < 0) return;
        ::dup2(saved_, 2);
        ::close(saved_);
        saved_ = -1;
    }
    fs::path file_;
    int saved_ = -1;
};

bool helpersRunning() { return !qApp->findChildren<QProcess*>().isEmpty(); }

TEST(OpenWithAssociatedProgram, OnlyNoProgramIsToldAndTheViewersTalkGoesNowhere)
{
    struct Case {
        const char* what;
        const char* xdgOpen;    // the stand-in opener's script; empty: no opener on the PATH at all
        const char* xdgMime;    // what "xdg-mime query default" prints
        bool told;
    };
    const Case cases[] = {
        {"viewer closed", "echo viewer talks; echo viewer complains >&2; exit 0", "xchm.desktop", false},
        {"nothing opens the type", "echo 'no method available' >&2; exit 3", "", true},
        {"viewer ended by a signal", "echo 'Gtk-CRITICAL' >&2; exit 4", "xchm.desktop", false},
        {"the desktop's opener found no program", "exit 4", "", true},
        {"the opener itself ended by a signal", "kill -TERM $$", "xchm.desktop", false},
        {"no opener on the machine", "", "", true},
    };
    TempFolder dir{"opener"};
    const fs::path file = dir / "Korvane.chm";
    writeAll(file, "ITSF");
    const std::string oldPath = std::getenv("PATH");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path bin = dir / "bin";
        fs::remove_all(bin);
        fs::create_directories(bin);
        if (*c.xdgOpen) script(bin / "xdg-open", c.xdgOpen);
        script(bin / "xdg-mime", std::string("echo mime talks >&2; case \"$2\" in filetype) echo application/vnd.ms-htmlhelp ;; "
                                             "default) echo '") + c.xdgMime + "' ;; esac");
        // Only the stand-ins, and the shell they run in.
        setenv("PATH", (bin.string() + ":/usr/bin:/bin").c_str(), 1);
        if (!*c.xdgOpen) setenv("PATH", bin.c_str(), 1);
        int told = 0;
        bool asked = false;
        {
            StderrCapture err(dir / "stderr.txt");
            asked = openWithAssociatedProgram(QString::fromStdString(file.string()), [&] { ++told; });
            EXPECT_TRUE(testing_wait::waitUntil([] { return !helpersRunning(); }));
            // (Without an opener Qt's own desktop services are asked, and may say for themselves that they could not.)
            const std::string talk = err.text();
            if (*c.xdgOpen) {
                EXPECT_EQ(talk, "");
            }
        }
        setenv("PATH", oldPath.c_str(), 1);
        EXPECT_EQ(told, c.told ? 1 : 0);
        EXPECT_EQ(asked, true);
    }
}

// Collects what reaches the message handler that was in place before.
QStringList& received()
{
    static QStringList r;
    return r;
}
void collect(QtMsgType, const QMessageLogContext&, const QString& m) { received() << m; }

TEST(EngineStart, ItsKnownStartMessagesAreHeldBackWhileItStartsEveryOtherOneGoesOn)
{
    const QtMessageHandler before = qInstallMessageHandler(collect);
    received().clear();
    {
        EngineStartMessagesHeld quiet;
        qWarning("Qt WebEngine seems to be initialized from a plugin. Please set Qt::AA_ShareOpenGLContexts ...");
        qWarning("QtWebEngineQuick::initialize() called with QCoreApplication object already created and should be ...");
        qWarning("Attribute Qt::AA_ShareOpenGLContexts must be set before QCoreApplication is created.");
        qInfo("Sandboxing disabled by user.");
        qWarning("WebEngineContext used before QtWebEngineCore::initialize() or OpenGL context creation failed.");
        qCritical("a real error");
    }
    qWarning("Sandboxing disabled by user.");  // once the engine has started, nothing is held back
    qInstallMessageHandler(before);
    EXPECT_EQ(received(), (QStringList{"WebEngineContext used before QtWebEngineCore::initialize() or OpenGL context "
                                       "creation failed.", "a real error", "Sandboxing disabled by user."}));
}

} // namespace
} // namespace tsr
