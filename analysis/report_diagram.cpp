#include "analysis/report_diagram.h"

#include "analysis/playback.h"
#include "common/time_text.h"

namespace tsr {

namespace {
constexpr Rgb kGridColour{220, 220, 220};
constexpr Rgb kGrey{128, 128, 128};
constexpr Rgb kBlack{0, 0, 0};
constexpr long long kMarkEvery = 360;  // six minutes

void addGrid(ReportDiagram& d)
{
    const int W = kDiagramWidth;
    const int H = kDiagramHeight;
    const int rowStep = (H - 20) / 10;
    for (int r = rowStep; r <= H - 20; r += rowStep) d.add(KeptLine{{double(r), 0}, {double(r), double(W)}, kGridColour, 1});
    const int colStep = W / 10;
    for (int c = colStep; c <= W; c += colStep) d.add(KeptLine{{0, double(c)}, {double(H - 30), double(c)}, kGridColour, 1});
    d.add(KeptLine{{double(H - 32), 0}, {double(H - 32), double(W)}, kGrey, 1});
}

DiagramText symbol(ScreenPoint at, int code, bool bold, Rgb colour)
{
    return {{at.row - 7, at.col - 7}, std::string(1, static_cast<char>(code)), "Wingdings", 12, bold, colour};
}

void addTimeMark(ReportDiagram& d, ScreenPoint p, const std::string& time)
{
    d.add(DiagramRect{{p.row - 2, p.col - 2}, {p.row + 1, p.col + 2}, kBlack});
    d.add(DiagramText{{p.row + 1, p.col}, time.substr(0, 5), "Arial", 7, false, kBlack});
}
} // namespace

ScreenPoint diagramOrigin(double c)
{
    return {(c > 90 && c < 270) ? 250.0 : 350.0, c > 180 ? 350.0 : 250.0};
}

ReportDiagram PAINTREP(std::vector<ManoeuvreSample> records, const std::array<bool, kLogTargets>& present)
{
    ReportDiagram d;
    if (records.empty()) return d;
    addGrid(d);
    const ScreenPoint origin = diagramOrigin(records.front().ownCourse());
    // The reconstruction gives the course line, then per record the own leg and each present target's.
    KeptLineList legs;
    reconstructTracks(records, present, origin, kDiagramPixelsPerMile, 2, &legs);
    std::size_t next = 0;
    d.add(legs.lines[next++]);
    d.add(symbol(origin, 128, false, kBlack));
    const ManoeuvreSample& first = records.front();
    for (int k = 1; k <= kLogTargets; ++k)
        if (present[k - 1]) d.add(symbol({first.target(k).row, first.target(k).col}, 128 + k, true, kTargetColours[k - 1]));
    for (std::size_t i = 1; i < records.size(); ++i) {
        const ManoeuvreSample& r = records[i];
        const bool mark = TIME2SEC(r.time) % kMarkEvery == 0;
        d.add(legs.lines[next++]);
        if (mark) addTimeMark(d, {r.value(44), r.value(45)}, r.time);
        for (int k = 1; k <= kLogTargets; ++k) {
            if (!present[k - 1]) continue;
            d.add(legs.lines[next++]);
            if (mark) addTimeMark(d, {r.target(k).row, r.target(k).col}, r.time);
        }
    }
    return d;
}

} // namespace tsr
