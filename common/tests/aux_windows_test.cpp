// The second message box, the timed notice, the drop-down menu, menu colours and background, the cursor
// and the stop box of a refused table lock.
#include "common/ui/aux_windows.h"

#include "common/aux_tables.h"
#include "common/palette.h"
#include "platform/table_store.h"
#include "platform/ui/controls.h"
#include "platform/ui/drawing.h"
#include "platform/ui/fonts.h"
#include "platform/ui/form.h"
#include "platform/ui/owner_button.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <functional>

#include <gtest/gtest.h>

namespace tsr {
namespace {

struct Seen {
    QSize size;
    QRect label;
    std::map<QString, QRect> controls;  // But1, But2, CapBox, lblW1 when present
    QString caption, windowTitle;
    bool frameless = true;
    QRgb corner = 0;
};

// Runs MSGMY while a timer looks at the open box and then acts on it.
int runBox(const std::optional<QString>& title, const QString& text, const std::optional<QStringList>& buttons,
           int style, Seen& seen, const std::function<void(Form*)>& act)
{
    QTimer::singleShot(0, [&] {
        Form* w = Form::find("WinMsg");
        ASSERT_NE(w, nullptr);
        seen.size = w->size();
        seen.label = w->control("lblMess")->geometry();
        for (const char* name : {"But1", "But2", "CapBox", "lblW1"})
            if (QWidget* c = w->control(name)) seen.controls[name] = c->geometry();
        if (auto* cap = w->get<QLabel>("CapBox")) seen.caption = cap->text();
        seen.windowTitle = w->windowTitle();
        seen.frameless = w->windowFlags().testFlag(Qt::FramelessWindowHint);
        seen.corner = w->grab().toImage().pixel(w->width() / 2, 3);
        act(w);
    });
    return MSGMY(title, text, buttons, style);
}

void click(Form* w, const char* name) { QTest::mouseClick(w->control(name), Qt::LeftButton); }

int pixels(const QString& line) { return QFontMetrics(makeFont({"Arial", 11})).horizontalAdvance(line); }

TEST(MsgMy, UntitledBoxInStyleOne)
{
    Seen seen;
    const QString text("Первая строка\r\nвторая");
    EXPECT_EQ(runBox(std::nullopt, text, std::nullopt, 1, seen, [](Form* w) { click(w, "But1"); }), 2);
    EXPECT_EQ(seen.size, QSize(300, 120));
    EXPECT_EQ(seen.label, QRect(5, 20, 290, 40));
    EXPECT_EQ(seen.controls["But1"], QRect(90, 80, 120, 30));
    EXPECT_FALSE(seen.controls.count("But2"));
    EXPECT_FALSE(seen.controls.count("CapBox")) << "no caption bar without a title";
    EXPECT_EQ(seen.controls["lblW1"], QRect(0, 0, 298, 2));
    EXPECT_TRUE(seen.frameless);
    EXPECT_EQ(QColor(seen.corner), toQColor(ACLR[2])) << "middle grey inside the frame";
    EXPECT_EQ(Form::find("WinMsg"), nullptr);
}

TEST(MsgMy, TitleAddsTheDrawnCaptionBarAndTwentyPixels)
{
    Seen seen;
    const QStringList two{"Удалить", "Отмена"};
    EXPECT_EQ(runBox(QString("Заголовок"), "one line", two, 1, seen, [](Form* w) { click(w, "But1"); }), 1);
    EXPECT_EQ(seen.size, QSize(300, 120));
    EXPECT_EQ(seen.label, QRect(5, 40, 290, 20));
    EXPECT_EQ(seen.caption, "Заголовок");
    EXPECT_EQ(seen.controls["CapBox"], QRect(0, 1, 298, 25));
    EXPECT_EQ(seen.controls["But1"], QRect(25, 80, 120, 30));
    EXPECT_EQ(seen.controls["But2"], QRect(155, 80, 120, 30));

    Seen again;
    EXPECT_EQ(runBox(QString("T"), "one line", two, 1, again, [](Form* w) { click(w, "But2"); }), 2);
}

TEST(MsgMy, WidthFromTheFirstOfTheLongestLinesInPixels)
{
    const QString narrow(40, 'i'), wide(40, 'W'), longer(70, 'W');
    struct Case { QString text; int width; };
    const Case cases[] = {
        {"Ok", 300},
        {narrow + "\r\n" + wide, std::max(300, pixels(narrow) + 60)},  // same length: the first counts
        {wide + "\r\n" + narrow, std::max(300, pixels(wide) + 60)},
        {narrow + "\r\n" + longer, pixels(longer) + 60},
    };
    ASSERT_GT(pixels(wide) + 60, 300);
    for (const Case& c : cases) EXPECT_EQ(msgMyLayout(std::nullopt, c.text).width, c.width) << c.text.toStdString();
    EXPECT_EQ(msgMyLayout(std::nullopt, "a\r\n\r\nb").lines, 2) << "empty lines do not count";
    EXPECT_EQ(msgMyLayout(std::nullopt, "").height, 80);
}

TEST(MsgMy, StyleZeroHasTheSystemCaptionOnWhite)
{
    Seen seen;
    runBox(QString("Tessaron"), "text", std::nullopt, 0, seen, [](Form* w) { click(w, "But1"); });
    EXPECT_FALSE(seen.frameless);
    EXPECT_EQ(seen.windowTitle, "   Tessaron");
    EXPECT_EQ(seen.size, QSize(300, 120));
    EXPECT_EQ(seen.label, QRect(5, 15, 290, 20));
    EXPECT_FALSE(seen.controls.count("lblW1")) << "no drawn frame";
    EXPECT_EQ(QColor(seen.corner), QColor(Qt::white));
}

TEST(MsgMy, UndefinedStylesFallBackToStyleOne)
{
    struct Case { std::optional<QString> title; int style; };
    for (const Case& c : {Case{std::nullopt, 0}, Case{QString(), 0}, Case{QString("T"), 7}, Case{std::nullopt, -1}}) {
        const MsgMyLayout l = msgMyLayout(c.title, "x", c.style);
        EXPECT_EQ(l.style, 1);
        Seen seen;
        runBox(c.title, "x", std::nullopt, c.style, seen, [](Form* w) { click(w, "But1"); });
        EXPECT_TRUE(seen.frameless);
        EXPECT_TRUE(seen.controls.count("lblW1"));
        EXPECT_EQ(seen.label.top(), l.labelRow);
    }
}

TEST(MsgMy, ButtonsAreFlatAndLighterUnderTheMouse)
{
    Seen seen;
    runBox(std::nullopt, "x", QStringList{"A", "B"}, 1, seen, [](Form* w) {
        auto* b = w->get<OwnerButton>("But2");
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->cargo(), "");
        EXPECT_EQ(b->options(), kOptFlat | kOptHoverTracking | kOptNoThemes);
        EXPECT_EQ(b->backColor(), (Rgb{204, 204, 204}));
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QApplication::sendEvent(b, &enter);
        EXPECT_EQ(b->backColor(), ACLR[1]);
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(b, &leave);
        EXPECT_EQ(b->backColor(), (Rgb{204, 204, 204}));
        w->requestClose();
    });
}

TEST(MsgMy, CloseRequestAndOtherButtonListsGiveTwo)
{
    for (const auto& list : {QStringList{"one"}, QStringList{"a", "b", "c"}}) {
        Seen seen;
        EXPECT_EQ(runBox(std::nullopt, "x", list, 1, seen, [](Form* w) { w->requestClose(); }), 2);
        EXPECT_FALSE(seen.controls.count("But1"));
    }
}

class TimedNotice : public ::testing::Test {
protected:
    void SetUp() override
    {
        w_ = new Form("WinNote", 600, 200, {200, 200, 200});
        mess_ = new OwnerButton;
        mess_->setObjectName("ButMess");
        w_->add(mess_);
        mess_->setGeometry(10, 10, 50, 30);
        mess_->hide();
        w_->activateNonBlocking();
    }
    void TearDown() override
    {
        if (w_) w_->release();
        QApplication::processEvents();
    }
    int expectedWidth(const QString& text) const { return QFontMetrics(mess_->font()).horizontalAdvance(text) + 60; }

