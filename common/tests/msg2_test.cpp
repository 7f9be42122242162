// The message box: sizes, positions and results.
#include "common/ui/msg2.h"

#include "common/ui/own_button_paint.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/owner_button.h"

#include <QTest>
#include <QTimer>
#include <functional>

#include <gtest/gtest.h>

namespace tsr {
namespace {

struct Seen {
    QSize size;
    QRect label, but1, but2;
    bool hasBut1 = false, hasBut2 = false;
};

// Runs MSG2 while a timer looks at the open box and then acts on it.
int runBox(const QString& text, const std::optional<QStringList>& buttons, Seen& seen,
           const std::function<void(Form*)>& act)
{
    QTimer::singleShot(0, [&] {
        Form* w = Form::find("WinMsg");
        ASSERT_NE(w, nullptr);
        seen.size = w->size();
        seen.label = w->control("lblMess")->geometry();
        if (auto* b = w->control("But1")) { seen.hasBut1 = true; seen.but1 = b->geometry(); }
        if (auto* b = w->control("But2")) { seen.hasBut2 = true; seen.but2 = b->geometry(); }
        act(w);
    });
    return MSG2(QStringLiteral("Tessaron"), text, buttons);
}

void click(Form* w, const char* name) { QTest::mouseClick(w->control(name), Qt::LeftButton); }

TEST(Msg2, LayoutOfTheWorkedTexts)
{
    struct Case { QString text; int lines, width, height; };
    const Case cases[] = {
        {"", 0, 320, 70},
        {QString("Комплект упражнений установлен.\r\nПриятной работы!"), 2, 320, 110},
        {QString(34, 'x'), 1, 306, 90},
        {QString(35, 'x'), 1, 315, 90},
        {QString(33, 'x'), 1, 320, 90},
        {"one\r\n\r\nthree", 2, 320, 110},
        {"\r\nlead and trail\r\n", 1, 320, 90},
    };
    for (const Case& c : cases) {
        const Msg2Layout l = msg2Layout(c.text);
        EXPECT_EQ(l.lines, c.lines) << c.text.toStdString();
        EXPECT_EQ(l.width, c.width) << c.text.toStdString();
        EXPECT_EQ(l.height, c.height) << c.text.toStdString();
    }
}

TEST(Msg2, OkBoxPlacesItsButtonAndReturnsTwo)
{
    Seen seen;
    const int r = runBox(QString("Комплект упражнений установлен.\r\nПриятной работы!"), std::nullopt, seen,
                         [](Form* w) { click(w, "But1"); });
    EXPECT_EQ(r, 2);
    EXPECT_EQ(seen.size, QSize(320, 110));
    EXPECT_EQ(seen.but1, QRect(100, 70, 120, 24));
    EXPECT_EQ(seen.label, QRect(0, 20, 320, 40));
    EXPECT_FALSE(seen.hasBut2);
    EXPECT_EQ(Form::find("WinMsg"), nullptr);
}

TEST(Msg2, EmptyTextGivesTheSmallestBox)
{
    Seen seen;
    runBox("", std::nullopt, seen, [](Form* w) { click(w, "But1"); });
    EXPECT_EQ(seen.size, QSize(320, 70));
    EXPECT_EQ(seen.label.height(), 0);
    EXPECT_EQ(seen.but1.top(), 30);
}

TEST(Msg2, TwoButtonsAndTheirResults)
{
    const QStringList names{QString("Удалить"), QString("Отмена")};
    Seen seen;
    EXPECT_EQ(runBox("Удалить комплект\r\nNAV1", names, seen, [](Form* w) { click(w, "But1"); }), 1);
    EXPECT_EQ(seen.but1, QRect(35, 70, 120, 25));
    EXPECT_EQ(seen.but2, QRect(165, 70, 120, 24));
    EXPECT_EQ(runBox("x", names, seen, [](Form* w) { click(w, "But2"); }), 2);
    EXPECT_EQ(runBox("x", names, seen, [](Form* w) { w->close(); }), 2);  // the system's close command
}

TEST(Msg2, CloseRequestOnAnOkBoxReturnsTwo)
{
    Seen seen;
    EXPECT_EQ(runBox("x", std::nullopt, seen, [](Form* w) { w->requestClose(); }), 2);
}

TEST(Msg2, ButtonListsOfOtherLengthsGiveNoButtons)
{
    for (const QStringList& list : {QStringList{"a"}, QStringList{"a", "b", "c"}}) {
        Seen seen;
        EXPECT_EQ(runBox("x", list, seen, [](Form* w) { w->requestClose(); }), 2);
        EXPECT_FALSE(seen.hasBut1);
        EXPECT_FALSE(seen.hasBut2);
    }
}

TEST(Msg2, OtherWindowsAreDisabledWhileItIsOpen)
{
    auto* other = new Form("WinOther", 100, 100, {0, 0, 0});
    other->show();
    bool blocked = false;
    Seen seen;
    runBox("x", std::nullopt, seen, [&](Form* w) {
        blocked = QApplication::activeModalWidget() == w;
        click(w, "But1");
    });
    EXPECT_TRUE(blocked);
    other->release();
}

} // namespace
} // namespace tsr
