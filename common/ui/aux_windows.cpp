// MSGMY, MESSATIMETB, SHOWBTNDROPMENU, the menu colours and background, the cross-hair cursor, the stop box.
#include "common/ui/aux_windows.h"

#include "common/aux_tables.h"
#include "common/palette.h"
#include "common/ui/lblbox.h"
#include "common/ui/msg2.h"
#include "platform/ui/controls.h"
#include "platform/ui/drawing.h"
#include "platform/ui/fonts.h"
#include "platform/ui/form.h"
#include "platform/ui/owner_button.h"
#include "platform/ui/qt_text.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEventLoop>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QRegularExpression>
#include <QTimer>
#include <algorithm>
#include <climits>
#include <string_view>

namespace tsr {
namespace {

QFont boxFont() { return makeFont({"Arial", 11}); }

// The first of the lines with the most characters (lines split as MSG2 splits them).
QString longestLine(const QString& text)
{
    QString longest;
    for (const QString& line : msg2Lines(text))
        if (line.size() > longest.size()) longest = line;
    return longest;
}

Rgb lessEach(Rgb c, int d) { return {c.r - d, c.g - d, c.b - d}; }

// Turns a button's background lighter while the mouse is over it.
class HoverShade : public QObject {
public:
    HoverShade(OwnerButton* b, Rgb normal, Rgb hover) : QObject(b), normal_(normal), hover_(hover) {}
    bool eventFilter(QObject* o, QEvent* e) override
    {
        auto* b = static_cast<OwnerButton*>(o);
        if (e->type() == QEvent::Enter) b->setBackColor(hover_);
        else if (e->type() == QEvent::Leave) b->setBackColor(normal_);
        return false;
    }

private:
    Rgb normal_, hover_;
};

OwnerButton* boxButton(Form& w, const QString& name, double col, int row, const QString& caption, bool noThemes)
{
    const Rgb face = lessEach(ACLR[1], 16);
    auto* b = new OwnerButton;
    b->setObjectName(name);
    b->setText(caption);
    b->setFont(w.font());
    b->setOptions(kOptFlat | kOptHoverTracking | (noThemes ? kOptNoThemes : 0));
    b->setBackColor(face);
    b->installEventFilter(new HoverShade(b, face, ACLR[1]));
    w.add(b);
    b->setGeometry(static_cast<int>(col), row, 120, 30);
    return b;
}

Form* makeBox(const MsgMyLayout& l, const std::optional<QString>& title)
{
    auto* w = new Form(QStringLiteral("WinMsg"), l.width, l.height,
                       l.style == 0 ? Rgb{255, 255, 255} : ACLR[2]);
    if (l.style == 0) {
        // A caption bar of the system with no system menu and no close button.
        w->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
        w->setWindowTitle(QStringLiteral("   ") + title.value_or(QString()));
    }
    w->setFont(boxFont());
    return w;
}

void addButtons(Form* w, const MsgMyLayout& l, const std::optional<QStringList>& buttons, int& result)
{
    const int row = l.height - 40;
    const bool noThemes = l.style == 1;
    if (!buttons) {
        OwnerButton* ok = boxButton(*w, QStringLiteral("But1"), l.width / 2.0 - 60, row, QStringLiteral("Ok"), noThemes);
        QObject::connect(ok, &QAbstractButton::clicked, w, [w] { w->release(); });
        setMessageBoxKeys(*w, ok, ok);
    } else if (buttons->size() == 2) {
        OwnerButton* b1 = boxButton(*w, QStringLiteral("But1"), l.width / 2.0 - 125, row, buttons->at(0), noThemes);
        OwnerButton* b2 = boxButton(*w, QStringLiteral("But2"), l.width / 2.0 + 5, row, buttons->at(1), noThemes);
        QObject::connect(b1, &QAbstractButton::clicked, w, [w, &result] { result = 1; w->release(); });
        QObject::connect(b2, &QAbstractButton::clicked, w, [w, &result] { result = 2; w->release(); });
        setMessageBoxKeys(*w, b1, b2);
    }
}

void setCaption(QWidget* c, const QString& text)
{
    if (auto* b = qobject_cast<QAbstractButton*>(c)) b->setText(text);
    else if (auto* own = dynamic_cast<Label*>(c)) own->setText(text);
    else if (auto* l = qobject_cast<QLabel*>(c)) l->setText(text);
    else if (auto* e = qobject_cast<QLineEdit*>(c)) e->setText(text);
}

// Ends a wait at a key press or a left or right button press; the event goes on to its window.
class InputEndsWait : public QObject {
public:
    explicit InputEndsWait(QEventLoop& loop) : loop_(loop) {}
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::KeyPress) loop_.quit();
        if (e->type() == QEvent::MouseButtonPress) {
            const auto button = static_cast<QMouseEvent*>(e)->button();
            if (button == Qt::LeftButton || button == Qt::RightButton) loop_.quit();
        }
        return false;
    }

private:
    QEventLoop& loop_;
};

