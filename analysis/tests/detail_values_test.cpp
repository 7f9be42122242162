#include "analysis/detail_values.h"

#include "platform/cp1251.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tsr {
namespace {

TEST(DetailValues, WindowColours)
{
    const Rgb want[] = {{200, 180, 180}, {180, 200, 180}, {180, 180, 200}, {200, 180, 200}, {180, 200, 200}};
    for (int k = 1; k <= 5; ++k) EXPECT_EQ(detailWindowColour(k), want[k - 1]) << k;
}

TEST(DetailValues, TitleAndTargetOfControl)
{
    EXPECT_EQ(cp1251ToUtf8(detailTitle(3)), "Цель №3");
    EXPECT_EQ(targetOfControlName("LblCel4"), 4);
    EXPECT_EQ(targetOfControlName("CSLblCel1"), 1);
    EXPECT_EQ(targetOfControlName("lblCel0"), 0);
    EXPECT_EQ(targetOfControlName(""), 0);
}

ManoeuvreSample record()
{
    ManoeuvreSample r;
    r.time = "00:12:00";
    r.setValue(2, 0);
    r.setValue(3, 10);
    const int b = ManoeuvreSample::targetBase(2);
    const double v[] = {45, 7.25, 123.4, 3.5, 351.9, 9.8};
    for (int j = 0; j < 6; ++j) r.setValue(b + j, v[j]);
    return r;
}

TEST(DetailValues, TextsInFixedFields)
{
    const DetailTexts t = detailTexts(record(), 2);
    EXPECT_EQ(cp1251ToUtf8(t.lblK), "Кц  45.0°");
    EXPECT_EQ(cp1251ToUtf8(t.lblV), "Vц  7.3");
    EXPECT_EQ(cp1251ToUtf8(t.lblP), "Пц 123.4°");
    EXPECT_EQ(cp1251ToUtf8(t.lblD), "Dц  3.5");
    EXPECT_EQ(cp1251ToUtf8(t.lblOK), "Ко 351.9°");
    EXPECT_EQ(cp1251ToUtf8(t.lblOV), "Vо  9.8");
}

TEST(DetailValues, TriangleFromTheFixedPoint)
{
    // Own 10 kn north, target stopped: relative motion 180° at 10 kn leads back to the fixed point.
    ManoeuvreSample r;
    r.setValue(2, 0);
    r.setValue(3, 10);
    const int b = ManoeuvreSample::targetBase(1);
    r.setValue(b + 4, 180);
    r.setValue(b + 5, 10);
    KeptLineList lines;
    detailVectors(r, 1, &lines);
    // Each vector is its line followed by the lines of its thickened tip.
    std::vector<KeptLine> shafts;
    for (const KeptLine& l : lines.lines)
        if (l.width == 2) shafts.push_back(l);
    ASSERT_EQ(shafts.size(), 3u);
    EXPECT_EQ(shafts[0].colour, (Rgb{0, 0, 0}));
    EXPECT_NEAR(shafts[0].to.row, 70, 1e-9);
    EXPECT_EQ(shafts[1].colour, (Rgb{200, 0, 0}));
    EXPECT_NEAR(shafts[1].to.row, 130, 1e-9);  // speed 0: no length
    const KeptLine& rel = shafts[2];
    EXPECT_EQ(rel.colour, (Rgb{255, 255, 255}));
    EXPECT_NEAR(rel.from.row, 70, 1e-9);
    EXPECT_NEAR(rel.to.row, 130, 1e-9);
    EXPECT_NEAR(rel.to.col, 130, 1e-9);
}

} // namespace
} // namespace tsr