    QPointer<Form> w_;
    OwnerButton* mess_ = nullptr;
};

TEST_F(TimedNotice, ShownForTheSecondsThenHidden)
{
    bool shownMeanwhile = false;
    int widthMeanwhile = 0;
    QTimer::singleShot(100, [&] {
        shownMeanwhile = mess_->isVisible();
        widthMeanwhile = mess_->width();
    });
    QElapsedTimer clock;
    clock.start();
    MESSATIMETB("WinNote", "Сохранено", 0.4);
    EXPECT_GE(clock.elapsed(), 350);
    EXPECT_TRUE(shownMeanwhile);
    EXPECT_EQ(widthMeanwhile, expectedWidth("Сохранено"));
    EXPECT_EQ(mess_->text(), "Сохранено");
    EXPECT_FALSE(mess_->isVisible());
}

TEST_F(TimedNotice, AKeyOrAClickEndsTheWaitAndStillArrives)
{
    int clicks = 0;
    QObject::connect(mess_, &QAbstractButton::pressed, [&] { ++clicks; });
    for (bool byKey : {true, false}) {
        QTimer::singleShot(50, [&] {
            if (byKey) QTest::keyClick(w_.data(), Qt::Key_A);
            else QTest::mousePress(mess_, Qt::LeftButton);
        });
        QElapsedTimer clock;
        clock.start();
        MESSATIMETB("WinNote", "x", 5);
        EXPECT_LT(clock.elapsed(), 2000) << "by key " << byKey;
        EXPECT_FALSE(mess_->isVisible());
    }
    EXPECT_EQ(clicks, 1) << "the press reached the button";
    QTest::mouseRelease(mess_, Qt::LeftButton);
}

TEST_F(TimedNotice, NoWaitLeavesItShownAndMissingPiecesDoNothing)
{
    MESSATIMETB("WinNote", "stays", 3, true);
    EXPECT_TRUE(mess_->isVisible());
    EXPECT_EQ(mess_->width(), expectedWidth("stays"));
    MESSATIMETB("NoSuchWindow", "x", 0.1);

    // The window goes while the notice waits.
    QTimer::singleShot(20, [&] { w_->release(); });
    MESSATIMETB("WinNote", "x", 0.3);
    EXPECT_TRUE(w_.isNull() || w_->isReleased());
}

TEST(DropMenu, OpensUnderTheControl)
{
    auto* w = new Form("WinDrop", 400, 300, {200, 200, 200});
    w->move(100, 80);
    auto* b = new OwnerButton;
    b->setObjectName("butMenu");
    w->add(b);
    b->setGeometry(30, 40, 100, 25);
    w->activateNonBlocking();
    QApplication::processEvents();
    QMenu menu;
    menu.addAction("Первый");
    menu.addAction("Второй");
    SHOWBTNDROPMENU("WinDrop", "butMenu", &menu);
    EXPECT_TRUE(menu.isVisible());
    EXPECT_EQ(menu.pos(), b->mapToGlobal(QPoint(0, 25)));
    menu.close();
    SHOWBTNDROPMENU("WinDrop", "none", &menu);
    EXPECT_FALSE(menu.isVisible());
    w->release();
}

TEST(MenuColours, ThemesFromThreeColoursReachTheMenuPalettes)
{
    MenuColourTable t = menuColours();
    for (int k = 25; k <= 28; ++k) t[k - 1] = 100 + k;
    setMenuColours(t);
    const Rgb c1{250, 240, 230}, c2{10, 20, 30}, c3{200, 0, 100};
    SETMENUTHEMES({c1.number(), c2.number(), c3.number()});
    const MenuColourTable after = menuColours();
    for (int k = 25; k <= 28; ++k) EXPECT_EQ(after[k - 1], 100 + k) << "entry " << k << " kept";
    EXPECT_EQ(after[21 - 1], (Rgb{10, 36, 106}.number())) << "entries without a Qt role are kept as well";
    EXPECT_EQ(after[7 - 1], c3.number());

    QMenu menu;
    QMenuBar bar;
    menu.ensurePolished();  // class palettes take effect when a widget is polished
    bar.ensurePolished();
    EXPECT_EQ(menu.palette().color(QPalette::Base), toQColor(c1));
    EXPECT_EQ(menu.palette().color(QPalette::Highlight), toQColor(c3));
    EXPECT_EQ(menu.palette().color(QPalette::HighlightedText), QColor(Qt::white));
    EXPECT_EQ(menu.palette().color(QPalette::Active, QPalette::Text), QColor(Qt::black));
    EXPECT_EQ(menu.palette().color(QPalette::Disabled, QPalette::Text), QColor(164, 164, 164));
    EXPECT_EQ(menu.palette().color(QPalette::Shadow), QColor(168, 169, 163));
    EXPECT_EQ(bar.palette().color(QPalette::Window), toQColor(c1));
    EXPECT_EQ(bar.palette().color(QPalette::Button), toQColor(c2));
    EXPECT_EQ(bar.palette().color(QPalette::Highlight), toQColor(c3));
}

TEST(MenuBackground, BarAndOnRequestItsSubmenus)
{
    for (bool withSubmenus : {false, true}) {
        QWidget window;
        auto* bar = new QMenuBar(&window);
        QMenu* file = bar->addMenu("Файл");
        QMenu* inner = file->addMenu("Ещё");
        const QColor before = file->palette().color(QPalette::Window);
        SETMENUBACKBRUSH(&window, {12, 34, 56}, withSubmenus);
        EXPECT_EQ(bar->palette().color(QPalette::Window), QColor(12, 34, 56));
        EXPECT_TRUE(bar->autoFillBackground());
        const QColor expected = withSubmenus ? QColor(12, 34, 56) : before;
        EXPECT_EQ(file->palette().color(QPalette::Window), expected) << withSubmenus;
        EXPECT_EQ(inner->palette().color(QPalette::Window), expected) << withSubmenus;
    }
    QWidget bare;
    SETMENUBACKBRUSH(&bare, {1, 2, 3}, true);  // no menu bar: nothing
    SETMENUBACKBRUSH(nullptr, {1, 2, 3}, true);
}

TEST(CrossCursor, OnTheWindowAndItsControls)
{
    Form w("WinCross", 200, 100, {0, 0, 0});
    auto* l = new Label;
    w.add(l);
    SETWNDCROSSCURSOR(&w);
    EXPECT_EQ(w.cursor().shape(), Qt::CrossCursor);
    EXPECT_EQ(l->cursor().shape(), Qt::CrossCursor);
    SETWNDCROSSCURSOR(nullptr);
}

TEST(LockRefusal, ShownInTheStopBox)
{
    installLockRefusalBox();
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        text = box->text();
        icon = box->icon();
        box->accept();
    });
    EXPECT_FALSE(LOCKTABLE({"NOSUCHTABLE"}, 1));
    EXPECT_EQ(text, "Операция заблокирована другим пользователем. Повторите!");
    EXPECT_EQ(icon, QMessageBox::Critical);
    setLockRefusalNotice({});
}

} // namespace
} // namespace tsr