void waitForInput(double seconds)
{
    const double ms = std::clamp(seconds * 1000.0, 0.0, static_cast<double>(INT_MAX));
    QEventLoop loop;
    InputEndsWait ender(loop);
    qApp->installEventFilter(&ender);
    QTimer::singleShot(static_cast<int>(ms), &loop, &QEventLoop::quit);
    loop.exec();
    qApp->removeEventFilter(&ender);
}

// Where each menu colour entry goes in Qt: a class palette, a colour group and a role.
struct MenuRole {
    int entry;
    const char* widgetClass;
    bool disabled;  // the disabled group only; otherwise every group
    QPalette::ColorRole role;
};
constexpr MenuRole kMenuRoles[] = {
    {1, "QMenuBar", false, QPalette::Window},        {1, "QMenuBar", false, QPalette::Base},
    {2, "QMenuBar", false, QPalette::Button},        {3, "QMenuBar", false, QPalette::WindowText},
    {3, "QMenuBar", false, QPalette::ButtonText},    {3, "QMenuBar", false, QPalette::Text},
    {4, "QMenuBar", false, QPalette::HighlightedText}, {6, "QMenuBar", false, QPalette::Highlight},
    {5, "QMenuBar", true, QPalette::WindowText},     {5, "QMenuBar", true, QPalette::ButtonText},
    {5, "QMenuBar", true, QPalette::Text},
    {11, "QMenu", false, QPalette::Window},          {11, "QMenu", false, QPalette::Base},
    {12, "QMenu", false, QPalette::Button},          {8, "QMenu", false, QPalette::WindowText},
    {8, "QMenu", false, QPalette::ButtonText},       {8, "QMenu", false, QPalette::Text},
    {9, "QMenu", false, QPalette::HighlightedText},  {13, "QMenu", false, QPalette::Highlight},
    {17, "QMenu", false, QPalette::Mid},             {18, "QMenu", false, QPalette::Dark},
    {19, "QMenu", false, QPalette::Shadow},          {20, "QMenu", false, QPalette::Light},
    {10, "QMenu", true, QPalette::WindowText},       {10, "QMenu", true, QPalette::ButtonText},
    {10, "QMenu", true, QPalette::Text},
};

MenuColourTable& keptMenuColours()
{
    static MenuColourTable table{};
    return table;
}

void paintMenuBackground(QMenu* menu, const QColor& c)
{
    QPalette p = menu->palette();
    p.setColor(QPalette::Window, c);
    p.setColor(QPalette::Base, c);  // some styles fill popup menus from Base
    menu->setPalette(p);
    for (QAction* a : menu->actions())
        if (a->menu()) paintMenuBackground(a->menu(), c);
}

} // namespace

MsgMyLayout msgMyLayout(const std::optional<QString>& title, const QString& text, int style)
{
    MsgMyLayout l;
    l.titled = title && !title->isEmpty();
    l.style = style == 0 && l.titled ? 0 : 1;
    l.lines = msg2Layout(text).lines;
    l.height = (l.titled ? 100 : 80) + 20 * l.lines;
    l.width = std::max(300, QFontMetrics(boxFont()).horizontalAdvance(longestLine(text)) + 60);
    l.labelRow = l.style == 0 ? 15 : (l.titled ? 40 : 20);
    return l;
}

