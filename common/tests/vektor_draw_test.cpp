// VEKTOR drawing kept lines on a window by name.
#include "common/ui/vektor_draw.h"

#include "platform/ui/draw_surface.h"
#include "platform/ui/form.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace tsr {
namespace {

TEST(VektorDraw, ModeTwoDrawsTheLineAndItsTipAsKeptDrawings)
{
    auto* w = new Form("WinPlot", 400, 400, {255, 255, 255});
    w->addSurface(QRect(0, 0, 400, 400), {255, 255, 255});
    const ScreenPoint end = VEKTOR(100, 200, 90, 2, 20, {0, 0, 255}, 2, 2, "winplot");
    EXPECT_DOUBLE_EQ(end.row, 100);
    EXPECT_DOUBLE_EQ(end.col, 240);
    ASSERT_EQ(w->surface()->kept().size(), 3u);
    EXPECT_EQ(w->surface()->kept()[1].width, 4);
    EXPECT_NEAR(w->surface()->kept()[1].a.col, 230, 1e-9);
    EXPECT_NEAR(w->surface()->kept()[2].b.col, 238, 1e-9);
    w->release();
    QApplication::processEvents();
}

TEST(VektorDraw, AWindowNameThatNamesNoWindowDrawsNothing)
{
    const ScreenPoint end = VEKTOR(100, 200, 0, 1, 40, {0, 0, 0}, 1, 1, "NoSuchWindow");
    EXPECT_DOUBLE_EQ(end.row, 60);
    EXPECT_DOUBLE_EQ(end.col, 200);
}

} // namespace
} // namespace tsr
