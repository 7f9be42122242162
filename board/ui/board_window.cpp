// WinBoard: the plotting sheet on the left, the target and manoeuvre panels on the right.
#include "board/ui/board_window.h"

#include "board/ui/board_controls.h"
#include "board/ui/board_handlers.h"
#include "board/ui/sheet_picture.h"
#include "common/palette.h"
#include "common/ui/lblbox.h"
#include "platform/ui/controls.h"
#include "platform/ui/drawing.h"
#include "platform/ui/form.h"
#include "platform/ui/owner_button.h"

#include <QAbstractButton>

namespace tsr {
namespace {

constexpr const char* kWindow = "WinBoard";

// The bare captions of the ten result labels.
constexpr std::pair<const char*, const char*> kResultCaptions[] = {
    {"lblDk", "Dкр="},  {"lblTk", "Tкр="},  {"lblKc", "Кц="},   {"lblVc", "Vц="},   {"lblKo", "Кo="},
    {"lblVo", "Vo="},   {"lblDk2", "Dкр="}, {"lblTk2", "Tкр="}, {"lblKo2", "Кo="},  {"lblVo2", "Vo="},
};

void frames(Form& w)
{
    LBLBOX(w, "lblW", 0, 0, 738, 958, 2, {255, 255, 255}, {255, 255, 255});
    LBLBOX(w, "lblRP", 20, 730, 390, 940, 1, kLineColour, kLineColour);
    LBLBOX(w, "lblPC", 295, 740, 375, 930, 1, kResultColour, kResultColour);
    LBLBOX(w, "lblRN", 410, 730, 670, 940, 1, kLineColour, kLineColour);
    LBLBOX(w, "lblRM", 595, 740, 655, 930, 1, kResultColour, kResultColour);
    // The panel titles interrupt the top edges of their frames.
    w.control("labelP")->raise();
    w.control("labelM")->raise();
}

void onClick(Form& w, const char* name, std::function<void()> fn)
{
    QObject::connect(w.get<QAbstractButton>(name), &QAbstractButton::clicked, &w, inContext(kWindow, name, std::move(fn)));
}

} // namespace

Form* defineWinBoard()
{
    registerPicture("PL", drawSheetPicture());
    auto* w = new Form(kWindow, 960, 740, ACLR[2]);
    // The sheet's side of the window, inside its frame and up to the panels: the sheet picture, the drawings
    // (which may run a few pixels past the sheet's edge) and the markers.
    DrawSurface* sheet = w->addSurface(QRect(2, 2, 728, 736), ACLR[2]);
    buildControls(*w, kWinBoardControls, {"Arial", 10});
    frames(*w);
    for (const char* marker : {"lblT1", "lblT2", "lblTM"}) sheet->setMarkBlinking(marker, true);
    auto board = std::make_shared<BoardWindowState>();
    w->setReleaseHandler([board] { board->reset(); });
    onClick(*w, "cmdRC", [w, board] { onTargetCalculation(*w, *board); });
    onClick(*w, "cmdRM", [w, board] { onManoeuvreCalculation(*w, *board); });
    onClick(*w, "cmdCM", CLEARPL);
    onClick(*w, "cmdClose", [w] { w->release(); });
    w->control("cmdRM")->setEnabled(false);
    for (const char* b : {"cmdRC", "cmdRM", "cmdCM", "cmdClose"}) w->get<OwnerButton>(b)->setCargo("1");
    // The sheet img1 takes the focus.
    sheet->setFocusPolicy(Qt::StrongFocus);
    sheet->setFocus();
    w->center();
    w->activateNonBlocking();
    return w;
}

void PLANSHET()
{
    if (Form* open = Form::find(kWindow)) {
        // One board at a time: a second press brings the open one to the front.
        open->raise();
        open->activateWindow();
        return;
    }
    defineWinBoard()->activateBlocking();
}

void CLEARPL()
{
    Form* w = Form::find(kWindow);
    if (!w) return;
    ERASEBARGRAPH(kWindow);
    ERASEPIEGRAPH(kWindow);
    w->surface()->eraseKept();
    DrawSurface* sheet = w->surface();
    for (const char* marker : {"lblT1", "lblT2", "lblTM"})
        if (const Mark* m = sheet->mark(marker)) sheet->moveMark(marker, m->where.translated(-10 - m->where.x(), 0));
    for (const auto& [name, caption] : kResultCaptions) w->get<Label>(name)->setText(QString::fromUtf8(caption));
    w->control("cmdRM")->setEnabled(false);
}

} // namespace tsr
