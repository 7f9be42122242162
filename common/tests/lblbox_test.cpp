// Window frames.
#include "common/ui/lblbox.h"

#include "platform/ui/controls.h"
#include "platform/ui/form.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace tsr {
namespace {

TEST(Lblbox, FourEdgesCoverTheirCorners)
{
    auto* w = new Form("WinFrame", 560, 320, {32, 32, 32});
    LBLBOX(*w, "lblW", 0, 0, 316, 556, 4, {128, 128, 128}, {10, 20, 30});
    EXPECT_EQ(w->control("lblW1")->geometry(), QRect(0, 0, 556, 4));
    EXPECT_EQ(w->control("lblW2")->geometry(), QRect(0, 0, 4, 316));
    EXPECT_EQ(w->control("lblW3")->geometry(), QRect(0, 316, 556, 4));
    EXPECT_EQ(w->control("lblW4")->geometry(), QRect(556, 0, 4, 320));
    EXPECT_EQ(w->get<Label>("lblW3")->backColor(), (Rgb{10, 20, 30}));
    EXPECT_EQ(w->get<Label>("lblW1")->backColor(), (Rgb{128, 128, 128}));
    EXPECT_EQ(w->control("CapBox"), nullptr);
    w->release();
    QApplication::processEvents();
}

TEST(Lblbox, CaptionModeAddsBarLineAndCloseGlyph)
{
    auto* w = new Form("WinCap", 400, 200, {0, 0, 0});
    LBLBOX(*w, "lblW", 0, 0, 198, 398, 2, {64, 64, 64}, {64, 64, 64}, QString("Title"), true);
    EXPECT_EQ(w->control("CapBox")->geometry(), QRect(0, 1, 368, 25));
    EXPECT_EQ(w->control("Line1")->geometry(), QRect(0, 27, 398, 1));
    ASSERT_NE(w->control("lblCls"), nullptr);
    EXPECT_EQ(w->control("lblCls")->geometry(), QRect(368, -8, 30, 34));
    EXPECT_EQ(w->get<Label>("lblCls")->text(), QString(QChar(0x00D7)));
    EXPECT_EQ(w->control("lblCls")->toolTip(), QString("Закрыть"));
    w->get<Label>("lblCls")->onClick();
    EXPECT_TRUE(w->isReleased());
    QApplication::processEvents();
}

} // namespace
} // namespace tsr
