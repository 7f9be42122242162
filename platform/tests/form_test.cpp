// Windows and controls by name, activation kinds, drawing layers, close requests.
#include "platform/ui/control_table.h"
#include "platform/ui/controls.h"
#include "platform/ui/draw_surface.h"
#include "platform/ui/form.h"
#include "platform/ui/owner_button.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QSlider>
#include <QSpinBox>

#include <gtest/gtest.h>

namespace tsr {
namespace {

constexpr ControlSpec kRows[] = {
    {.name = "img1", .kind = Kind::Picture, .row = 10, .col = 10, .width = 50, .height = 50, .picture = "NOPE"},
    {.name = "lblTime", .kind = Kind::Label, .row = 5, .col = 100, .width = 60, .height = 20, .text = "00:00:00"},
    {.name = "txtV", .kind = Kind::NumberBox, .row = 40, .col = 100, .width = 50, .height = 24, .text = "12", .mask = "99.9"},
    {.name = "cmdGo", .kind = Kind::OwnerButton, .row = 80, .col = 100, .width = 100, .height = 22, .text = "Go", .cargo = "1"},
};

TEST(Form, FindsWindowsAndControlsWithoutRegardToCase)
{
    auto* f = new Form("WinTest", 300, 200, {196, 196, 196});
    buildControls(*f, kRows, {"Arial", 10});
    EXPECT_EQ(Form::find("wintest"), f);
    ASSERT_NE(f->get<Label>("LBLTIME"), nullptr);
    EXPECT_EQ(f->get<Label>("lbltime")->text(), "00:00:00");
    EXPECT_EQ(f->get<NumberBox>("txtv")->text(), "12.0");
    EXPECT_EQ(f->get<OwnerButton>("cmdgo")->cargo(), "1");
    EXPECT_EQ(f->control("nothing"), nullptr);
    EXPECT_EQ(f->get<Label>("lblTime")->geometry(), QRect(100, 5, 60, 20));
    f->release();
    EXPECT_EQ(Form::find("WinTest"), nullptr);
    QApplication::processEvents();
}

// Texts from files (exercise titles, names) may hold "<", ">" and "&": a label shows them as they are.
TEST(Form, LabelsShowTheirTextPlainNeverAsMarkup)
{
    auto* f = new Form("WinPlain", 600, 100, {196, 196, 196});
    buildControls(*f, kRows, {"Arial", 10});
    auto* l = f->get<Label>("lblTime");
    const QString markup = QStringLiteral("<img src=\"x\"><script>alert(1)</script>A & B <b>bold</b>");
    l->setText(markup);
    l->adjustSize();
    EXPECT_EQ(l->textFormat(), Qt::PlainText);
    // Markup would swallow its tags; the plain text keeps every character.
    EXPECT_GE(l->width(), l->fontMetrics().horizontalAdvance(markup));
    EXPECT_EQ((new Label(f))->textFormat(), Qt::PlainText);
    f->release();
    QApplication::processEvents();
}

// A readout set again and again comes back to texts it showed before: each is sized as a new label would size it,
// also after its font changed.
TEST(Form, ALabelSetBackToAnEarlierTextIsSizedForItsFontNow)
{
    auto* f = new Form("WinFit", 600, 100, {196, 196, 196});
    buildControls(*f, kRows, {"Arial", 10});
    auto* l = f->get<Label>("lblTime");
    const QString longer = QStringLiteral("00:00:00 and a good deal more");
    // The same control on a window of its own, shown the text once.
    const auto sizedAfresh = [&](const QString& text) {
        auto* other = new Form("WinFitFresh", 600, 100, {196, 196, 196});
        buildControls(*other, kRows, {"Arial", 10});
        auto* fresh = other->get<Label>("lblTime");
        fresh->setFont(l->font());
        fresh->setText(text);
        const QRect r = fresh->geometry();
        other->release();
        return r;
    };
    for (const int points : {10, 20, 8}) {
        l->setFont(QFont(l->font().family(), points));
        for (const QString& text : {longer, QStringLiteral("00:00:00"), longer, QStringLiteral("00:00:01")}) {
            l->setText(text);
            EXPECT_EQ(l->geometry(), sizedAfresh(text)) << points << " points, " << text.toStdString();
            if (text == longer) {
                EXPECT_GT(l->width(), 60) << points << " points";
            }
        }
    }
    f->release();
    QApplication::processEvents();
}

// A picture within the window's drawing surface is drawn into it; one outside stays a control, and every control
// stands above the surface.
TEST(Form, PicturesInTheDrawingAreaArePartOfItsPictureAndControlsStandAboveIt)
{
    auto* f = new Form("WinZ", 300, 200, {0, 0, 0});
    EXPECT_EQ(f->surface(), nullptr);
    DrawSurface* s = f->addSurface(QRect(0, 0, 90, 90), {0, 0, 0});
    EXPECT_EQ(f->addSurface(QRect(0, 0, 10, 10), {0, 0, 0}), s) << "one surface per window";
    const ControlSpec outside[] = {
        {.name = "img2", .kind = Kind::Picture, .row = 100, .col = 200, .width = 20, .height = 20, .picture = "NOPE"}};
    buildControls(*f, kRows, {"Arial", 10});
    buildControls(*f, outside, {"Arial", 10});
    EXPECT_EQ(f->control("img1"), nullptr);
    ASSERT_NE(f->get<Picture>("img2"), nullptr);
    const QObjectList& kids = f->children();
    const auto pos = [&](QObject* o) { return kids.indexOf(o); };
    EXPECT_GT(pos(f->control("lblTime")), pos(s));
    EXPECT_GT(pos(f->control("img2")), pos(s));
    f->release();
    QApplication::processEvents();
}

TEST(Form, BlockingActivationReturnsWhenReleasedAndTimersTick)
{
    auto* f = new Form("WinLoop", 100, 100, {0, 0, 0});
    int ticks = 0;
    f->addTimer("tmr", 10, [&] {
        if (++ticks == 3) f->release();
    });
    bool released = false;
    f->setReleaseHandler([&] { released = true; });
    f->activateBlocking();
    EXPECT_EQ(ticks, 3);
    EXPECT_TRUE(released);
    QApplication::processEvents();
}

TEST(Form, CloseRequestGoesToItsHandler)
{
    auto* f = new Form("WinClose", 100, 100, {0, 0, 0});
    int requests = 0;
    f->setCloseRequestHandler([&] { ++requests; });
    f->show();
    f->close();            // the system's close command
    f->requestClose();     // Alt+F4
    EXPECT_EQ(requests, 2);
    EXPECT_TRUE(f->isVisible());
    f->release();
    QApplication::processEvents();
}

// Alt+F4 pressed on the keyboard, with and without a window's own Alt+F4 hot key.
TEST(Form, AltF4KeyReachesTheCloseRequestOnce)
{
    auto* own = new Form("WinOwnKey", 100, 100, {0, 0, 0});
    int requests = 0;
    own->addHotKey(QKeySequence(Qt::ALT | Qt::Key_F4), [&] { ++requests; });
    own->show();
    own->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(own));
    QTest::keyClick(own, Qt::Key_F4, Qt::AltModifier);
    EXPECT_EQ(requests, 1);
    own->close();  // the system's close command goes the same way
    EXPECT_EQ(requests, 2);
    EXPECT_FALSE(own->isReleased());
    own->release();

