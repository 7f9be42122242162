// The one builder that turns control tables into widgets.
#include "platform/ui/control_table.h"

#include "platform/ui/controls.h"
#include "platform/ui/drawing.h"
#include "platform/ui/form.h"
#include "platform/ui/owner_button.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>

namespace tsr {
namespace {

Qt::Alignment alignment(Align a)
{
    switch (a) {
    case Align::Center: return Qt::AlignHCenter | Qt::AlignVCenter;
    case Align::Right: return Qt::AlignRight | Qt::AlignVCenter;
    case Align::Left: break;
    }
    return Qt::AlignLeft | Qt::AlignVCenter;
}

void setColours(QWidget* w, const ControlSpec& s)
{
    QPalette pal = w->palette();
    if (s.fore) {
        pal.setColor(QPalette::WindowText, toQColor(*s.fore));
        pal.setColor(QPalette::Text, toQColor(*s.fore));
        pal.setColor(QPalette::ButtonText, toQColor(*s.fore));
    }
    if (s.back) {
        pal.setColor(QPalette::Window, toQColor(*s.back));
        pal.setColor(QPalette::Base, toQColor(*s.back));
        pal.setColor(QPalette::Button, toQColor(*s.back));
    }
    w->setPalette(pal);
}

QWidget* makeLabel(const ControlSpec& s)
{
    auto* l = new Label;
    l->setText(QString::fromUtf8(s.text));
    l->setBackColor(s.back);
    if (s.fore) l->setFontColor(*s.fore);
    l->setAlignment(s.align == Align::Left ? Qt::AlignLeft | Qt::AlignTop
                                           : (s.align == Align::Center ? Qt::AlignHCenter | Qt::AlignTop
                                                                       : Qt::AlignRight | Qt::AlignTop));
    return l;
}

QWidget* makeOwnerButton(const ControlSpec& s)
{
    auto* b = new OwnerButton;
    b->setText(QString::fromUtf8(s.text));
    b->setCargo(QString::fromUtf8(s.cargo));
    b->setOptions(s.options);
    b->setBackColor(s.back);
    if (*s.picture) b->setPictureName(QString::fromUtf8(s.picture));
    return b;
}

QWidget* makeWidget(const ControlSpec& s)
{
    switch (s.kind) {
    case Kind::Label: return makeLabel(s);
    case Kind::OwnerButton: return makeOwnerButton(s);
    case Kind::PushButton: return new QPushButton(QString::fromUtf8(s.text));
    case Kind::ComboList: return new ComboList;
    case Kind::ListBox: return new ListBox;
    case Kind::TextBox: {
        auto* t = new TextBox;
        t->setText(QString::fromUtf8(s.text));
        return t;
    }
    case Kind::NumberBox: {
        auto* n = new NumberBox(QString::fromUtf8(s.mask));
        n->setValue(QString::fromUtf8(s.text).toDouble());
        return n;
    }
    case Kind::MaskBox: {
        auto* m = new TextBox;
        m->setInputMask(QString::fromUtf8(s.mask));
        m->setText(QString::fromUtf8(s.text));
        return m;
    }
    case Kind::RadioGroup: {
        const QStringList options = QString::fromUtf8(s.text).split('|');
        const int optionWidth = *s.mask ? QString::fromUtf8(s.mask).toInt() : s.width;
        return new RadioGroup(options, optionWidth, 25);
    }
    case Kind::Spinner:
    case Kind::Slider: {
        const QStringList range = QString::fromUtf8(s.mask).split(':');
        const int lo = range.size() == 2 ? range[0].toInt() : 0;
        const int hi = range.size() == 2 ? range[1].toInt() : 100;
        const int value = QString::fromUtf8(s.text).toInt();
        if (s.kind == Kind::Spinner) {
            auto* sp = new QSpinBox;
            sp->setRange(lo, hi);
            sp->setValue(value);
            return sp;
        }
        auto* sl = new QSlider(Qt::Horizontal);
        sl->setRange(lo, hi);
        sl->setValue(value);
        return sl;
    }
    case Kind::GroupFrame: return new GroupFrame;
    case Kind::Picture: {
        auto* p = new Picture;
        p->setPictureName(QString::fromUtf8(s.picture), s.stretch);
        return p;
    }
    case Kind::Mark: break;   // made on the drawing surface, never a widget
    }
    return new QWidget;
}

// The control's own parts (a radio group's buttons, a combo box's list) take its font. Qt would pass it on by
// itself, but under the program's tool-tip style sheet not to parts made before the font was set.
void setFontWithParts(QWidget* w, const QFont& font)
{
    w->setFont(font);
    for (QWidget* part : w->findChildren<QWidget*>()) part->setFont(font);
    if (auto* combo = qobject_cast<QComboBox*>(w)) combo->view()->setFont(font);
}

} // namespace

void buildControls(Form& form, std::span<const ControlSpec> rows, const FontSpec& windowFont)
{
    for (const ControlSpec& s : rows) {
        const QRect place(s.col, s.row, s.width, s.height);
        if (DrawSurface* surface = form.surface(); s.kind == Kind::Picture && surface && surface->geometry().contains(place)) {
            surface->drawPicture(pictureAsShown(QString::fromUtf8(s.picture)), place, s.smooth);
            continue;
        }
        if (s.kind == Kind::Mark) {
            if (DrawSurface* surface = form.surface())
                surface->addMark({.name = QString::fromUtf8(s.name), .where = place, .colour = s.back.value_or(Rgb{})});
            continue;
        }
        QWidget* w = makeWidget(s);
        w->setObjectName(QString::fromUtf8(s.name));
        if (s.kind != Kind::Label && s.kind != Kind::OwnerButton) setColours(w, s);
        if (auto* le = qobject_cast<QLineEdit*>(w); le && s.kind == Kind::NumberBox) le->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        else if (le) le->setAlignment(alignment(s.align));
        if (*s.tooltip) w->setToolTip(QString::fromUtf8(s.tooltip));
        form.add(w);
        // After joining the window: under a style sheet, a new parent gives the parts its font again.
        setFontWithParts(w, makeFont(s.font.family ? s.font : windowFont));
        int width = s.width;
        int height = s.height;
        if (width <= 0 || height <= 0) {
            w->adjustSize();
            if (width <= 0) width = w->width();
            if (height <= 0) height = s.kind == Kind::Label ? w->height() : 24;
        }
        w->setGeometry(s.col, s.row, width, height);
        if (auto* l = dynamic_cast<Label*>(w)) l->setSizedToText(s.width <= 0, s.height <= 0);
        if (s.kind == Kind::RadioGroup) w->setFixedHeight(25 * static_cast<int>(QString::fromUtf8(s.text).count('|') + 1));
    }
}

} // namespace tsr
