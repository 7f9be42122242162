// The radar working state: every program-wide variable of the radar mode, created afresh with fixed
// initial values each time the radar window opens. Plain data; the radar functions read and write it.
#pragma once

#include "platform/rgb.h"
#include "platform/value.h"

#include <array>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace tsr {

/// One engine-telegraph order: name, speed reached (knots), rate of turn (degrees per second).
struct TelegraphOrder {
    std::string name;
    double speed = 0;
    double rateOfTurn = 0;
};

/// One row of the run's schedule: at time text `time` target `target` takes course and speed.
struct ScheduledManoeuvre {
    std::string time;    ///< the 8 characters of the schedule table's TIME_, as stored
    int target = 0;      ///< 0..9; only 1..5 can name a target
    double course = 0;
    double speed = 0;
};

/// The live sample: 43 values. Element 0 (1-based 1) is the time text, the rest numbers.
/// Kept as Values so that it goes into a log record as it is.
using LiveSample = std::array<Value, 43>;

/// 1-based positions in the live sample, as the log's field numbers.
namespace aman {
inline constexpr int kTime = 1;
inline constexpr int kOwnCourse = 2;
inline constexpr int kOwnSpeed = 3;
/// First position of target n's block (n = 1..5): 4, 12, 20, 28, 36.
constexpr int base(int n) { return 4 + 8 * (n - 1); }
/// Offsets inside a target block.
inline constexpr int kCourse = 0, kSpeed = 1, kBearing = 2, kDistance = 3, kRelCourse = 4, kRelSpeed = 5,
                     kRow = 6, kCol = 7;
} // namespace aman

inline constexpr int kTargetCount = 5;

/// The telegraph table: row 1 (fastest) to row 6 ("STOP").
inline std::vector<TelegraphOrder> defaultTelegraph()
{
    return {{"Full Sea", 18, 0.5}, {"Full", 15, 0.4}, {"Half", 12, 0.3},
            {"Slow", 9, 0.2},      {"Dead Slow", 6, 0.1}, {"STOP", 0, 0.0}};
}

/// A live sample at its starting point: "00:00:00" and 42 zeros.
inline LiveSample freshSample()
{
    LiveSample s;
    s[0] = std::string("00:00:00");
    for (std::size_t i = 1; i < s.size(); ++i) s[i] = 0.0;
    return s;
}

struct RadarState {
    // Scope geometry.
    double ROWCENT = 380;
    double COLCENT = 410;
    double RADIUS = 340;
    int NDAL = 12;
    double SCALERADAR = 340.0 / 12.0;
    int HWCEL = 4;
    long long RADARHANDLE = 0;   ///< set by the window once it exists

    // Display overlays and knobs.
    std::pair<double, double> AEBLVRM{45, 2};   ///< EBL bearing (degrees), VRM distance (miles)
    bool LEBL = false;
    bool LVRM = false;
    bool LNKD = false;
    bool LEXO = false;
    bool LZONEALARM = false;
    std::array<std::string, 3> AORIENT{"North", "Course", "Head"};   ///< orientation 1..3 at index 0..2
    std::string CORIENT = "North";
    double OLDCURS = 0;
    int NZAXVAT = 0;
    double NANT = 0;
    std::string CIMGDU;
    double NINCRDU = 0;

    // Colours.
    Rgb ACLRBACK{0, 0, 0};
    Rgb ACLRRAD{0, 0, 132};
    Rgb ACLRLINE{100, 200, 100};
    Rgb ACLRNKD{128, 128, 64};
    Rgb ACLRKURS{230, 230, 180};
    Rgb CLRMESS{0, 196, 0};

    // Run, targets and own ship.
    std::string CFIO;                       ///< trainee name, stem of log and screenshot names
    bool LSTART = false;
    long long NSECEXERS = 0;
    std::vector<ScheduledManoeuvre> AEXES;
    std::string FILEMANEVR;
    bool logFailed = false;                 ///< a record of this run's log could not be written (log closed then)
    LiveSample AMAN = freshSample();
    std::array<bool, kTargetCount> ALCEL{false, false, false, false, false};
    std::vector<TelegraphOrder> AV = defaultTelegraph();
    int VALTEL = 1;
    bool LSETCURS = false;
    bool LSETCURS1 = false;
    bool LSETV = false;
    bool LAVTO = true;
};

/// A fresh working state for a radar window opened for this trainee.
inline RadarState makeRadarState(const std::string& trainee)
{
    RadarState s;
    s.CFIO = trainee;
    return s;
}

/// Number at 1-based position pos of the live sample (0 when it holds no number).
double amanNumber(const RadarState& s, int pos);
/// Sets the number at 1-based position pos.
void setAmanNumber(RadarState& s, int pos, double v);
/// Target n's value at offset `field` of its block.
double targetValue(const RadarState& s, int n, int field);
void setTargetValue(RadarState& s, int n, int field, double v);
/// The time text of the live sample.
std::string amanTime(const RadarState& s);

} // namespace tsr
