// A named, captionless, fixed-size top-level window and the registry that finds windows and controls by name.
#pragma once

#include "platform/rgb.h"
#include "platform/ui/draw_surface.h"

#include <QKeySequence>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <map>
#include <vector>

class QAbstractButton;
class QEventLoop;

namespace tsr {

class OwnerButton;

class Form : public QWidget {
public:
    /// A window of fixed outer size, without caption bar, owned by the main window when there is one.
    Form(const QString& name, int width, int height, Rgb background);
    ~Form() override;

    /// The live window of that name (names compare without regard to case), or null.
    static Form* find(const QString& name);
    /// The program's main window (the first Form made the main one), or null.
    static Form* mainForm();
    /// Every window not yet released, in the order they were made.
    static std::vector<Form*> liveWindows();
    void makeMain();

    /// A control of this window by name, case-insensitively; null when there is none.
    QWidget* control(const QString& name) const;
    template <class T> T* get(const QString& name) const { return dynamic_cast<T*>(control(name)); }
    /// Puts a control into the window, above the drawing surface.
    void add(QWidget* control);

    void setInitHandler(std::function<void()> fn) { onInit_ = std::move(fn); }
    void setReleaseHandler(std::function<void()> fn) { onRelease_ = std::move(fn); }
    /// What the close request (Alt+F4 or the system's close command) does; default: release the window.
    void setCloseRequestHandler(std::function<void()> fn) { onCloseRequest_ = std::move(fn); }
    /// A hot key active while this window is in front; Alt+F4 sets what the close request does.
    void addHotKey(const QKeySequence& keys, std::function<void()> fn);
    /// Enter presses this button wherever the focus is but on another button (which Enter presses itself).
    void setDefaultButton(QAbstractButton* button);
    /// Escape presses this button, as a dialog's cancel or close button.
    void setCancelButton(QAbstractButton* button);
    /// A named timer of this window, ticking from the event loop.
    QTimer* addTimer(const QString& name, int ms, std::function<void()> fn, bool enabled = true);
    QTimer* timer(const QString& name) const;

    void setTopMost(bool on);
    void center();
    /// Partial transparency, 0..255 (255 opaque).
    void setTransparency(int alpha);
    /// The picture of the window's drawing area, made below every control; one per window.
    DrawSurface* addSurface(const QRect& area, Rgb ground);
    /// The window's drawing surface, or null when it draws nothing.
    DrawSurface* surface() const { return surface_; }

    /// Shown modally: every other window is disabled; returns when the window is released.
    void activateModal();
    /// Shown with a nested event loop; other windows stay usable; returns when the window is released.
    void activateBlocking();
    /// Shown; returns at once.
    void activateNonBlocking();
    /// Runs the release handler once, closes the window and ends its loop; the object is deleted later.
    void release();
    bool isReleased() const { return released_; }

    /// The close request as the system sends it.
    void requestClose();

protected:
    void paintEvent(QPaintEvent*) override;
    void closeEvent(QCloseEvent*) override;
    void childEvent(QChildEvent*) override;

private:
    void runLoop();
    /// Indexes the child controls by lower-cased name (the first of a name wins) and notes the owner-drawn
    /// buttons; made again after any child is added, polished or removed.
    void indexControls() const;

    Rgb background_;
    DrawSurface* surface_ = nullptr;
    mutable bool indexed_ = false;
    mutable std::map<QString, QWidget*> byName_;
    mutable std::vector<OwnerButton*> buttons_;
    /// Names compare without regard to case, and without making a lower-cased copy: the antenna asks for its timer
    /// ten times a second.
    struct NoCase {
        bool operator()(const QString& a, const QString& b) const { return a.compare(b, Qt::CaseInsensitive) < 0; }
    };
    std::map<QString, QTimer*, NoCase> timers_;
    std::function<void()> onInit_, onRelease_, onCloseRequest_;
    QEventLoop* loop_ = nullptr;
    bool released_ = false;
    bool closingByRelease_ = false;
};

/// Which window and control the running handler belongs to.
struct EventContext {
    QString window;
    QString control;
};
const EventContext& currentEvent();
/// Wraps a handler so that it runs with its window and control as the event context.
std::function<void()> inContext(const QString& window, const QString& control, std::function<void()> fn);

/// One listener in front of every window's events; it only looks, every event goes on.
void setMessageListener(std::function<void(QObject*, QEvent*)> listener);

/// Lets pending window events run once.
void processEvents();

} // namespace tsr
