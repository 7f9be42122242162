// What the board's window reads from its boxes, and what a calculation hands back for it to show.
#pragma once

#include "common/vektor.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tsr {

/// The values of the board's text boxes and radio group, as the window reads them.
struct BoardInputs {
    double txtCurs = 0;            ///< own course, degrees
    double txtV = 12;              ///< own speed, knots
    std::string txtT1 = "00:00";   ///< time of fix 1, "hh:mm"
    double txtPel1 = 0;            ///< bearing of fix 1, degrees
    double txtDist1 = 0;           ///< distance of fix 1, miles
    std::string txtT2 = "00:06";   ///< time of fix 2, "hh:mm"
    double txtPel2 = 0;            ///< bearing of fix 2, degrees
    double txtDist2 = 0;           ///< distance of fix 2, miles
    double txtCurs2 = 0;           ///< new own course, degrees
    double txtV2 = 0;              ///< new own speed, knots
    int rgpDT = 1;                 ///< 1: the manoeuvre begins at a distance (txtDM), 2: at a time (txtTM)
    double txtDM = 0;              ///< distance from the centre at which the manoeuvre begins, miles
    double txtTM = 0;              ///< minutes after fix 1 at which the manoeuvre begins
};

enum class BoardOutcome {
    Done,              ///< every result shown
    RefusedZeroSpeed,  ///< own speed 0: nothing changed
    RefusedDistance,   ///< a fix under 1 mile: nothing changed
    OffBoard,          ///< the search kept no step: board cleared, message shown
    NoManoeuvrePoint,  ///< no search point qualifies as the manoeuvre point: sheet left as it was
};

/// A marker label moved so that its top-left corner lies on `topLeft` (unrounded px).
struct MarkerMove {
    std::string name;      ///< "lblT1", "lblT2" or "lblTM"
    ScreenPoint topLeft;
};

/// A label's new caption.
struct LabelText {
    std::string name;      ///< e.g. "lblDk"
    std::string text;      ///< Windows-1251 bytes, caption included ("Dкр=1.9")
};

/// What one calculation did. The window applies it in field order: writes txtDM back, draws the kept
/// lines in order, moves the markers, runs CLEARPL when clearBoard is set, sets the labels, enables or
/// disables cmdRM, and shows the message (if any) in MSG2 with the single "Ok" button.
struct BoardResult {
    BoardOutcome outcome = BoardOutcome::Done;
    std::optional<double> txtDM;        ///< new value for the txtDM box, when the calculation changed it
    std::vector<KeptLine> lines;        ///< kept lines to draw, in order
    std::vector<MarkerMove> markers;    ///< marker moves
    bool clearBoard = false;            ///< run CLEARPL (after the lines and markers, before the message)
    std::vector<LabelText> labels;      ///< result captions to set
    std::optional<bool> cmdRMEnabled;   ///< new state of cmdRM; empty: leave it as it is
    std::string message;                ///< Windows-1251 text for MSG2; empty: no message
};

/// The board's messages, UTF-8 in the source; the results carry them as Windows-1251.
inline constexpr std::string_view kMsgZeroSpeed = "Скорость собственнного судна равна нулю.";
inline constexpr std::string_view kMsgDistance = "Дистанция равна нулю.";
inline constexpr std::string_view kMsgOffBoard = "Превышен диапазон расчетных данных.";
inline constexpr std::string_view kMsgNoManoeuvrePoint = "Точка начала маневра вне расчетного диапазона.";

/// Ends a calculation whose search kept no step: the board is cleared (which disables cmdRM) and the
/// off-board message shown.
void endOffBoard(BoardResult& result);

/// A result that changes nothing and shows a message (utf8).
BoardResult refusal(BoardOutcome outcome, std::string_view utf8Message);

/// A label caption followed by a value text; the caption is given in UTF-8.
LabelText labelText(std::string_view name, std::string_view utf8Caption, std::string_view value);

} // namespace tsr
