// MSG2: a box sized to its text, one "Ok" button or two named ones.
#include "common/ui/msg2.h"

#include "common/ui/lblbox.h"
#include "platform/ui/controls.h"
#include "platform/ui/fonts.h"
#include "platform/ui/form.h"
#include "platform/ui/owner_button.h"
#include "platform/ui/qt_text.h"

#include <QApplication>
#include <QRegularExpression>

namespace tsr {
namespace {

OwnerButton* button(Form& w, const QString& name, double col, int row, int height, const QString& caption)
{
    auto* b = new OwnerButton;
    b->setObjectName(name);
    b->setText(caption);
    b->setFont(w.font());
    w.add(b);
    b->setGeometry(static_cast<int>(col), row, 120, height);  // a half pixel of an odd width is dropped
    b->setCargo(QStringLiteral("1"));
    return b;
}

} // namespace

void setMessageBoxKeys(Form& box, QAbstractButton* first, QAbstractButton* last)
{
    box.setDefaultButton(first);
    box.setCancelButton(last);
}

QStringList msg2Lines(const QString& text)
{
    static const QRegularExpression separators(QStringLiteral("[\r\n]+"));
    return text.split(separators, Qt::SkipEmptyParts);
}

Msg2Layout msg2Layout(const QString& text)
{
    const QStringList pieces = msg2Lines(text);
    qsizetype longest = 0;
    for (const QString& p : pieces) longest = std::max(longest, p.size());
    Msg2Layout l;
    l.lines = static_cast<int>(pieces.size());
    const int product = static_cast<int>(longest) * 9;
    l.width = product < 300 ? 320 : product;
    l.height = 20 * l.lines + 70;
    return l;
}

int MSG2(const QString& /*title*/, const QString& text, const std::optional<QStringList>& buttons)
{
    const Msg2Layout l = msg2Layout(text);
    const int W = l.width, H = l.height, n = l.lines;
    int result = 2;
    auto* w = new Form(QStringLiteral("WinMsg"), W, H, {184, 184, 184});
    w->setFont(makeFont({"Arial", 11}));
    auto* mess = new Label;
    mess->setObjectName(QStringLiteral("lblMess"));
    mess->setText(text);
    mess->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    mess->setFont(w->font());
    w->add(mess);
    mess->setGeometry(0, 20, W, 20 * n);
    const int row = 30 + 20 * n;
    if (!buttons) {
        OwnerButton* ok = button(*w, QStringLiteral("But1"), W / 2.0 - 60, row, 24, QStringLiteral("Ok"));
        QObject::connect(ok, &QAbstractButton::clicked, w, [w] { w->release(); });
        setMessageBoxKeys(*w, ok, ok);
    } else if (buttons->size() == 2) {
        OwnerButton* b1 = button(*w, QStringLiteral("But1"), W / 2.0 - 125, row, 25, buttons->at(0));
        OwnerButton* b2 = button(*w, QStringLiteral("But2"), W / 2.0 + 5, row, 24, buttons->at(1));
        QObject::connect(b1, &QAbstractButton::clicked, w, [w, &result] { result = 1; w->release(); });
        QObject::connect(b2, &QAbstractButton::clicked, w, [w, &result] { result = 2; w->release(); });
        setMessageBoxKeys(*w, b1, b2);
    }
    LBLBOX(*w, QStringLiteral("lblW"), 0, 0, H - 2, W - 2, 2, {128, 128, 128}, {128, 128, 128});
    mess->setFocusPolicy(Qt::StrongFocus);
    mess->setFocus();
    w->center();
    w->activateModal();
    QApplication::processEvents();
    return result;
}

int MSG2(const std::string& title, const std::string& text) { return MSG2(qs(title), qs(text)); }

} // namespace tsr