    auto* plain = new Form("WinPlainKey", 100, 100, {0, 0, 0});
    plain->show();
    plain->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(plain));
    QTest::keyClick(plain, Qt::Key_F4, Qt::AltModifier);
    EXPECT_TRUE(plain->isReleased());
    QApplication::processEvents();
}

// A kept rectangle's outline runs through its two corner pixels and not one pixel beyond.
TEST(Form, KeptRectangleCoversItsCornersExactly)
{
    auto* f = new Form("WinRect", 100, 100, {255, 255, 255});
    f->addSurface(QRect(0, 0, 100, 100), {255, 255, 255});
    f->surface()->keptRect({10.7, 20.2}, {13.9, 24.5}, {0, 0, 0}, 1);  // rows 10..13, columns 20..24
    const QImage img = f->grab().toImage();
    const auto black = [&](int row, int col) { return img.pixelColor(col, row) == QColor(0, 0, 0); };
    for (int row = 8; row <= 16; ++row) {
        for (int col = 18; col <= 27; ++col) {
            const bool inside = row >= 10 && row <= 13 && col >= 20 && col <= 24;
            const bool edge = inside && (row == 10 || row == 13 || col == 20 || col == 24);
            EXPECT_EQ(black(row, col), edge) << row << "," << col;
        }
    }
    f->release();
    QApplication::processEvents();
}

TEST(Form, ComboListRunsItsChangeHandlerOnEveryNewValue)
{
    auto* f = new Form("WinCombo", 100, 100, {0, 0, 0});
    auto* c = new ComboList;
    c->setObjectName("cboPCG");
    f->add(c);
    std::vector<int> seen;
    c->onChange = [&](int v) { seen.push_back(v); };
    c->addEntry("a", 1);
    c->addEntry("b", 2);
    c->setValue(2);
    c->setValue(2);  // equal to the current one: nothing
    c->setValue(1);
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 1}));
    f->release();
    QApplication::processEvents();
}

} // namespace
} // namespace tsr

namespace tsr {
TEST(Form, SpinnerAndSliderTakeTheirRangeFromTheMask)
{
    constexpr ControlSpec rows[] = {
        {.name = "spnRate", .kind = Kind::Spinner, .row = 0, .col = 0, .width = 60, .height = 24, .text = "5", .mask = "0:10"},
        {.name = "sldRudder", .kind = Kind::Slider, .row = 30, .col = 0, .width = 100, .height = 24, .text = "-3", .mask = "-35:35"},
    };
    auto* f = new Form("WinSpin", 200, 100, {0, 0, 0});
    buildControls(*f, rows, {"Arial", 10});
    EXPECT_EQ(f->get<QSpinBox>("spnrate")->value(), 5);
    EXPECT_EQ(f->get<QSpinBox>("spnrate")->maximum(), 10);
    EXPECT_EQ(f->get<QSlider>("sldrudder")->value(), -3);
    EXPECT_EQ(f->get<QSlider>("sldrudder")->minimum(), -35);
    f->release();
    QApplication::processEvents();
}
} // namespace tsr

namespace tsr {
TEST(Form, ComboListChoosingANumberNoEntryCarriesChoosesNone)
{
    ComboList c;
    std::vector<int> seen;
    c.onChange = [&](int v) { seen.push_back(v); };
    c.setValue(3);  // empty list: nothing to choose, the value stays 0
    EXPECT_TRUE(seen.empty());
    c.addEntry("a", 1);
    c.setValue(1);
    c.setValue(7);  // no such entry: none chosen
    EXPECT_EQ(c.value(), 0);
    EXPECT_EQ(seen, (std::vector<int>{1, 0}));
}
} // namespace tsr