int MSGMY(const std::optional<QString>& title, const QString& text, const std::optional<QStringList>& buttons,
          int style)
{
    const MsgMyLayout l = msgMyLayout(title, text, style);
    int result = 2;
    Form* w = makeBox(l, title);
    auto* mess = new Label;
    mess->setObjectName(QStringLiteral("lblMess"));
    mess->setText(text);
    mess->setAlignment(Qt::AlignCenter);
    mess->setFont(w->font());
    w->add(mess);
    mess->setGeometry(5, l.labelRow, l.width - 10, 20 * l.lines);
    addButtons(w, l, buttons, result);
    if (l.style == 1) {
        const std::optional<QString> caption = l.titled ? title : std::nullopt;
        LBLBOX(*w, QStringLiteral("lblW"), 0, 0, l.height - 2, l.width - 2, 2, ACLR[3], ACLR[3], caption);
    }
    mess->setFocusPolicy(Qt::StrongFocus);
    mess->setFocus();
    w->center();
    w->activateModal();
    return result;
}

void MESSATIMETB(const QString& window, const QString& text, double seconds, bool noWait)
{
    QPointer<Form> w = Form::find(window);
    QWidget* mess = w ? w->control(QStringLiteral("ButMess")) : nullptr;
    if (!mess) return;
    setCaption(mess, text);
    mess->setVisible(true);
    mess->resize(QFontMetrics(mess->font()).horizontalAdvance(text) + 60, mess->height());
    processEvents();
    if (noWait) return;
    waitForInput(seconds);
    // The window may have gone, or lost the control, while the wait dispatched its events.
    if (w && !w->isReleased())
        if (QWidget* still = w->control(QStringLiteral("ButMess"))) still->hide();
}

void SHOWBTNDROPMENU(const QString& window, const QString& control, QMenu* menu)
{
    Form* w = Form::find(window);
    QWidget* c = w ? w->control(control) : nullptr;
    if (!c || !menu) return;
    const QPoint corner = c->mapToGlobal(QPoint(0, c->height()));
    w->raise();
    w->activateWindow();
    menu->popup(corner);
}

MenuColourTable menuColours()
{
    MenuColourTable table = keptMenuColours();
    for (const MenuRole& m : kMenuRoles) {
        const QPalette p = QApplication::palette(m.widgetClass);
        const QColor c = p.color(m.disabled ? QPalette::Disabled : QPalette::Active, m.role);
        table[static_cast<std::size_t>(m.entry - 1)] = fromQColor(c).number();
    }
    return table;
}

void setMenuColours(const MenuColourTable& table)
{
    keptMenuColours() = table;
    for (const char* widgetClass : {"QMenuBar", "QMenu"}) {
        QPalette p = QApplication::palette(widgetClass);
        // Every group first, so the disabled texts set afterwards stay.
        for (bool disabledPass : {false, true})
            for (const MenuRole& m : kMenuRoles) {
                if (m.disabled != disabledPass || std::string_view(m.widgetClass) != widgetClass) continue;
                const QColor c = toQColor(rgbOfNumber(table[static_cast<std::size_t>(m.entry - 1)]));
                if (m.disabled) p.setColor(QPalette::Disabled, m.role, c);
                else p.setColor(m.role, c);
            }
        QApplication::setPalette(p, widgetClass);
    }
}

void SETMENUTHEMES(const std::array<int, 3>& colours)
{
    MenuColourTable table = menuColours();
    fillMenuThemes(table, colours[0], colours[1], colours[2]);
    setMenuColours(table);
}

void SETWNDCROSSCURSOR(QWidget* window)
{
    if (window) window->setCursor(Qt::CrossCursor);
}

void SETMENUBACKBRUSH(QWidget* window, Rgb colour, bool withSubmenus)
{
    QMenuBar* bar = window ? window->findChild<QMenuBar*>() : nullptr;
    if (!bar) return;
    const QColor c = toQColor(colour);
    QPalette p = bar->palette();
    p.setColor(QPalette::Window, c);
    bar->setPalette(p);
    bar->setAutoFillBackground(true);
    if (withSubmenus)
        for (QAction* a : bar->actions())
            if (a->menu()) paintMenuBackground(a->menu(), c);
    bar->update();
}

void showStopBox(const QString& text)
{
    QMessageBox box(QMessageBox::Critical, QGuiApplication::applicationDisplayName(), text, QMessageBox::Ok,
                    QApplication::activeWindow());
    box.exec();
}

void installLockRefusalBox()
{
    setLockRefusalNotice([](const std::string& message) { showStopBox(qs(message)); });
}

} // namespace tsr
