// RASM: the new velocity triangle at the manoeuvre point and the closest point that follows from it.
#include "board/avoiding_manoeuvre.h"

#include "board/fix_solution.h"
#include "platform/rounding.h"
#include "common/time_text.h"

#include <cmath>

namespace tsr {
namespace {

constexpr Rgb kBlue{0, 0, 255};
constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kMagenta{255, 0, 255};
constexpr const char* kDegreeSign = "\xB0";  // "°" in Windows-1251

// txtDM kept between the closest distance and the distance of fix 1.
double distanceInRange(double typed, double closest, double fix1)
{
    if (typed < closest) return closest;
    if (typed > fix1) return fix1;
    return typed;
}

// Index of the first search point that qualifies, or npos.
std::size_t firstQualifying(const std::vector<SearchPoint>& points, bool byTime, double limit)
{
    for (std::size_t i = 0; i < points.size(); ++i) {
        const bool ok = byTime ? points[i].seconds >= limit : static_cast<double>(points[i].distance) <= limit;
        if (ok) return i;
    }
    return std::string::npos;
}

void showManoeuvreResults(const BoardState& s, BoardResult& r)
{
    r.labels = {
        labelText("lblDk2", "Dкр=", formatFixed(s.ADKR->miles, 1)),
        labelText("lblTk2", "Tкр=", secondsToTimeText(s.ADKR->seconds)),
        labelText("lblKo2", "Кo=", formatFixed(s.AOTNPL2->course, 2) + kDegreeSign),
        labelText("lblVo2", "Vo=", formatFixed(s.AOTNPL2->speed, 2)),
    };
}

} // namespace

BoardResult RASM(BoardState& state, const BoardInputs& in)
{
    state.AOTNPL2.reset();
    // Without a target calculation's closest point there is nothing to start from.
    if (!state.ADKR || !state.ACELPL || state.ADKRO.empty())
        return refusal(BoardOutcome::NoManoeuvrePoint, kMsgNoManoeuvrePoint);

    BoardResult result;
    const bool byTime = in.rgpDT == 2;
    double limit = in.txtTM * 60;
    if (!byTime) {
        const double dm = distanceInRange(in.txtDM, state.ADKR->miles, in.txtDist1);
        if (dm != in.txtDM) result.txtDM = dm;
        limit = dm * state.MPL;
    }
    std::size_t chosen = firstQualifying(state.ADKRO, byTime, limit);
    if (chosen == std::string::npos) {
        result.outcome = BoardOutcome::NoManoeuvrePoint;
        result.message = refusal(BoardOutcome::NoManoeuvrePoint, kMsgNoManoeuvrePoint).message;
        return result;  // the corrected txtDM still shows what was tried
    }
    // The last step may lie on the edge of the plotting square; the one before it leaves room.
    if (chosen + 1 == state.ADKRO.size() && chosen > 0) --chosen;
    const ScreenPoint m{state.ADKRO[chosen].row, state.ADKRO[chosen].col};
    state.manoeuvrePoint = m;
    result.markers.push_back({"lblTM", {m.row - 2, m.col - 2}});

    KeptLineList sink;
    const double k = state.vectorScale();
    const ScreenPoint c = state.centre();
    VEKTOR(c.row, c.col, in.txtCurs2, in.txtV2, k, kBlue, 2, 2, &sink);
    const ScreenPoint o2 = VEKTOR(m.row, m.col, in.txtCurs2 + 180, in.txtV2, k, {}, 1, 0, nullptr);
    VEKTOR(o2.row, o2.col, in.txtCurs2, in.txtV2, k, kBlue, 2, 2, &sink);
    const ScreenPoint t2 = VEKTOR(o2.row, o2.col, state.ACELPL->course, state.ACELPL->speed, k, kBlack, 2, 2, &sink);
    const double l = std::hypot(t2.row - m.row, t2.col - m.col);
    const double course = vectorCourse(m, t2);
    VEKTOR(m.row, m.col, course, l, 1, kMagenta, 2, 2, &sink);
    state.AOTNPL2 = Motion{course, l / k};

    if (!RASDKR(state, 2, &sink)) {
        endOffBoard(result);
    } else {
        showManoeuvreResults(state, result);
        result.cmdRMEnabled = false;
    }
    result.lines = std::move(sink.lines);
    return result;
}

} // namespace tsr
