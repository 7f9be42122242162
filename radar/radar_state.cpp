// Access to the numbers of the live sample by their 1-based positions.
#include "radar/radar_state.h"

namespace tsr {

double amanNumber(const RadarState& s, int pos)
{
    if (pos < 1 || pos > static_cast<int>(s.AMAN.size())) return 0;
    const double* v = std::get_if<double>(&s.AMAN[pos - 1]);
    return v ? *v : 0.0;
}

void setAmanNumber(RadarState& s, int pos, double v)
{
    if (pos < 2 || pos > static_cast<int>(s.AMAN.size())) return;   // position 1 is the time text
    s.AMAN[pos - 1] = v;
}

double targetValue(const RadarState& s, int n, int field) { return amanNumber(s, aman::base(n) + field); }

void setTargetValue(RadarState& s, int n, int field, double v)
{
    if (n < 1 || n > kTargetCount) return;
    setAmanNumber(s, aman::base(n) + field, v);
}

std::string amanTime(const RadarState& s)
{
    const std::string* t = std::get_if<std::string>(&s.AMAN[0]);
    return t ? *t : std::string();
}

} // namespace tsr
