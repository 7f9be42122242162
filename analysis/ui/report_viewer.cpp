// The manoeuvre report page written from the captured diagram, and the modal viewer WinBrw.
#include "analysis/ui/analysis_windows.h"

#include "analysis/log_actions.h"
#include "analysis/report_html.h"
#include "common/palette.h"
#include "common/ui/lblbox.h"
#include "common/ui/msg2.h"
#include "platform/file_system.h"
#include "platform/ui/browser.h"
#include "platform/ui/control_table.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/qt_paths.h"
#include "platform/ui/qt_text.h"
#include "platform/ui/desktop_services.h"
#include "shell/base/settings.h"

#include <QAbstractButton>
#include <cerrno>

namespace tsr {
namespace {

constexpr const char* kViewer = "WinBrw";
constexpr int W = 800;
constexpr int H = 710;
// The viewer waits this long for the page before it shows what it has.
constexpr int kPageWaitMs = 10000;

} // namespace

void tellReportNotSaved(ReportFailure part, int error)
{
    AnalysisMode* m = analysisMode();
    if (!m) return;
    removeFile(joinPath(m->repFolder, "rdr.bmp"));
    removeFile(joinPath(m->repFolder, "rdr.png"));
    const std::string report = reportPath(m->repFolder, logListName(m->reportEntry), m->reportLogFile);
    MSG2(settings().CNAMEAPP, reportNotSavedText(part, error, fileKind(report) == FileKind::File));
}

void CREATEREPHTML(const std::string& entry, const std::string& logFileName)
{
    AnalysisMode* m = analysisMode();
    if (!m) return;
    const std::string bmp = joinPath(m->repFolder, "rdr.bmp");
    const std::string png = joinPath(m->repFolder, "rdr.png");
    removeFile(png);
    if (!bmpToPng(bmp, png)) return tellReportNotSaved(ReportFailure::Picture, errno);
    const std::optional<std::string> picture = readWholeFile(png);
    if (!picture) return tellReportNotSaved(ReportFailure::Picture, errno);
    const std::string path = reportPath(m->repFolder, logListName(entry), logFileName);
    const auto page = CREATEREPHTML(m->s, entry, *picture);
    // Written whole or not at all: a report without its diagram would replace a good one.
    if (page && !writeReportFile(path, *page)) return tellReportNotSaved(ReportFailure::Page, errno);
    removeFile(bmp);
    removeFile(png);
    if (Form* r = Form::find("WinSave")) r->release();
    SHOWHTMLDOC(qtPath(path));
}

void SHOWHTMLDOC(const QString& path)
{
    auto* w = new Form(kViewer, W, H, ACLR[2]);
    w->setFont(makeFont({"Arial", 10}));
    auto* b = new Browser;
    b->setObjectName("Browser");
    w->add(b);
    b->setGeometry(4, 4, W - 8, H - 40);
    const ControlSpec rows[] = {
        {.name = "lbl1", .kind = Kind::Label, .row = H - 20, .col = 20},
        {.name = "ButCanc", .kind = Kind::OwnerButton, .row = H - 30, .col = 680, .width = 100, .height = 25,
         .text = "Закрыть", .cargo = "1"},
    };
    buildControls(*w, rows, {"Arial", 10});
    auto* label = w->get<Label>("lbl1");
    label->setText(QStringLiteral("Файл отчета -  ") + path);
    label->adjustSize();
    LBLBOX(*w, "lblW", 0, 0, H - 1, W - 1, 1, {128, 128, 128}, {128, 128, 128});
    QObject::connect(w->get<QAbstractButton>("ButCanc"), &QAbstractButton::clicked, w,
                     inContext(kViewer, "ButCanc", [w, b] {
                         b->deleteLater();
                         w->release();
                     }));
    w->setCancelButton(w->get<QAbstractButton>("ButCanc"));  // Escape closes the viewer as "Закрыть" does
    b->Navigate(path);
    b->waitFor(Browser::Interactive, kPageWaitMs);
    w->center();
    w->activateModal();
}

} // namespace tsr
