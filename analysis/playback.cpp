#include "analysis/playback.h"

#include "common/time_text.h"
#include "platform/cp1251.h"

#include <algorithm>

namespace tsr {

namespace {
constexpr Rgb kGrey{128, 128, 128};
constexpr Rgb kBlack{0, 0, 0};
constexpr int kOwnRow = 44;
constexpr int kOwnCol = 45;

ScreenPoint ownAt(const ManoeuvreSample& r) { return {r.value(kOwnRow), r.value(kOwnCol)}; }
void setOwn(ManoeuvreSample& r, ScreenPoint p)
{
    r.setValue(kOwnRow, p.row);
    r.setValue(kOwnCol, p.col);
}
ScreenPoint targetAt(const ManoeuvreSample& r, int k)
{
    const int b = ManoeuvreSample::targetBase(k);
    return {r.value(b + 6), r.value(b + 7)};
}
void setTarget(ManoeuvreSample& r, int k, ScreenPoint p)
{
    const int b = ManoeuvreSample::targetBase(k);
    r.setValue(b + 6, p.row);
    r.setValue(b + 7, p.col);
}
} // namespace

void openLogInState(AnalysisState& s, const ManoeuvreLog& log)
{
    s.EXERNAME = log.exerciseName;
    s.AMANEVR = log.ok() ? log.records : std::vector<ManoeuvreSample>{};
    s.ALCEL = log.ok() ? log.present : std::array<bool, kLogTargets>{};
    s.AMIND = log.ok() ? log.closest : std::array<ClosestApproach, kLogTargets>{};
    s.LSTARTANAL = false;
    s.LSHOWLINE = false;
}

double plotScale(int R, int nmas)
{
    const int n = std::clamp(nmas, 1, static_cast<int>(kPlotScales.size()));
    return static_cast<double>(R) / kPlotScales[static_cast<std::size_t>(n - 1)];
}

void reconstructTracks(std::vector<ManoeuvreSample>& records, const std::array<bool, kLogTargets>& present,
                       ScreenPoint origin, double pixelsPerMile, int pen, LineSink* sink)
{
    if (records.empty()) return;
    ManoeuvreSample& first = records.front();
    const double runSeconds = static_cast<double>(TIME2SEC(records.back().time));
    VEKTOR(origin.row, origin.col, first.ownCourse(), first.ownSpeed() * runSeconds / 3600, pixelsPerMile, kGrey,
           1, 1, sink);
    setOwn(first, origin);
    for (int k = 1; k <= kLogTargets; ++k) {
        if (!present[k - 1]) continue;
        const TargetValues t = first.target(k);
        setTarget(first, k, VEKTOR(origin.row, origin.col, t.bearing, t.distance, pixelsPerMile, kBlack, 1, 0, nullptr));
    }
    for (std::size_t i = 1; i < records.size(); ++i) {
        const ManoeuvreSample& prev = records[i - 1];
        ManoeuvreSample& cur = records[i];
        const double hours = static_cast<double>(TIME2SEC(cur.time) - TIME2SEC(prev.time)) / 3600;
        const ScreenPoint o = ownAt(prev);
        setOwn(cur, VEKTOR(o.row, o.col, cur.ownCourse(), cur.ownSpeed() * hours, pixelsPerMile, kBlack, pen, 1, sink));
        for (int k = 1; k <= kLogTargets; ++k) {
            if (!present[k - 1]) continue;
            const ScreenPoint p = targetAt(prev, k);
            const TargetValues t = cur.target(k);
            setTarget(cur, k,
                      VEKTOR(p.row, p.col, t.course, t.speed * hours, pixelsPerMile, kTargetColours[k - 1], pen, 1, sink));
        }
    }
}

void LINEKURSA(AnalysisState& s, LineSink* sink)
{
    if (!s.LSTARTANAL) return;
    reconstructTracks(s.AMANEVR, s.ALCEL, s.ARCCENT, s.M, 1, sink);
    s.LSHOWLINE = true;
}

bool STARTA(AnalysisState& s)
{
    if (s.AMANEVR.empty()) return false;
    s.LSTARTANAL = true;
    s.LAVT = true;
    s.IMANEVR = 1;
    return true;
}

TimerTick TIMERPLAN(AnalysisState& s)
{
    s.NTIMEANAL += 1;
    if (s.NTIMEANAL < s.NSPEEDANAL) return {false, true};
    s.NTIMEANAL = 0;
    if (s.IMANEVR >= s.recordCount()) return {false, false};
    s.IMANEVR += 1;
    return {true, true};
}

bool CLICKAUTO(AnalysisState& s)
{
    if (!s.LSHOWLINE) return false;
    s.LAVT = !s.LAVT;
    return true;
}

std::string autoCaption(bool automatic)
{
    return utf8ToCp1251(automatic ? "Автомат." : "Ручное");
}

bool MOVEHAND(AnalysisState& s, int p)
{
    if (!s.LSHOWLINE || s.LAVT) return false;
    const int n = s.recordCount();
    int i = s.IMANEVR;
    switch (p) {
    case 1: i = 2; break;
    case 2: i = std::max(i - 1, 2); break;
    case 3: i = std::min(i + 1, n - 1); break;
    case 4: i = n - 1; break;
    default: return false;
    }
    // Logs of fewer than three records have no records 2..N - 1: the nearest record inside 1..N.
    s.IMANEVR = std::clamp(i, 1, std::max(n, 1));
    return true;
}

bool ZOOM(AnalysisState& s, int p)
{
    if (!s.LSHOWLINE) return false;
    const int last = static_cast<int>(kPlotScales.size());
    if (p == 1 && s.NMAS < last) ++s.NMAS;
    else if (p == 2 && s.NMAS > 1) --s.NMAS;
    else return false;
    s.M = plotScale(s.R, s.NMAS);
    return true;
}

bool MOVECENT(AnalysisState& s, int p)
{
    if (!s.LSHOWLINE) return false;
    ScreenPoint& o = s.ARCCENT;
    if (p == 1 && o.row != 100) o.row -= 50;
    else if (p == 2 && o.row != 800) o.row += 50;
    else if (p == 3 && o.col != 100) o.col -= 50;
    else if (p == 4 && o.col != 1000) o.col += 50;
    else return false;
    return true;
}

DotPlaces dotPlaces(const ManoeuvreSample& r)
{
    DotPlaces d;
    d.own = ownAt(r);
    for (int k = 1; k <= kLogTargets; ++k) {
        const ScreenPoint p = targetAt(r, k);
        d.targets[k - 1] = {p.row - 1, p.col - 1};
    }
    return d;
}

ScreenPoint glyphPlace(ScreenPoint position) { return {position.row - 7, position.col - 7}; }

} // namespace tsr
