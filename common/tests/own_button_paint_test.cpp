// The button painter on real pixels: faces, outlines, hover, pressed and disabled paints of the styles.
#include "common/ui/own_button_paint.h"

#include "common/palette.h"
#include "platform/ui/drawing.h"
#include "platform/ui/form.h"
#include "platform/ui/owner_button.h"

#include <QApplication>
#include <QEnterEvent>
#include <QTest>

#include <gtest/gtest.h>

namespace tsr {
namespace {

const Rgb kBack{100, 150, 100};  // the window behind the buttons

class Painter : public ::testing::Test {
protected:
    void SetUp() override
    {
        installButtonPainter();
        w = new Form("WinPaint", 300, 120, kBack);
        b = new OwnerButton;
        b->setObjectName("cmdX");
        b->setText("Caption");
        w->add(b);
        b->setGeometry(50, 40, 120, 30);
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    }
    void TearDown() override
    {
        w->release();
        QApplication::processEvents();
    }
    QImage shot()
    {
        QApplication::processEvents();
        return w->grab().toImage();
    }
    Rgb at(const QImage& img, int x, int y) { return fromQColor(img.pixelColor(50 + x, 40 + y)); }
    void hover(bool on)
    {
        if (on) {
            QEnterEvent e(QPointF(5, 5), QPointF(55, 45), QPointF(55, 45));
            QApplication::sendEvent(b, &e);
        } else {
            QEvent e(QEvent::Leave);
            QApplication::sendEvent(b, &e);
        }
    }
    Form* w = nullptr;
    OwnerButton* b = nullptr;
};

constexpr Rgb kDark{64, 64, 64}, kMiddle{196, 196, 196}, kLight{220, 220, 220};
constexpr Rgb kBlack{0, 0, 0}, kWhite{255, 255, 255}, kGrey{128, 128, 128};

TEST_F(Painter, StartWindowStyleIsFlatDarkAndDarkensToBlackInItsCentreUnderTheMouse)
{
    b->setCargo("4");
    QImage img = shot();
    EXPECT_EQ(at(img, 3, 15), kDark);
    EXPECT_EQ(at(img, 60, 2), kDark);
    EXPECT_EQ(at(img, -1, 15), kBlack);   // outline one pixel outside the face
    EXPECT_EQ(at(img, -2, 15), kBack);
    EXPECT_EQ(b->captionColor(), kMiddle);
    hover(true);
    img = shot();
    EXPECT_EQ(at(img, 0, 15), kDark);
    EXPECT_EQ(at(img, 59, 2), kBlack);
    EXPECT_EQ(at(img, 119, 15), kDark);
    EXPECT_EQ(at(img, -1, 15), kMiddle);
    EXPECT_EQ(b->captionColor(), kLight);
}

TEST_F(Painter, MessageBoxStyleRunsFromMiddleToLightAndBack)
{
    b->setCargo("1");
    QImage img = shot();
    EXPECT_EQ(at(img, 0, 15), kMiddle);
    EXPECT_EQ(at(img, 59, 2), kLight);
    EXPECT_EQ(at(img, 119, 15), kMiddle);
    EXPECT_EQ(at(img, -1, 15), kGrey);
    EXPECT_EQ(b->captionColor(), kBlack);
    hover(true);
    img = shot();
    EXPECT_EQ(at(img, 0, 15), kLight);
    EXPECT_EQ(at(img, 119, 15), kLight);
    EXPECT_EQ(at(img, -1, 15), kBlack);
}

TEST_F(Painter, EmptyCargoAndUnknownIdPaintTheRadarStyle)
{
    for (const char* cargo : {"", "3"}) {
        b->setCargo(cargo);
        hover(false);
        QImage img = shot();
        EXPECT_EQ(at(img, 10, 15), kDark) << cargo;
        EXPECT_EQ(at(img, -1, 15), kBlack) << cargo;
        EXPECT_EQ(b->captionColor(), kMiddle) << cargo;
        hover(true);
        img = shot();
        EXPECT_EQ(at(img, -1, 15), kLight) << cargo;
        EXPECT_EQ(b->captionColor(), kWhite) << cargo;
    }
}

TEST_F(Painter, RoundedOutlineLeavesItsCornersOpen)
{
    b->setCargo("");
    QImage img = shot();
    EXPECT_EQ(at(img, -1, -1), kBack);   // rounded corner
    EXPECT_EQ(at(img, 60, -1), kBlack);  // straight edge
    b->setCargo("4");
    img = shot();
    EXPECT_EQ(at(img, -1, -1), kBlack);  // rectangle corner
}

TEST_F(Painter, PressedPaintKeepsFaceAndOutlineAndDrawsTheCaptionAgainShifted)
{
    b->setCargo("6");
    b->setText("WWWW");
    hover(true);
    const QImage before = shot();
    b->setDown(true);
    const QImage pressed = shot();
    EXPECT_EQ(at(pressed, 2, 2), at(before, 2, 2));    // face not refilled
    EXPECT_EQ(at(pressed, -1, 15), kLight);            // outline stays the hover one
    int changed = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 120; ++x) changed += at(pressed, x, y) == at(before, x, y) ? 0 : 1;
    EXPECT_GT(changed, 0);                             // a second caption, shifted
    b->setDown(false);
    const QImage released = shot();
    EXPECT_EQ(released.copy(50, 40, 120, 30), before.copy(50, 40, 120, 30));
}

TEST_F(Painter, DisabledButtonShowsFaceAndEmbossedCaptionNeverTheStyleColour)
{
    b->setCargo("1");
    b->setText("MMMMMMMM");
    b->setEnabled(false);
    const QImage img = shot();
    EXPECT_EQ(at(img, 0, 2), kMiddle);
    EXPECT_EQ(at(img, -1, 15), kGrey);
    bool shadow = false, black = false;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 120; ++x) {
            const Rgb c = at(img, x, y);
            shadow |= c == systemButtonShadow();
            black |= c == kBlack;
        }
    EXPECT_TRUE(shadow);
    EXPECT_FALSE(black);
}

