// RASPC and its steps CVOTN, RASDKR and TREUGOBR.
#include "board/fix_solution.h"

#include "platform/rounding.h"
#include "common/time_text.h"

#include <cmath>

namespace tsr {
namespace {

constexpr Rgb kBlue{0, 0, 255};
constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kMagenta{255, 0, 255};
constexpr Rgb kFixLine{128, 64, 64};
constexpr const char* kDegreeSign = "\xB0";  // "°" in Windows-1251

// Together the steps cover 300 * 12 = 3600 s, so a search looks at most one hour past its start
// point.
constexpr int kSearchSteps = 300;
constexpr int kSearchStepSeconds = 12;

double length(ScreenPoint a, ScreenPoint b) { return std::hypot(a.row - b.row, a.col - b.col); }

bool insidePlottingSquare(ScreenPoint p)
{
    // With the centre at 370, each side lies 351 px away, about 10 miles at 35 px per mile.
    return p.row >= kPlotFirst && p.row <= kPlotLast && p.col >= kPlotFirst && p.col <= kPlotLast;
}

// Hours and minutes of a time box, read as "hh:mm:00".
long long fixSeconds(const std::string& hhmm) { return TIME2SEC(hhmm + ":00"); }

// A fix plotted from the centre, with its line from the centre.
ScreenPoint plotFix(const BoardState& s, double bearing, double miles, LineSink* sink)
{
    const ScreenPoint c = s.centre();
    // The scale here is px per mile, not per knot as in the velocity vectors: 8 miles plot 280 px
    // from the centre.
    return VEKTOR(c.row, c.col, bearing, miles, s.MPL, kFixLine, 1, 1, sink);
}

void showTargetResults(const BoardState& s, BoardResult& r)
{
    // Dereferences ADKR, ACELPL and AOTNPL unchecked, so it may run only after RASDKR has
    // succeeded and TREUGOBR has set the target motion.
    r.labels = {
        labelText("lblDk", "Dкр=", formatFixed(s.ADKR->miles, 1)),
        labelText("lblTk", "Tкр=", secondsToTimeText(s.ADKR->seconds)),
        labelText("lblKc", "Кц=", formatFixed(s.ACELPL->course, 1) + kDegreeSign),
        labelText("lblVc", "Vц=", formatFixed(s.ACELPL->speed, 1)),
        labelText("lblKo", "Кo=", formatFixed(s.AOTNPL->course, 1) + kDegreeSign),
        labelText("lblVo", "Vo=", formatFixed(s.AOTNPL->speed, 1)),
    };
    r.cmdRMEnabled = true;
}

} // namespace

void CVOTN(BoardState& state, const BoardInputs& in)
{
    if (!state.fixPoint1 || !state.fixPoint2) return;
    const ScreenPoint p1 = *state.fixPoint1, p2 = *state.fixPoint2;
    // Signed: a fix 2 earlier than fix 1 gives a negative speed, while the course still points
    // from fix 1 to fix 2.
    const long long dt = fixSeconds(in.txtT2) - fixSeconds(in.txtT1);
    const double course = vectorCourse(p1, p2);
    // Fixes of the same time give no motion rather than a division by zero.
    const double speed = dt == 0 ? 0.0 : 3600.0 * length(p1, p2) / state.MPL / static_cast<double>(dt);
    // 35 px covered in 360 s is 3600 * 35 / 35 / 360 = 10 knots. The search, the triangle and the
    // labels all work from these rounded values.
    state.AOTNPL = Motion{roundHalfAway(course, 1), roundHalfAway(speed, 1)};
}

std::optional<ClosestPoint> RASDKR(BoardState& state, int mode, LineSink* sink)
{
    // Emptied before any early return, so that a failed search leaves RASM nothing to start from,
    // even though ADKRO still holds older steps.
    state.ADKR.reset();
    const bool afterManoeuvre = mode == 2;
    const std::optional<ScreenPoint>& start = afterManoeuvre ? state.manoeuvrePoint : state.fixPoint1;
    const std::optional<Motion>& motion = afterManoeuvre ? state.AOTNPL2 : state.AOTNPL;
    if (!start || !motion) return std::nullopt;
    const Rgb colour = afterManoeuvre ? kMagenta : kRed;

    std::vector<SearchPoint> kept;
    for (int k = 1; k <= kSearchSteps; ++k) {
        // Time counts from the start point, not from the previous step, so errors do not add up:
        // at 10 knots, step 30 is 360 s and lies 1 mile out.
        const int t = kSearchStepSeconds * k;
        // A negative speed runs the step backwards, onto the reciprocal bearing.
        const ScreenPoint p =
            VEKTOR(start->row, start->col, motion->course, motion->speed * t / 3600.0, state.MPL, colour, 1, 1, sink);
        // The first step outside ends the search, even if the line would enter the square later; a
        // start point well outside therefore keeps nothing.
        if (!insidePlottingSquare(p)) break;  // drawn, but not kept
        kept.push_back({t, nearest(length(p, state.centre())), p.row, p.col});
    }
    if (kept.empty()) return std::nullopt;

    const SearchPoint* closest = &kept.front();
    // At speed 0 all steps share one distance, and the first, at 12 s, is reported.
    for (const SearchPoint& p : kept)
        if (p.distance < closest->distance) closest = &p;  // strict: on a tie the earliest stays
    // Whole px become miles here: 67 px / 35 = 1.914, kept as 1.9. RASM uses this rounded figure
    // as the lower bound for txtDM.
    state.ADKR = ClosestPoint{closest->seconds, roundHalfAway(static_cast<double>(closest->distance) / state.MPL, 1)};
    state.ADKRO = std::move(kept);
    return state.ADKR;
}

// Target motion is own motion plus relative motion, so the line from the own vector's start to the
// relative vector's tip gives it. Own 000 at 12 knots puts o 42 px below fix 1; relative 180 at 20
// knots puts r 70 px below; the 28 px between them are 8 knots on 180.
void TREUGOBR(BoardState& state, const BoardInputs& in, LineSink* sink)
{
    if (!state.fixPoint1 || !state.AOTNPL) return;
    const ScreenPoint p1 = *state.fixPoint1;
    const double k = state.vectorScale();
    const ScreenPoint r =
        VEKTOR(p1.row, p1.col, state.AOTNPL->course, state.AOTNPL->speed, k, kRed, 2, 2, sink);
    // The own vector that ends on fix 1 starts here.
    const ScreenPoint o = VEKTOR(p1.row, p1.col, in.txtCurs + 180, in.txtV, k, {}, 1, 0, nullptr);
    VEKTOR(o.row, o.col, in.txtCurs, in.txtV, k, kBlue, 2, 2, sink);
    const double course = vectorCourse(o, r);
    const double speed = length(o, r) / k;
    VEKTOR(o.row, o.col, course, speed, k, kBlack, 2, 2, sink);
    // The drawn vector uses the unrounded values; RASM later builds its triangle from these
    // rounded ones.
    state.ACELPL = Motion{roundHalfAway(course, 1), roundHalfAway(speed, 1)};
}

BoardResult RASPC(BoardState& state, const BoardInputs& in)
{
    // A bearing of exactly 0 is plotted a little east of north; the box keeps showing 0.
    const double pel1 = in.txtPel1 == 0 ? 0.1 : in.txtPel1;
    const double pel2 = in.txtPel2 == 0 ? 0.1 : in.txtPel2;
    // Both refusals come before the first write to state, so an earlier solution stays usable.
    if (in.txtV == 0) return refusal(BoardOutcome::RefusedZeroSpeed, kMsgZeroSpeed);
    if (in.txtDist1 < 1 || in.txtDist2 < 1) return refusal(BoardOutcome::RefusedDistance, kMsgDistance);

    BoardResult result;
    KeptLineList sink;
    const ScreenPoint c = state.centre();
    VEKTOR(c.row, c.col, in.txtCurs, in.txtV, state.vectorScale(), kBlue, 2, 2, &sink);
    state.fixPoint1 = plotFix(state, pel1, in.txtDist1, &sink);
    result.markers.push_back({"lblT1", *state.fixPoint1});
    state.fixPoint2 = plotFix(state, pel2, in.txtDist2, &sink);
    result.markers.push_back({"lblT2", *state.fixPoint2});
    // Needs both fix points set above, and must precede the search and the triangle, which read
    // AOTNPL.
    CVOTN(state, in);
    if (!RASDKR(state, 1, &sink)) {
        endOffBoard(result);
    } else {
        TREUGOBR(state, in, &sink);
        showTargetResults(state, result);
    }
    // Taken over on both paths: after a failed search the lines drawn so far are still handed
    // back.
    result.lines = std::move(sink.lines);
    return result;
}

} // namespace tsr
