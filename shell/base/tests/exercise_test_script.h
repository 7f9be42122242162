// Driving modal windows from tests: a message-box robot and a script of steps, each run when its window is open.
#pragma once

#include "common/palette.h"
#include "common/ui/own_button_paint.h"
#include "common/ui/pictures.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/owner_button.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

namespace tsr::testing_fixture {

/// Program-wide things the windows need, made once as start-up makes them.
inline void prepareWindows()
{
    static bool done = false;
    if (done) return;
    done = true;
    createPalette();
    createButtonStyles();
    installButtonPainter();
    registerProgramPictures();
}

inline void click(Form* w, const char* name) { QTest::mouseClick(w->control(name), Qt::LeftButton); }

/// Milliseconds since the robot last answered a message box; steps wait until the box's own loop has ended.
inline QElapsedTimer& lastAnswer()
{
    static QElapsedTimer t;
    return t;
}
inline bool messagesQuiet() { return !lastAnswer().isValid() || lastAnswer().elapsed() > 40; }

/// Answers every message box that opens: records its text and clicks the next queued button ("But1" by default).
class MessageRobot {
public:
    MessageRobot()
    {
        QObject::connect(&timer_, &QTimer::timeout, [this] { look(); });
        timer_.start(5);
    }
    void answer(const char* button) { answers_.push_back(button); }
    QStringList seen;
    /// When given, the time on it as each box was seen, in seenAt.
    const QElapsedTimer* clock = nullptr;
    QList<qint64> seenAt;

private:
    void look()
    {
        Form* m = Form::find("WinMsg");
        if (!m || !m->isVisible()) return;
        seen << m->get<QLabel>("lblMess")->text();
        if (clock) seenAt << clock->elapsed();
        // A picture of each box, when asked for (TSR_SHOT_DIR).
        static int shots = 0;
        if (const char* dir = std::getenv("TSR_SHOT_DIR"))
            m->grab().save(QString::fromLocal8Bit(dir) + QStringLiteral("/WinMsg-%1.png").arg(++shots));
        const char* b = "But1";
        if (!answers_.empty()) {
            b = answers_.front();
            answers_.pop_front();
        }
        lastAnswer().start();
        QTest::mouseClick(m->control(b), Qt::LeftButton);
    }
    QTimer timer_;
    std::deque<const char*> answers_;
};

/// Steps run in order, each once its window is open and no message box is; every step has its own timer, so a
/// step that blocks in a modal window does not hold up the next. A watchdog releases every window after 10 s, or the time start() is given.
class Script {
public:
    Script& then(const QString& window, std::function<void(Form*)> act)
    {
        const std::size_t index = steps_.size();
        auto t = std::make_unique<QTimer>();
        QObject::connect(t.get(), &QTimer::timeout, [this, index, window, act] {
            if (next_ != index || Form::find("WinMsg") || !messagesQuiet()) return;
            Form* w = Form::find(window);
            if (!w || !w->isVisible()) return;
            steps_[index]->stop();
            ++next_;
            act(w);
        });
        steps_.push_back(std::move(t));
        return *this;
    }
    void start(int watchdogMs = 10000)
    {
        for (auto& t : steps_) t->start(5);
        QObject::connect(&watchdog_, &QTimer::timeout, [this] {
            QStringList open;
            for (Form* f : Form::liveWindows()) open << f->objectName() + (f->isVisible() ? "" : " (hidden)");
            ADD_FAILURE() << "script timed out at step " << next_ + 1 << " of " << steps_.size() << "; windows: "
                          << open.join(", ").toStdString() << (Form::find("WinMsg") ? "; a message box is open" : "");
            for (Form* f : Form::liveWindows())
                if (f->objectName() != "WinSpl") f->release();
        });
        watchdog_.setSingleShot(true);
        watchdog_.start(watchdogMs);
    }
    std::size_t done() const { return next_; }
    std::size_t size() const { return steps_.size(); }

private:
    std::vector<std::unique_ptr<QTimer>> steps_;
    std::size_t next_ = 0;
    QTimer watchdog_;
};

} // namespace tsr::testing_fixture
