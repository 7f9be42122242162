// Exercise run: Pulse, schedule, radar clock and Stand-By.
#include "radar/exercise_run.h"

#include "common/asorta.h"
#include "common/aux_text.h"
#include "platform/rounding.h"
#include "common/time_text.h"
#include "platform/table_store.h"

namespace tsr {
namespace {

constexpr const char* kDegreeSign = "\xB0";   // Windows-1251
constexpr const char* kNumeroSign = "\xB9";

double numberField(const Table& t, const char* name)
{
    const Value v = t.get(std::string_view(name));
    const double* d = std::get_if<double>(&v);
    return d ? *d : 0.0;
}

std::string textField(const Table& t, const char* name)
{
    const Value v = t.get(std::string_view(name));
    const std::string* s = std::get_if<std::string>(&v);
    return s ? *s : std::string();
}

std::string rightAligned(const std::string& text, std::size_t width)
{
    return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

// The exercise's schedule rows in table order, then stably sorted by time text.
std::vector<ScheduledManoeuvre> loadSchedule(const std::string& exescelAlias, const std::string& id)
{
    ValueRows rows;
    if (Table* cel = table(exescelAlias)) {
        cel->scan([&](Table& t) {
            if (textField(t, "ID_EXES") != id) return;
            rows.push_back({textField(t, "TIME_"), numberField(t, "N_C"), numberField(t, "CURS_"),
                            numberField(t, "V_")});
        });
    }
    ASORTA(rows, 1);
    std::vector<ScheduledManoeuvre> out;
    for (const auto& r : rows)
        out.push_back({std::get<std::string>(r[0]), static_cast<int>(std::get<double>(r[1])),
                       std::get<double>(r[2]), std::get<double>(r[3])});
    return out;
}

void followHeading(RadarState& s, TickResult& out)
{
    if (!s.LSETCURS1) return;
    const double course = amanNumber(s, aman::kOwnCourse);
    if (s.CORIENT == "North") {
        out.heading = HeadingAction::MoveLine;
        out.headingFrom = s.OLDCURS;
        s.OLDCURS = course;
        out.headingTo = course;
    } else if (s.CORIENT == "Course") {
        out.heading = HeadingAction::TurnScale;
        out.headingTo = course;
    }
    // The heading follows one tick more after a course change has ended.
    s.LSETCURS1 = s.LSETCURS;
}

void stepTargets(RadarState& s, double zoneRadius, TickResult& out)
{
    out.targetStep = true;
    for (int n = 1; n <= kTargetCount; ++n) {
        if (!s.ALCEL[static_cast<std::size_t>(n - 1)]) continue;
        const TargetStep st = MOVECEL(s, n, zoneRadius);
        out.beeps += (st.zoneBeep ? 1 : 0) + (st.collisionStop ? 1 : 0);
        out.steps[static_cast<std::size_t>(n - 1)] = st;
    }
}

// A record that cannot be written: the log is closed at once, so that what it holds stays a whole table,
// and the run goes on without it.
void logFailure(RadarState& s)
{
    s.logFailed = true;
    closeTable(kManoeuvreAlias);
}

} // namespace

bool RDRSTARTER(RadarState& s, const std::string& exesAlias, const std::string& exescelAlias)
{
    const Table* ex = table(exesAlias);
    if (!ex) {
        setLastError("The exercise table is not open");
        return false;
    }
    s.AMAN = freshSample();
    setAmanNumber(s, aman::kOwnCourse, numberField(*ex, "CURS_SH"));
    setAmanNumber(s, aman::kOwnSpeed, numberField(*ex, "V_SH"));
    s.OLDCURS = amanNumber(s, aman::kOwnCourse);
    for (int n = 1; n <= kTargetCount; ++n) {
        const std::string k = std::to_string(n);
        const double dist = numberField(*ex, ("DIST_" + k).c_str());
        if (dist == 0) continue;
        setTargetValue(s, n, aman::kBearing, numberField(*ex, ("PEL_" + k).c_str()));
        setTargetValue(s, n, aman::kDistance, dist);
        s.ALCEL[static_cast<std::size_t>(n - 1)] = true;
    }
    s.AEXES = loadSchedule(exescelAlias, textField(*ex, "ID_EXES"));
    EXES2MAN(s, "00:00:00");
    return true;
}

void EXES2MAN(RadarState& s, const std::string& t)
{
    for (const ScheduledManoeuvre& m : s.AEXES) {
        if (m.time != t || m.target < 1 || m.target > kTargetCount) continue;
        if (!s.ALCEL[static_cast<std::size_t>(m.target - 1)]) continue;
        setTargetValue(s, m.target, aman::kCourse, m.course);
        setTargetValue(s, m.target, aman::kSpeed, m.speed);
    }
}

std::string exerciseTitle(const std::string& exesAlias)
{
    const Table* ex = table(exesAlias);
    if (!ex) return {};
    return trimBlanks(textField(*ex, "EXES_"));
}

RunStart startRun(RadarState& s, const std::string& logFolder, const std::string& exesAlias,
                  const std::string& exescelAlias)
{
    RunStart out;
    if (s.LSTART) return out;
    if (!RDRSTARTER(s, exesAlias, exescelAlias)) {
        out.message = lastError();
        return out;
    }
    if (!createManoeuvreLog(s, logFolder)) {
        out.message = manoeuvreLogName(logFolder, s.CFIO) ? kMsgNoLog : kMsgNoLogName;
        return out;
    }
    for (int n = 1; n <= kTargetCount; ++n)
        if (s.ALCEL[static_cast<std::size_t>(n - 1)]) out.markers[static_cast<std::size_t>(n - 1)] = INITCEL(s, n);
    s.logFailed = false;
    if (!appendManoeuvreRecord(s)) {
        logFailure(s);
        out.recordFailed = true;
    }
    s.NSECEXERS = 0;
    s.LSTART = true;
    out.started = true;
    return out;
}

TickResult tick(RadarState& s, double zoneRadius)
{
    TickResult out;
    if (!s.LSTART) return out;
    if (s.NSECEXERS >= kExerciseSeconds) {
        out.ended = true;
        return out;
    }
    s.NSECEXERS += 1;
    const std::string t = secondsToTimeText(s.NSECEXERS);
    out.timeText = t;
    EXES2MAN(s, t);
    followHeading(s, out);
    if (s.NSECEXERS % kTargetStepSeconds != 0) return out;
    s.AMAN[0] = t;
    if (s.NSECEXERS % kLogStepSeconds == 0 && table(kManoeuvreAlias)) {
        out.recordWritten = appendManoeuvreRecord(s);
        out.recordFailed = !out.recordWritten;
        if (out.recordFailed) logFailure(s);
    }
    stepTargets(s, zoneRadius, out);
    return out;
}

void endRun(RadarState& s)
{
    s.LEXO = false;
    s.LNKD = false;
    s.CORIENT = s.AORIENT[0];
    s.LEBL = false;
    s.LVRM = false;
    s.LSETCURS = false;
    s.LSETCURS1 = false;
    s.LSETV = false;
    s.LSTART = false;
    s.LZONEALARM = false;
    s.NSECEXERS = 0;
    s.NZAXVAT = 0;
}

LogEnd finishRunLog(RadarState& s, const std::string& title)
{
    if (s.logFailed) {
        s.FILEMANEVR.clear();
        return LogEnd::Failed;
    }
    return finishManoeuvreLog(s, title);
}

LogEnd standBy(RadarState& s, const std::string& title)
{
    endRun(s);
    return finishRunLog(s, title);
}

std::string ownCourseReadout(const RadarState& s)
{
    return "Course:" + rightAligned(formatFixed(amanNumber(s, aman::kOwnCourse), 1), 5) + kDegreeSign;
}

std::string ownSpeedReadout(const RadarState& s)
{
    return "Speed: " + rightAligned(formatFixed(amanNumber(s, aman::kOwnSpeed), 1), 4);
}

AcquiredReadout acquiredReadout(const RadarState& s)
{
    const int n = s.NZAXVAT;
    if (n < 1 || n > kTargetCount) return {};
    return {std::string(kNumeroSign) + std::to_string(n),
            "BRG: " + formatFixed(targetValue(s, n, aman::kBearing), 1) + kDegreeSign,
            "DTG: " + formatFixed(targetValue(s, n, aman::kDistance), 1)};
}

} // namespace tsr
