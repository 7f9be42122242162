// The analysis mode's working state, track reconstruction and the playback stepping.
#pragma once

#include "analysis/log_reader.h"
#include "common/vektor.h"
#include "platform/rgb.h"

#include <array>
#include <string>
#include <vector>

namespace tsr {

/// Target colours `ACLRC`, target 1 to 5.
constexpr std::array<Rgb, kLogTargets> kTargetColours{
    Rgb{200, 0, 0}, Rgb{0, 120, 0}, Rgb{0, 0, 200}, Rgb{200, 0, 200}, Rgb{0, 180, 100}};
/// Plot scales `AMAS`, miles per `R` pixels.
constexpr std::array<int, 7> kPlotScales{20, 15, 10, 6, 4, 3, 1};

/// The mode's working state (made afresh each time the mode opens).
struct AnalysisState {
    double NTIMEANAL = 0;                     ///< playback tick counter
    int NSPEEDANAL = 3;                       ///< ticks per playback step
    int IMANEVR = 1;                          ///< shown record, 1-based
    std::vector<ManoeuvreSample> AMANEVR;     ///< records of the opened log
    bool LSTARTANAL = false;                  ///< Play pressed for the opened log
    int HWCELANAL = 5;                        ///< dot side, px
    std::array<bool, kLogTargets> ALCEL{};    ///< targets the log holds
    std::string EXERNAME;                     ///< exercise title, Windows-1251
    ScreenPoint ARCCENT{400, 400};            ///< plot origin
    std::array<ClosestApproach, kLogTargets> AMIND; ///< closest approaches
    int NMAS = 1;                             ///< scale index 1..7
    bool LAVT = true;                         ///< automatic playback
    bool LSHOWLINE = false;                   ///< tracks drawn
    int R = 400;                              ///< plot radius the scales refer to
    double M = 20;                            ///< pixels per mile

    int recordCount() const { return static_cast<int>(AMANEVR.size()); }
};

/// Loads a read log into the state (`OPENMAN` steps 2 to 8): records, targets, closest approaches,
/// title; Play state cleared. A refused log leaves no records and no targets but keeps its title.
void openLogInState(AnalysisState& s, const ManoeuvreLog& log);

/// Pixels per mile of a scale index (1..7): `R` / `AMAS`[n].
double plotScale(int R, int nmas);

/// Dead reckoning of all tracks (`LINEKURSA` without its guard): writes plot positions into every
/// record (own ship at 44/45, target k at b + 6/b + 7) and sends the lines to sink (may be null): the
/// grey initial course line first, then per record the own leg (black) and each present target's leg.
void reconstructTracks(std::vector<ManoeuvreSample>& records, const std::array<bool, kLogTargets>& present,
                       ScreenPoint origin, double pixelsPerMile, int pen, LineSink* sink);

/// `LINEKURSA`: nothing while Play has not been pressed; else reconstruct and draw, tracks drawn.
void LINEKURSA(AnalysisState& s, LineSink* sink);

/// `STARTA`'s state part: false (nothing to do) for a log without records; else Play pressed,
/// automatic, record 1 shown. The window then closes detail windows, calls `LINEKURSA`, shows the
/// dots and `MOVESHIP`(1).
bool STARTA(AnalysisState& s);

/// What one timer tick asks of the window.
struct TimerTick {
    bool showRecord = false;  ///< call `MOVESHIP`(`IMANEVR`)
    bool timerOn = false;     ///< switch the timer back on
};
/// `TIMERPLAN`: one tick of automatic playback.
TimerTick TIMERPLAN(AnalysisState& s);

/// `CLICKAUTO`: toggles automatic / hand playback; false when the tracks are not drawn.
bool CLICKAUTO(AnalysisState& s);
/// Caption of `cmdAvt` for the current mode: "Автомат." or "Ручное" (Windows-1251).
std::string autoCaption(bool automatic);

/// `MOVEHAND`(p), p = 1 Home, 2 Prev, 3 Next, 4 End: hand range 2..N − 1, kept within 1..N; false
/// when it does not act (tracks not drawn, automatic playback, bad p). The window then shows IMANEVR.
bool MOVEHAND(AnalysisState& s, int p);

/// `ZOOM`(p), p = 1 in, 2 out: true when the scale changed (window erases, redraws, shows IMANEVR).
bool ZOOM(AnalysisState& s, int p);

/// `MOVECENT`(p), p = 1 up, 2 down, 3 left, 4 right in steps of 50 within rows 100..800 and columns
/// 100..1000: true when the origin moved (window redraws as for zoom).
bool MOVECENT(AnalysisState& s, int p);

/// Where the dots of record n (1-based) go: own dot's top-left at the own position, a target dot's one
/// pixel up and left of its position.
struct DotPlaces {
    ScreenPoint own;
    std::array<ScreenPoint, kLogTargets> targets{};
};
DotPlaces dotPlaces(const ManoeuvreSample& r);

/// Glyph top-left of a start position: 7 pixels up and left.
ScreenPoint glyphPlace(ScreenPoint position);

} // namespace tsr
