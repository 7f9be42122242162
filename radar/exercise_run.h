// A radar run: loading the exercise at Pulse, the scheduled target manoeuvres, the one-second radar
// clock with its target steps and log records, and Stand-By. The radar window calls these and draws
// what they return.
#pragma once

#include "radar/manoeuvre_log.h"
#include "radar/radar_state.h"
#include "radar/relative_motion.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace tsr {

inline constexpr long long kExerciseSeconds = 3600;
inline constexpr int kTargetStepSeconds = 6;
inline constexpr int kLogStepSeconds = 12;

inline constexpr const char* kMsgEndOfExercise = "The end of exercise";
inline constexpr const char* kMsgNoLogName = "No free log name";
inline constexpr const char* kMsgNoLog = "Log not created";

/// Loads the current record of the exercise table (alias exesAlias) and its rows of the schedule table
/// (alias exescelAlias) into the live sample and AEXES, then applies the "00:00:00" rows.
/// False, with lastError() set, when the exercise table is not open.
bool RDRSTARTER(RadarState& s, const std::string& exesAlias = "EXES", const std::string& exescelAlias = "EXESCEL");

/// Applies every schedule row whose 8-character time text equals t to its target, when that target is
/// present; of several rows for one target the last wins.
void EXES2MAN(RadarState& s, const std::string& t);

/// The trimmed title (EXES_) of the current exercise record; empty when the table is not open.
std::string exerciseTitle(const std::string& exesAlias = "EXES");

/// What Pulse asks of the window.
struct RunStart {
    bool started = false;
    bool recordFailed = false;   ///< the run started but its first record could not be written
    std::string message;   ///< why the run did not start (for the message label)
    std::array<std::optional<MarkerPlacement>, kTargetCount> markers;   ///< placed targets
};

/// Pulse, without the drawing: load the exercise, create and open the log in logFolder, place the present
/// targets, write record 1 and enter the run. A run without a log would lose the trainee's work, so when
/// the log cannot be made the radar stays in stand-by and the message says why. The own-ship panel is
/// set up afterwards by the window (INITSHIP).
RunStart startRun(RadarState& s, const std::string& logFolder, const std::string& exesAlias = "EXES",
                  const std::string& exescelAlias = "EXESCEL");

/// What the heading line needs after a tick of a course change.
enum class HeadingAction { None, MoveLine, TurnScale };

/// What one radar-clock second asks of the window.
struct TickResult {
    bool ended = false;              ///< the exercise time is over: message, 5-s pause, Stand-By
    std::string timeText;            ///< new clock text (empty when ended or not running)
    HeadingAction heading = HeadingAction::None;
    double headingFrom = 0;          ///< MoveLine: erase the line at this course...
    double headingTo = 0;            ///< ...and draw it at this one; TurnScale: the scale's top course
    /// Targets moved this second. The markers still stand where the last step left them when tick
    /// returns, so the window shifts the echo trails first (when they are on), then moves the markers.
    bool targetStep = false;
    std::array<std::optional<TargetStep>, kTargetCount> steps;   ///< per present target, in order 1..5
    int beeps = 0;                   ///< warning beeps of this step, one per zone hit and collision stop
    bool recordWritten = false;      ///< a log record was appended this second
    bool recordFailed = false;       ///< a record was due but could not be written: the log is closed
                                     ///< with what it holds, and the run goes on without it
};

/// One second of the radar clock: advance the exercise time, apply its schedule rows, follow the
/// heading and, every 6 s, move the targets; every 12 s the live sample goes into the log first, so
/// the record holds this second's time, courses and speeds with the positions of the previous step.
/// zoneRadius is the guard-zone radius in miles.
TickResult tick(RadarState& s, double zoneRadius);

/// Stand-By's change of state, without the drawing: the window erases its overlays first (it reads LEBL,
/// LVRM, OLDCURS before the call). Ends the run (so that nothing run-only acts during Stand-By's short wait),
/// resets the run flags and overlays, turns North Up and drops the acquisition.
void endRun(RadarState& s);
/// Stand-By's end of the log: kept with the exercise title after more than 10 records, otherwise deleted.
/// A log whose writing failed keeps what it holds and is neither finished nor deleted (Failed).
LogEnd finishRunLog(RadarState& s, const std::string& title);
/// endRun, then finishRunLog.
LogEnd standBy(RadarState& s, const std::string& title);

/// Readouts, Windows-1251: "Course:" + course in 5 characters + degree sign; "Speed: " + speed in 4.
std::string ownCourseReadout(const RadarState& s);
std::string ownSpeedReadout(const RadarState& s);

/// Readouts of the acquired target: "BRG: 123.4°", "DTG: 5.6", "№3"; empty texts when none is acquired.
struct AcquiredReadout {
    std::string number, bearing, distance;
};
AcquiredReadout acquiredReadout(const RadarState& s);

} // namespace tsr
