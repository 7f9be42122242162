// frmPlan: the plot on which the tracks are drawn and replayed; playback, zoom and pan.
#include "analysis/ui/analysis_windows.h"

#include "common/palette.h"
#include "common/ui/lblbox.h"
#include "common/ui/vektor_draw.h"
#include "platform/ui/control_table.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/qt_text.h"
#include "platform/ui/desktop_services.h"
#include "shell/base/settings.h"

#include <QAbstractButton>
#include <QCursor>
#include <cmath>
#include <memory>

namespace tsr {
namespace {

constexpr const char* kPlot = "frmPlan";
constexpr const char* kToolbar = "WinAna";
constexpr int kGlyphBase = 139;  // Wingdings ship glyphs: 139 own, 140..144 targets 1..5

std::unique_ptr<AnalysisMode>& modeHolder()
{
    static std::unique_ptr<AnalysisMode> mode;
    return mode;
}

Form* plot() { return Form::find(kPlot); }
QString targetDot(int k) { return QStringLiteral("LblCel%1").arg(k); }
QString targetGlyph(int k) { return QStringLiteral("CSLblCel%1").arg(k); }

Label* addLabel(Form& w, const QString& name, int row, int col, int width, int height, std::optional<Rgb> back)
{
    auto* l = new Label;
    l->setObjectName(name);
    l->setBackColor(back);
    w.add(l);
    l->setGeometry(col, row, width, height);
    return l;
}

// The dots, the glyphs and the grid are marks of the plot's picture, over its tracks.
void addDot(DrawSurface& d, const QString& name, int row, int col, int side, Rgb colour, std::function<void()> click = {})
{
    d.addMark({.name = name, .where = {col, row, side, side}, .colour = colour, .shown = false, .onClick = std::move(click)});
}

void addGlyph(DrawSurface& d, const QString& name, int row, int col, unsigned char code, Rgb colour,
              std::function<void()> click = {})
{
    d.addMark({.name = name,
               .where = {col, row, 16, 20},
               .colour = colour,
               .text = symbolGlyph("Wingdings", code),
               .font = makeFont({"Wingdings", 16}),
               .shown = false,
               .onClick = std::move(click)});
}

// The grid is a fixed pattern of fifteenths of the window, whatever the scale and origin.
void addGrid(DrawSurface& d, int W, int H)
{
    for (int i = 1; i <= 15; ++i) {
        const int r = i * H / 15;
        d.addMark({.name = QStringLiteral("LblLR%1").arg(r), .where = {10, r, W - 20, 1}, .colour = ACLR[2]});
    }
    for (int i = 1; i <= 15; ++i) {
        const int c = i * W / 15;
        d.addMark({.name = QStringLiteral("LblLC%1").arg(c), .where = {c, 10, 1, H - 20}, .colour = ACLR[2]});
    }
}

std::function<void()> opensDetails(const QString& name)
{
    return inContext(kPlot, name, [name] { SHOWDETALS(name); });
}

void addPlotControls(Form& w, const AnalysisMode& m)
{
    const int W = m.NMAINWIDTH;
    const int H = m.NMAINHEIGHT;
    const int side = m.s.HWCELANAL;
    // Inside the frame's three edges (its top edge lies above the window).
    DrawSurface& d = *w.addSurface(QRect(4, 0, W - 8, H - 4), ACLR[1]);
    // Later marks stand over earlier ones: the grid, then the own dot and glyph, then the targets' dots and glyphs.
    addGrid(d, W, H);
    addDot(d, "lblCel0", 0, 0, side, {0, 0, 0});
    addGlyph(d, "lblOwnSh", -20, 1, kGlyphBase, {0, 0, 0});
    for (int k = 1; k <= kLogTargets; ++k) addDot(d, targetDot(k), k, 0, side, kTargetColours[k - 1], opensDetails(targetDot(k)));
    for (int k = 1; k <= kLogTargets; ++k)
        addGlyph(d, targetGlyph(k), 0, k, static_cast<unsigned char>(kGlyphBase + k), kTargetColours[k - 1],
                 opensDetails(targetGlyph(k)));
    addLabel(w, "lblOwn", 0, W - 250, 230, 15, ACLR[1]);
    Label* exer = addLabel(w, "lblExer", 0, 30, 0, 0, std::nullopt);
    exer->setFont(makeFont({"Arial", 10, true}));
    exer->setFontColor(ACLR[3]);
    LBLBOX(w, "lblW", -4, 0, H - 4, W - 4, 4, {128, 128, 128}, {128, 128, 128});
}

QTimer* plotTimer()
{
    Form* w = plot();
    return w ? w->timer("TmrPlan") : nullptr;
}

void setTimer(bool on)
{
    if (QTimer* t = plotTimer()) {
        if (on) t->start();
        else t->stop();
    }
}

// Plot positions keep their fractions until a mark is placed; it keeps its size.
void placeMark(Form& w, const QString& name, ScreenPoint p)
{
    DrawSurface* d = w.surface();
    if (const Mark* m = d ? d->mark(name) : nullptr)
        d->moveMark(name, QRect(QPoint(static_cast<int>(p.col), static_cast<int>(p.row)), m->where.size()));
}

void showMark(Form& w, const QString& name) { w.surface()->setMarkShown(name, true); }

void setStepButtons(bool enabled)
{
    Form* bar = Form::find(kToolbar);
    if (!bar) return;
    for (const char* b : {"cmdHome", "cmdPrev", "cmdNext", "cmdEnd"})
        if (QWidget* c = bar->control(b)) c->setEnabled(enabled);
}

void setAutoCaption(bool automatic)
{
    Form* bar = Form::find(kToolbar);
    if (QWidget* c = bar ? bar->control("cmdAvt") : nullptr) static_cast<QAbstractButton*>(c)->setText(qs(autoCaption(automatic)));
}

// Zoom and pan draw the whole picture anew at the new scale or origin.
void redraw(AnalysisMode& m)
{
    if (Form* w = plot()) w->surface()->eraseKept();
    LINEKURSA();
    MOVESHIP(m.s.IMANEVR);
}

} // namespace

AnalysisMode* analysisMode() { return modeHolder().get(); }

Form* definePlotWindow()
{
    auto mode = std::make_unique<AnalysisMode>();
    mode->logFolder = settings().PATHSTD;
    mode->repFolder = settings().PATHREP;
    mode->ADIRSTD = listLogFiles(mode->logFolder);
    mode->NMAINHEIGHT = screenSize().height() - taskbarHeight() - 60;
    mode->s.M = plotScale(mode->s.R, mode->s.NMAS);
    AnalysisMode& m = *mode;
    modeHolder() = std::move(mode);

    auto* w = new Form(kPlot, m.NMAINWIDTH, m.NMAINHEIGHT, ACLR[1]);
    w->move((screenSize().width() - m.NMAINWIDTH) / 2, 40);
    w->setCursor(Qt::CrossCursor);
    // The plot closes only with the toolbar: its close request does nothing.
    w->setCloseRequestHandler([] {});
    addPlotControls(*w, m);
    w->addTimer("TmrPlan", 200, [] { TIMERPLAN(); }, false);
    w->setInitHandler(INITCONTROL);
    return w;
}

void ANALIZMAN()
{
    if (Form* open = plot()) {
        open->raise();
        if (Form* bar = Form::find(kToolbar)) bar->raise();
        return;
    }
    definePlotWindow()->activateBlocking();
}

void INITCONTROL()
{
    Form* w = plot();
    AnalysisMode* m = analysisMode();
    if (!w || !m) return;
    // The toolbar opens without a loop of its own: the plot's loop is the mode's, and it ends when the
    // toolbar's release handler releases the plot.
    defineToolbar(*m, w->x())->activateNonBlocking();
}

void STARTA()
{
    AnalysisMode* m = analysisMode();
    if (!m || chosenEntry().empty()) return;
    if (!STARTA(m->s)) return;
    RELEASEWINCEL();
    LINEKURSA();
    Form* w = plot();
    setTimer(true);
    showMark(*w, "lblCel0");
    showMark(*w, "lblOwnSh");
    setAutoCaption(true);
    setStepButtons(false);
    MOVESHIP(1);
}

void LINEKURSA()
{
    AnalysisMode* m = analysisMode();
    Form* w = plot();
    if (!m || !w || !m->s.LSTARTANAL) return;
    WindowLineSink sink(kPlot);
    LINEKURSA(m->s, &sink);
    const ManoeuvreSample& first = m->s.AMANEVR.front();
    placeMark(*w, "lblOwnSh", glyphPlace(m->s.ARCCENT));
    for (int k = 1; k <= kLogTargets; ++k) {
        if (!m->s.ALCEL[k - 1]) continue;
        const TargetValues t = first.target(k);
        placeMark(*w, targetGlyph(k), glyphPlace({t.row, t.col}));
        showMark(*w, targetGlyph(k));
        showMark(*w, targetDot(k));
    }
}

void TIMERPLAN()
{
    AnalysisMode* m = analysisMode();
    if (!m) return;
    setTimer(false);
    const TimerTick tick = TIMERPLAN(m->s);
    if (tick.showRecord) MOVESHIP(m->s.IMANEVR);
    if (tick.timerOn) setTimer(true);
}

void MOVESHIP(int n)
{
    AnalysisMode* m = analysisMode();
    Form* w = plot();
    if (!m || !w || n < 1 || n > m->s.recordCount()) return;
    const ManoeuvreSample& r = m->s.AMANEVR[static_cast<std::size_t>(n - 1)];
    const QString line = qs(ownShipLine(r));
    if (!m->s.LSTARTANAL) return;
    setTimer(false);
    const DotPlaces d = dotPlaces(r);
    placeMark(*w, "lblCel0", d.own);
    for (int k = 1; k <= kLogTargets; ++k) {
        if (!m->s.ALCEL[k - 1]) continue;
        placeMark(*w, targetDot(k), d.targets[k - 1]);
        if (Form::find(detailWindowName(k))) UPDATEDETAL(k);
    }
    if (m->s.LAVT) setTimer(true);
    w->get<Label>("lblOwn")->setText(line);
}

void CLICKAUTO()
{
    AnalysisMode* m = analysisMode();
    if (!m || !CLICKAUTO(m->s)) return;
    setTimer(m->s.LAVT);
    setAutoCaption(m->s.LAVT);
    setStepButtons(!m->s.LAVT);
}

void MOVEHAND(int p)
{
    AnalysisMode* m = analysisMode();
    if (m && MOVEHAND(m->s, p)) MOVESHIP(m->s.IMANEVR);
}

void ZOOM(int p)
{
    AnalysisMode* m = analysisMode();
    if (m && ZOOM(m->s, p)) redraw(*m);
}

void MOVECENT(int p)
{
    AnalysisMode* m = analysisMode();
    if (m && MOVECENT(m->s, p)) redraw(*m);
}

void RELEASEWINCEL()
{
    for (int k = 1; k <= kLogTargets; ++k)
        if (Form* d = Form::find(detailWindowName(k))) d->release();
    if (Form* r = Form::find("WinSave")) r->release();
}

bool RELEASEANAL()
{
    // The analysis keeps no table open (a log is read and closed when it is chosen), so there is nothing
    // of its own to close; tables of a radar running meanwhile stay open.
    if (Form* w = plot()) w->release();
    modeHolder().reset();
    return true;
}

} // namespace tsr
