#include "analysis/detail_values.h"

#include "analysis/playback.h"
#include "platform/rounding.h"
#include "platform/cp1251.h"

namespace tsr {

namespace {
constexpr double kPixelsPerKnot = 6;
constexpr ScreenPoint kFixedPoint{130, 130};

int shade(int component) { return component == 0 ? 180 : 200; }

// One decimal, right-aligned in a field of `width`; wider values keep all their characters.
std::string inField(double v, int width)
{
    std::string s = formatFixed(v, 1);
    if (static_cast<int>(s.size()) < width) s.insert(0, static_cast<std::size_t>(width) - s.size(), ' ');
    return s;
}
} // namespace

Rgb detailWindowColour(int k)
{
    if (k < 1 || k > kLogTargets) return {};
    const Rgb c = kTargetColours[static_cast<std::size_t>(k - 1)];
    return {shade(c.r), shade(c.g), shade(c.b)};
}

std::string detailTitle(int k) { return utf8ToCp1251("Цель №") + std::to_string(k); }

DetailTexts detailTexts(const ManoeuvreSample& r, int k)
{
    const TargetValues t = r.target(k);
    const std::string deg = utf8ToCp1251("°");
    return {utf8ToCp1251("Кц ") + inField(t.course, 5) + deg,   "V" + utf8ToCp1251("ц ") + inField(t.speed, 4),
            utf8ToCp1251("Пц ") + inField(t.bearing, 5) + deg,  "D" + utf8ToCp1251("ц ") + inField(t.distance, 4),
            utf8ToCp1251("Ко ") + inField(t.relCourse, 5) + deg, "V" + utf8ToCp1251("о ") + inField(t.relSpeed, 4)};
}

void detailVectors(const ManoeuvreSample& r, int k, LineSink* sink)
{
    if (k < 1 || k > kLogTargets) return;
    const TargetValues t = r.target(k);
    const ScreenPoint own = VEKTOR(kFixedPoint.row, kFixedPoint.col, r.ownCourse(), r.ownSpeed(), kPixelsPerKnot,
                                   Rgb{0, 0, 0}, 2, 2, sink);
    VEKTOR(kFixedPoint.row, kFixedPoint.col, t.course, t.speed, kPixelsPerKnot,
           kTargetColours[static_cast<std::size_t>(k - 1)], 2, 2, sink);
    VEKTOR(own.row, own.col, t.relCourse, t.relSpeed, kPixelsPerKnot, Rgb{255, 255, 255}, 2, 2, sink);
}

int targetOfControlName(const std::string& controlName)
{
    if (controlName.empty()) return 0;
    const int k = controlName.back() - '0';
    return k >= 1 && k <= kLogTargets ? k : 0;
}

} // namespace tsr
