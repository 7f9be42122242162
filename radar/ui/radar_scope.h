// What WinRadar draws on its scope and the marks it moves: bearing scale, heading line, range, rings, EBL,
// VRM with their knobs, orientation, echo trails, acquisition and the screenshot. All drawing goes straight
// onto the window; an overlay is erased by drawing it again in the scope colour.
#pragma once

#include "platform/rgb.h"
#include "radar/relative_motion.h"

#include <QString>
#include <string>

class QEvent;
class QObject;

namespace tsr {
class Form;
}

namespace tsr {

/// Paints the bearing scale so that the top of the scope reads this course.
void PAINTGRAD(double course);
/// Handler of tmrAnt: the rim marker turns 2 degrees.
void ANTENNA();
/// The heading line from the centre to the rim at this screen bearing.
void LINEKURS(double bearing, Rgb colour);
/// Draws every shown overlay again in its own colour.
void REFRESHRADAR();
/// 1: range down, 2: range up.
void SETRANGE(int direction);
/// 1: rings on, anything else: rings off.
void NKD(int on);
void SETEBL();
void SETVRM();
/// One knob-repeat tick for the knob held ("imgEBL" or "imgVRM") with its step.
void TIMERDU(const std::string& knob, double step);
/// The program's message listener: a left press on a knob starts its repeat, a left release on WinRadar
/// stops it. It only looks; every event goes on unchanged.
void MYEVENTS(QObject* receiver, QEvent* event);
/// The cursor's position {row, column} relative to the named window's top-left corner.
ScreenPoint DISPLAYCOORDS(const QString& window, bool captioned);
/// 1 North Up, 2 Course Up, 3 Head Up.
void SETORIENT(int n);
void MOVEEXO(int n);
void CLOSEEXO();
/// Acquires target n (0: none).
void SETZAXVAT(int n);
/// Alt+S: the scope side of the window into the screenshot folder.
void SAVERADAR();

/// Puts target n's marker where a placement says, or parks it when the placement does not show.
void placeMarker(int n, const MarkerPlacement& m);
/// Parks target n's marker above the window's top edge.
void parkMarker(int n);

/// The scope's marks, on the window's drawing surface: antenna dots, echo-trail dots and target markers, parked.
void buildScopeMarks(Form& w);

} // namespace tsr
