// Windows by name, their activation kinds, hot keys, timers and close requests.
#include "platform/ui/form.h"

#include "platform/ui/drawing.h"
#include "platform/ui/owner_button.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QShortcut>
#include <vector>

namespace tsr {
namespace {

std::vector<Form*>& liveForms()
{
    static std::vector<Form*> forms;
    return forms;
}

QPointer<Form>& mainWindow()
{
    static QPointer<Form> main;
    return main;
}

EventContext& context()
{
    static EventContext ctx;
    return ctx;
}

class Listener : public QObject {
public:
    std::function<void(QObject*, QEvent*)> fn;
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (fn) fn(o, e);
        return false;
    }
};

} // namespace

Form::Form(const QString& name, int width, int height, Rgb background)
    : QWidget(mainWindow().data(), Qt::Window | Qt::FramelessWindowHint), background_(background)
{
    setObjectName(name);
    setFixedSize(width, height);
    setAttribute(Qt::WA_DeleteOnClose, false);
    liveForms().push_back(this);
    // Alt+F4 is the close request also where no window manager delivers it.
    auto* altF4 = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_F4), this);
    altF4->setContext(Qt::WindowShortcut);
    QObject::connect(altF4, &QShortcut::activated, this, [this] { requestClose(); });
}

Form::~Form()
{
    if (!released_) {
        released_ = true;
        if (onRelease_) onRelease_();
    }
    if (loop_) loop_->quit();
    auto& forms = liveForms();
    std::erase(forms, this);
}

Form* Form::find(const QString& name)
{
    for (Form* f : liveForms())
        if (!f->released_ && f->objectName().compare(name, Qt::CaseInsensitive) == 0) return f;
    return nullptr;
}

std::vector<Form*> Form::liveWindows()
{
    std::vector<Form*> out;
    for (Form* f : liveForms())
        if (!f->released_) out.push_back(f);
    return out;
}

Form* Form::mainForm() { return mainWindow().data(); }
void Form::makeMain() { mainWindow() = this; }

void Form::indexControls() const
{
    byName_.clear();
    buttons_.clear();
    for (QObject* child : children()) {
        auto* w = qobject_cast<QWidget*>(child);
        if (!w || w->isWindow()) continue;
        byName_.emplace(w->objectName().toLower(), w);
        if (auto* b = dynamic_cast<OwnerButton*>(w)) buttons_.push_back(b);
    }
    indexed_ = true;
}

QWidget* Form::control(const QString& name) const
{
    if (!indexed_) indexControls();
    auto found = [&]() -> QWidget* {
        const auto it = byName_.find(name.toLower());
        if (it == byName_.end()) return nullptr;
        QWidget* w = it->second;
        return w->objectName().compare(name, Qt::CaseInsensitive) == 0 ? w : nullptr;
    };
    if (QWidget* w = found()) return w;
    // A control renamed since the index was made: index again once.
    indexControls();
    return found();
}

void Form::childEvent(QChildEvent* e)
{
    // Added children may not be complete yet; they are indexed at the next lookup or paint.
    indexed_ = false;
    QWidget::childEvent(e);
}

void Form::add(QWidget* control)
{
    control->setParent(this);
    control->raise();
    control->show();
}

DrawSurface* Form::addSurface(const QRect& area, Rgb ground)
{
    if (!surface_) surface_ = new DrawSurface(this, area, ground);
    return surface_;
}

void Form::addHotKey(const QKeySequence& keys, std::function<void()> fn)
{
    // Alt+F4 is already bound to the close request; a second shortcut on the same keys would make Qt find both
    // ambiguous and fire neither.
    if (keys == QKeySequence(Qt::ALT | Qt::Key_F4)) {
        setCloseRequestHandler(std::move(fn));
        return;
    }
    auto* sc = new QShortcut(keys, this);
    sc->setContext(Qt::WindowShortcut);
    QObject::connect(sc, &QShortcut::activated, this, inContext(objectName(), QString(), std::move(fn)));
}

void Form::setDefaultButton(QAbstractButton* button)
{
    for (int key : {Qt::Key_Return, Qt::Key_Enter})
        addHotKey(QKeySequence(key), [b = QPointer<QAbstractButton>(button)] {
            if (b && b->isEnabled()) b->click();
        });
}

void Form::setCancelButton(QAbstractButton* button)
{
    addHotKey(QKeySequence(Qt::Key_Escape), [b = QPointer<QAbstractButton>(button)] {
        if (b && b->isEnabled()) b->click();
    });
}

QTimer* Form::addTimer(const QString& name, int ms, std::function<void()> fn, bool enabled)
{
    auto* t = new QTimer(this);
    t->setObjectName(name);
    t->setInterval(ms);
    QObject::connect(t, &QTimer::timeout, this, inContext(objectName(), name, std::move(fn)));
    timers_[name] = t;
    if (enabled) t->start();
    return t;
}

QTimer* Form::timer(const QString& name) const
{
    const auto it = timers_.find(name);
    return it == timers_.end() ? nullptr : it->second;
}

void Form::setTopMost(bool on)
{
    const bool visible = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, on);
    if (visible) show();
}

void Form::center()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect s = screen->geometry();
    move(s.x() + (s.width() - width()) / 2, s.y() + (s.height() - height()) / 2);
}

void Form::setTransparency(int alpha) { setWindowOpacity(alpha / 255.0); }

void Form::activateModal()
{
    setWindowModality(Qt::ApplicationModal);
    runLoop();
}

void Form::activateBlocking() { runLoop(); }

void Form::activateNonBlocking()
{
    if (onInit_) onInit_();
    show();
}

void Form::runLoop()
{
    if (onInit_) onInit_();
    show();
    raise();
    activateWindow();
    if (released_) return;
    QEventLoop loop;
    loop_ = &loop;
    loop.exec();
    loop_ = nullptr;
}

void Form::release()
{
    if (released_) return;
    released_ = true;
    for (auto& [name, t] : timers_) t->stop();
    if (onRelease_) onRelease_();
    closingByRelease_ = true;
    close();
    if (loop_) loop_->quit();
    deleteLater();
}

void Form::requestClose()
{
    if (released_) return;
    if (onCloseRequest_) inContext(objectName(), QString(), onCloseRequest_)();
    else release();
}

void Form::closeEvent(QCloseEvent* e)
{
    if (closingByRelease_ || released_) {
        e->accept();
        return;
    }
    // The system's close command is a request; the window decides.
    e->ignore();
    requestClose();
}

void Form::paintEvent(QPaintEvent* e)
{
    QPainter p(this);
    const QColor back = toQColor(background_);
    for (const QRect& r : e->region()) p.fillRect(r, back);
    // Owner-drawn buttons keep their outline one pixel outside their face, on this surface.
    if (!indexed_) indexControls();
    const QRect exposed = e->rect();
    for (OwnerButton* b : buttons_)
        if (b->isVisible() && b->geometry().adjusted(-1, -1, 1, 1).intersects(exposed)) b->paintBorder(p);
}

const EventContext& currentEvent() { return context(); }

std::function<void()> inContext(const QString& window, const QString& control, std::function<void()> fn)
{
    return [window, control, fn = std::move(fn)] {
        const EventContext saved = context();
        context() = {window, control};
        fn();
        context() = saved;
    };
}

void setMessageListener(std::function<void(QObject*, QEvent*)> listener)
{
    static Listener* filter = nullptr;
    if (!filter) {
        filter = new Listener;
        qApp->installEventFilter(filter);
    }
    filter->fn = std::move(listener);
}

void processEvents() { QCoreApplication::processEvents(); }

} // namespace tsr
