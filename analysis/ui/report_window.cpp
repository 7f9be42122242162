// WinSave: the whole manoeuvre drawn once more at 30 px per mile, captured for the report.
#include "analysis/ui/analysis_windows.h"

#include "analysis/report_diagram.h"
#include "common/palette.h"
#include "common/ui/lblbox.h"
#include "platform/file_system.h"
#include "platform/ui/control_table.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/qt_text.h"
#include "platform/ui/desktop_services.h"

#include <QAbstractButton>
#include <cerrno>

namespace tsr {
namespace {

constexpr const char* kReport = "WinSave";
constexpr int W = kDiagramWidth;
constexpr int H = kDiagramHeight;

// Positions are (row, column).
constexpr ControlSpec kWinSaveControls[] = {
    {.name = "lblFon", .kind = Kind::Label, .row = H - 35, .col = 0, .width = W, .height = 35, .back = Rgb{196, 196, 196}},
    {.name = "lbl1", .kind = Kind::Label, .row = H - 25, .col = 10, .text = "Схема маневрирования для отчета",
     .font = {"Arial", 11}},
    {.name = "ButSave", .kind = Kind::OwnerButton, .row = H - 30, .col = 350, .width = 120, .height = 25,
     .text = "Сохрнить отчет", .cargo = "1"},
    {.name = "ButCanc", .kind = Kind::OwnerButton, .row = H - 30, .col = 480, .width = 100, .height = 25,
     .text = "Отмена", .cargo = "1"},
};

QString diagramText(const DiagramText& t)
{
    if (t.font == "Wingdings" && !t.text.empty()) return symbolGlyph("Wingdings", static_cast<unsigned char>(t.text[0]));
    return qs(t.text);
}

void onClick(Form& w, const char* name, std::function<void()> fn)
{
    QObject::connect(w.get<QAbstractButton>(name), &QAbstractButton::clicked, &w, inContext(kReport, name, std::move(fn)));
}

} // namespace

void SAVEMANEVR()
{
    AnalysisMode* m = analysisMode();
    if (!m || !m->s.LSTARTANAL) return;
    const std::string entry = chosenEntry();
    RELEASEWINCEL();
    processEvents();
    m->reportEntry = entry;
    m->reportLogFile = chosenLogFile();
    auto* w = new Form(kReport, W, H, {255, 255, 255});
    Form* bar = Form::find("WinAna");
    w->move((bar ? bar->x() : 0) + 50, 50);
    w->setFont(makeFont({"Arial", 10}));
    // The diagram, inside the window's frame and above the bottom panel.
    w->addSurface(QRect(1, 1, W - 2, H - 36), {255, 255, 255});
    buildControls(*w, kWinSaveControls, {"Arial", 10});
    LBLBOX(*w, "lblW", 0, 0, H - 1, W - 1, 1, {128, 128, 128}, {128, 128, 128});
    onClick(*w, "ButSave", saveReportDiagram);
    onClick(*w, "ButCanc", [w] { w->release(); });
    w->setCancelButton(w->get<QAbstractButton>("ButCanc"));  // Escape: "Отмена"
    w->setTopMost(true);
    w->setInitHandler([] { PAINTREP(); });
    w->activateBlocking();
}

void PAINTREP()
{
    AnalysisMode* m = analysisMode();
    Form* w = Form::find(kReport);
    if (!m || !w || !m->s.LSTARTANAL) return;
    const ReportDiagram d = PAINTREP(m->s.AMANEVR, m->s.ALCEL);
    DrawSurface* s = w->surface();
    for (const ReportDiagram::Step& step : d.order) {
        switch (step.kind) {
        case ReportDiagram::Kind::Line: {
            const KeptLine& l = d.lines[step.index];
            s->keptLine(l.from, l.to, l.colour, l.width);
            break;
        }
        case ReportDiagram::Kind::Rect: {
            const DiagramRect& r = d.rects[step.index];
            s->keptRect(r.from, r.to, r.colour, 1);
            break;
        }
        case ReportDiagram::Kind::Text: {
            const DiagramText& t = d.texts[step.index];
            s->keptText(t.topLeft, diagramText(t), makeFont({t.font.c_str(), t.pointSize, t.bold}), t.colour);
            break;
        }
        }
    }
}

void saveReportDiagram()
{
    AnalysisMode* m = analysisMode();
    Form* w = Form::find(kReport);
    if (!m || !w) return;
    const std::string bmp = joinPath(m->repFolder, "rdr.bmp");
    removeFile(bmp);
    if (!captureWindowToBmp(w, 0, 0, W, 602, bmp)) {
        tellReportNotSaved(ReportFailure::Diagram, errno);
        return;
    }
    CREATEREPHTML(m->reportEntry, m->reportLogFile);
}

} // namespace tsr
