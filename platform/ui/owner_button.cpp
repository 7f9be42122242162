// Owner-drawn buttons: every paint goes through the one painter hook onto a face that persists between paints.
#include "platform/ui/owner_button.h"

#include "platform/ui/drawing.h"

#include <QEnterEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>

namespace tsr {
namespace {

OwnerDrawHook& hook()
{
    static OwnerDrawHook h;
    return h;
}

} // namespace

void setOwnerDrawHook(OwnerDrawHook h) { hook() = std::move(h); }

OwnerButton::OwnerButton(QWidget* parent) : QAbstractButton(parent)
{
    setAttribute(Qt::WA_Hover, true);
    setFocusPolicy(Qt::StrongFocus);
}

void OwnerButton::setPictureName(const QString& name)
{
    pictureName_ = name;
    picture_ = loadPicture(name);
    update();
}

void OwnerButton::resizeEvent(QResizeEvent*)
{
    QImage fresh(size(), QImage::Format_ARGB32_Premultiplied);
    fresh.fill(Qt::transparent);
    canvas_ = fresh;
}

void OwnerButton::paintEvent(QPaintEvent*)
{
    if (canvas_.size() != size()) resizeEvent(nullptr);
    {
        QPainter p(&canvas_);
        p.setFont(font());
        DrawItem item;
        item.itemAction = kActionDrawEntire;
        item.itemState = (isDown() ? kStatePressed : 0) | (isEnabled() ? 0 : kStateDisabled) | (showsFocus() ? kStateFocused : 0);
        item.control = this;
        item.surface = &p;
        item.right = width();
        item.bottom = height();
        if (hook()) hook()(item);
    }
    QPainter w(this);
    w.drawImage(0, 0, canvas_);
}

bool OwnerButton::event(QEvent* e)
{
    // Enter on a focused button is the button's, not a window's key for its default button.
    if (e->type() == QEvent::ShortcutOverride) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && static_cast<QKeyEvent*>(e)->modifiers() == Qt::NoModifier) {
            e->accept();
            return true;
        }
    }
    return QAbstractButton::event(e);
}

void OwnerButton::keyPressEvent(QKeyEvent* e)
{
    // Space presses a focused button (the toolkit's own way); Enter does too, as on a desktop's buttons.
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    if (enter && e->modifiers() == Qt::NoModifier && !e->isAutoRepeat()) {
        keyboardFocus_ = true;
        click();
        return;
    }
    if (e->key() == Qt::Key_Space) keyboardFocus_ = true;
    QAbstractButton::keyPressEvent(e);
}

void OwnerButton::focusInEvent(QFocusEvent* e)
{
    // Coming back with its window (after a message box, say) the button keeps the mark it had.
    if (e->reason() == Qt::MouseFocusReason) keyboardFocus_ = false;
    else if (e->reason() != Qt::ActiveWindowFocusReason && e->reason() != Qt::PopupFocusReason) keyboardFocus_ = true;
    update();
    QAbstractButton::focusInEvent(e);
}

void OwnerButton::focusOutEvent(QFocusEvent* e)
{
    update();
    QAbstractButton::focusOutEvent(e);
}

void OwnerButton::enterEvent(QEnterEvent* e)
{
    if (options_ & kOptHoverTracking) {
        hover_ = true;
        update();
    }
    QAbstractButton::enterEvent(e);
}

void OwnerButton::leaveEvent(QEvent* e)
{
    if (hover_) {
        hover_ = false;
        update();
    }
    QAbstractButton::leaveEvent(e);
}

void OwnerButton::setBorder(std::optional<Rgb> colour, bool rounded)
{
    if (border_ == colour && borderRounded_ == rounded) return;
    border_ = colour;
    borderRounded_ = rounded;
    if (parentWidget()) parentWidget()->update(geometry().adjusted(-1, -1, 1, 1));
}

void OwnerButton::paintBorder(QPainter& p) const
{
    if (!border_) return;
    const QRect g = geometry();
    outlineRect(p, g.left() - 1, g.top() - 1, g.left() + g.width() + 1, g.top() + g.height() + 1, *border_, borderRounded_);
}

} // namespace tsr