TEST_F(Painter, KeyboardFocusShowsTheStylesHoverOutlineAroundAndInsideTheFaceAClickedFocusNone)
{
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    b->clearFocus();  // the window's activation gave it the focus, unmarked, as no key brought it there
    struct Case { const char* cargo; Rgb normal, focused; };
    const Case cases[] = {{"", kBlack, kLight}, {"1", kGrey, kBlack}, {"4", kBlack, kMiddle}, {"6", kGrey, kLight}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cargo);
        b->setCargo(c.cargo);
        b->setFocus(Qt::TabFocusReason);
        QImage img = shot();
        EXPECT_TRUE(b->showsFocus());
        EXPECT_EQ(at(img, -1, 15), c.focused);   // the outline around the face
        EXPECT_EQ(at(img, 1, 15), c.focused);    // and once more just inside it
        EXPECT_EQ(at(img, 60, 1), c.focused);
        b->clearFocus();
        img = shot();
        EXPECT_EQ(at(img, -1, 15), c.normal);
        EXPECT_NE(at(img, 1, 15), c.focused);
        // Focus that a click gave shows nothing: the mouse user sees the buttons as they always were.
        b->setFocus(Qt::MouseFocusReason);
        img = shot();
        EXPECT_FALSE(b->showsFocus());
        EXPECT_EQ(at(img, -1, 15), c.normal);
        b->clearFocus();
    }
}

TEST_F(Painter, PictureOnTheLeftOfANarrowButton)
{
    QImage pic(16, 16, QImage::Format_RGB32);
    pic.fill(QColor(255, 0, 255));                    // the key: top-left pixel
    for (int y = 4; y < 12; ++y)
        for (int x = 4; x < 12; ++x) pic.setPixelColor(x, y, QColor(0, 200, 0));
    registerPicture("TESTPIC", pic);
    b->setGeometry(50, 40, 100, 22);
    b->setCargo("6");
    b->setText("");
    b->setPictureName("TESTPIC");
    const QImage img = shot();
    // Without a caption the picture is centred: column nearest(50 - 8) = 42, row nearest(11 - 8) = 3.
    EXPECT_EQ(at(img, 42 + 4, 3 + 4), (Rgb{0, 200, 0}));
    EXPECT_EQ(at(img, 42, 3), kDark);                 // keyed out
    b->setText("   Caption");
    const QImage withCaption = shot();
    EXPECT_EQ(at(withCaption, 5 + 4, 3 + 4), (Rgb{0, 200, 0}));  // picture at (5, 3)
}

} // namespace
} // namespace tsr
