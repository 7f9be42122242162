// Glue between WinBoard's controls and the board computations.
#include "board/ui/board_handlers.h"

#include "board/avoiding_manoeuvre.h"
#include "board/board_result.h"
#include "board/fix_solution.h"
#include "board/ui/board_window.h"
#include "common/ui/msg2.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/qt_text.h"
#include "shell/base/settings.h"

#include <QLineEdit>

namespace tsr {
namespace {

double number(Form& w, const char* name) { return w.get<NumberBox>(name)->value(); }
std::string text(Form& w, const char* name) { return cp(w.get<QLineEdit>(name)->text()); }

BoardInputs readInputs(Form& w)
{
    BoardInputs in;
    in.txtCurs = number(w, "txtCurs");
    in.txtV = number(w, "txtV");
    in.txtT1 = text(w, "txtT1");
    in.txtPel1 = number(w, "txtPel1");
    in.txtDist1 = number(w, "txtDist1");
    in.txtT2 = text(w, "txtT2");
    in.txtPel2 = number(w, "txtPel2");
    in.txtDist2 = number(w, "txtDist2");
    in.txtCurs2 = number(w, "txtCurs2");
    in.txtV2 = number(w, "txtV2");
    in.rgpDT = w.get<RadioGroup>("rgpDT")->value();
    in.txtDM = number(w, "txtDM");
    in.txtTM = number(w, "txtTM");
    return in;
}

void show(Form& w, const BoardResult& r)
{
    if (r.txtDM) w.get<NumberBox>("txtDM")->setValue(*r.txtDM);
    for (const KeptLine& l : r.lines) w.surface()->keptLine(l.from, l.to, l.colour, l.width);
    DrawSurface* sheet = w.surface();
    for (const MarkerMove& m : r.markers)
        if (const Mark* mark = sheet->mark(qs(m.name)))
            sheet->moveMark(mark->name, QRect(QPoint(static_cast<int>(m.topLeft.col), static_cast<int>(m.topLeft.row)),
                                              mark->where.size()));
    if (r.clearBoard) CLEARPL();
    for (const LabelText& l : r.labels) w.get<Label>(qs(l.name))->setText(qs(l.text));
    if (r.cmdRMEnabled) w.control("cmdRM")->setEnabled(*r.cmdRMEnabled);
    if (!r.message.empty()) MSG2(settings().CNAMEAPP, r.message);
}

} // namespace

void onTargetCalculation(Form& window, BoardWindowState& board) { show(window, RASPC(board.state, readInputs(window))); }

void onManoeuvreCalculation(Form& window, BoardWindowState& board)
{
    show(window, RASM(board.state, readInputs(window)));
}

} // namespace tsr
