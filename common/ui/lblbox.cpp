// Window frames.
#include "common/ui/lblbox.h"

#include "platform/ui/controls.h"
#include "platform/ui/fonts.h"
#include "platform/ui/form.h"

#include <QApplication>
#include <QWindow>

namespace tsr {
namespace {

Label* plainLabel(Form& w, const QString& name, int col, int row, int width, int height, Rgb back)
{
    auto* l = new Label;
    l->setObjectName(name);
    l->setBackColor(back);
    w.add(l);
    l->setGeometry(col, row, std::max(width, 0), std::max(height, 0));
    return l;
}

void captionBar(Form& w, int barWidth, int lineWidth, int right, Rgb c1, const QString& caption, bool withClose, bool noMove)
{
    if (withClose) {
        Label* cls = plainLabel(w, "lblCls", right - 30, -8, 30, 34, c1);
        cls->setFont(makeFont({"Symbol", 20, true}));
        cls->setText(symbolGlyph("Symbol", 0xB4));
        cls->setAlignment(Qt::AlignCenter);
        cls->setFontColor({255, 255, 255});
        cls->setToolTip(QStringLiteral("Закрыть"));
        cls->onMouseOver = [cls] { cls->setFontColor({255, 0, 0}); };
        cls->onMouseLeave = [cls] { cls->setFontColor({255, 255, 255}); };
        cls->onClick = [&w] { w.release(); };
    }
    Label* cap = plainLabel(w, "CapBox", 0, 1, barWidth, 25, c1);
    cap->setFont(makeFont({"Arial", 11}));
    cap->setText(caption);
    cap->setAlignment(Qt::AlignCenter);
    cap->setFontColor({255, 255, 255});
    if (!noMove) cap->onClick = [&w] { MOVEACTIVEWINDOW(&w); };
    plainLabel(w, "Line1", 0, 27, lineWidth, 1, c1);
}

} // namespace

void LBLBOX(Form& window, const QString& prefix, int top, int left, int bottom, int right, int thickness, Rgb c1,
            Rgb c2, const std::optional<QString>& caption, bool withClose, bool noMove)
{
    int barWidth = right - left;
    if (caption) {
        if (withClose) barWidth -= 30;
        captionBar(window, barWidth, right - left, right, c1, *caption, withClose, noMove);
    }
    plainLabel(window, prefix + "1", left, top, right - left, thickness, c1);
    plainLabel(window, prefix + "2", left, top, thickness, bottom - top, c1);
    plainLabel(window, prefix + "3", left, bottom, right - left, thickness, c2);
    plainLabel(window, prefix + "4", right, top, thickness, bottom - top + thickness, c2);
}

void MOVEACTIVEWINDOW(Form* window)
{
    QWidget* w = window ? window : QApplication::activeWindow();
    if (w && w->windowHandle()) w->windowHandle()->startSystemMove();
}

void ERASEBARGRAPH(const QString&) {}
void ERASEPIEGRAPH(const QString&) {}

} // namespace tsr
