// Inputs and small readers shared by the board's tests.
#pragma once

#include "board/board_result.h"
#include "board/board_state.h"
#include "platform/cp1251.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace tsr::testing {

/// Own course 0 at 12 kn; fix 1 at 00:00 on 45° at 8 miles, fix 2 at 00:06 on 43° at 7 miles.
inline BoardInputs workedExample()
{
    BoardInputs in;
    in.txtCurs = 0;
    in.txtV = 12;
    in.txtT1 = "00:00";
    in.txtPel1 = 45;
    in.txtDist1 = 8;
    in.txtT2 = "00:06";
    in.txtPel2 = 43;
    in.txtDist2 = 7;
    return in;
}

/// Own course 280 at 7.9 kn; a target on a steady bearing of 186° from 7.4 to 8.3 miles in 8 minutes:
/// its relative speed is exactly 6.75 kn, which binary arithmetic puts a hair below the half.
inline BoardInputs steadyBearingAtAHalf()
{
    BoardInputs in;
    in.txtCurs = 280;
    in.txtV = 7.9;
    in.txtT1 = "00:00";
    in.txtPel1 = 186;
    in.txtDist1 = 7.4;
    in.txtT2 = "00:08";
    in.txtPel2 = 186;
    in.txtDist2 = 8.3;
    return in;
}

/// Own course 0 at 12 kn; a target running straight at the centre on bearing 10° from 3.1 to 2.8 miles in
/// 6 minutes (3.0 kn): its last step, at 3600 s, stands exactly 3.5 px from the centre.
inline BoardInputs radialTrackEndingOnAHalfPixel()
{
    BoardInputs in;
    in.txtCurs = 0;
    in.txtV = 12;
    in.txtT1 = "00:00";
    in.txtPel1 = 10;
    in.txtDist1 = 3.1;
    in.txtT2 = "00:06";
    in.txtPel2 = 10;
    in.txtDist2 = 2.8;
    return in;
}

/// The label texts of a result, by label name, in UTF-8.
inline std::map<std::string, std::string> labelsUtf8(const BoardResult& r)
{
    std::map<std::string, std::string> out;
    for (const LabelText& l : r.labels) out[l.name] = cp1251ToUtf8(l.text);
    return out;
}

inline void expectSamePoint(const std::optional<ScreenPoint>& a, const std::optional<ScreenPoint>& b)
{
    ASSERT_EQ(a.has_value(), b.has_value());
    if (a) {
        EXPECT_DOUBLE_EQ(a->row, b->row);
        EXPECT_DOUBLE_EQ(a->col, b->col);
    }
}

/// Every field of two board states agrees.
inline void expectSameState(const BoardState& a, const BoardState& b)
{
    EXPECT_EQ(a.AOTNPL, b.AOTNPL);
    EXPECT_EQ(a.ACELPL, b.ACELPL);
    EXPECT_EQ(a.ADKR, b.ADKR);
    EXPECT_EQ(a.ADKRO, b.ADKRO);
    EXPECT_EQ(a.AOTNPL2, b.AOTNPL2);
    expectSamePoint(a.fixPoint1, b.fixPoint1);
    expectSamePoint(a.fixPoint2, b.fixPoint2);
    expectSamePoint(a.manoeuvrePoint, b.manoeuvrePoint);
}

} // namespace tsr::testing
