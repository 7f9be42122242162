// The manoeuvre analysis windows: the plot frmPlan, the toolbar WinAna above it, the target detail windows
// frmCel1..5, the report diagram WinSave and the report viewer WinBrw. They share one working state,
// made when the plot window is defined and dropped when the mode ends.
#pragma once

#include "analysis/log_list.h"
#include "analysis/playback.h"
#include "analysis/report_html.h"

#include <QString>
#include <string>
#include <vector>

namespace tsr {

class Form;

/// Everything the mode's handlers share while the mode is open.
struct AnalysisMode {
    AnalysisState s;
    std::vector<LogFileEntry> ADIRSTD;  ///< the log folder's listing, read on opening and after a deletion
    int NMAINWIDTH = 1024;
    int NMAINHEIGHT = 0;
    std::string logFolder;              ///< `PATHSTD`
    std::string repFolder;              ///< `PATHREP`
    std::string reportEntry;            ///< the list entry the open report window was drawn for
    std::string reportLogFile;          ///< and its log's file name
};

/// The open mode's state; null while the mode is closed.
AnalysisMode* analysisMode();

// ---- plot window frmPlan (plot_window.cpp) ----

/// Opens the mode and returns when it has ended; while it is open a second call brings it to the front.
void ANALIZMAN();
/// Defines frmPlan and a fresh working state; activating it runs `INITCONTROL`, which opens WinAna.
Form* definePlotWindow();
void INITCONTROL();
/// Play.
void STARTA();
/// Reconstructs and draws the tracks on frmPlan.
void LINEKURSA();
void TIMERPLAN();
void MOVESHIP(int n);
void CLICKAUTO();
void MOVEHAND(int p);
void ZOOM(int p);
void MOVECENT(int p);
/// Closes the detail windows and the report diagram window that are open.
void RELEASEWINCEL();
/// Releases frmPlan and drops the working state.
bool RELEASEANAL();

// ---- toolbar WinAna (toolbar.cpp) ----

Form* defineToolbar(AnalysisMode& mode, int column);
/// Appends one entry per log of `ADIRSTD` to cboMan.
void MANLIST();
/// The change handler of cboMan.
void chooseLog(int value);
void DELMANEVR();
/// The chosen entry's text, empty when nothing is chosen.
std::string chosenEntry();
/// The chosen log's file name, empty when nothing is chosen.
std::string chosenLogFile();

// ---- target detail windows frmCel1..5 (detail_window.cpp) ----

QString detailWindowName(int k);
void SHOWDETALS(const QString& controlName);
void UPDATEDETAL(int k);

// ---- report diagram WinSave (report_window.cpp) ----

void SAVEMANEVR();
void PAINTREP();
/// The save button: capture the diagram, then the report.
void saveReportDiagram();

// ---- the report and its viewer WinBrw (report_viewer.cpp) ----

/// Writes the report of the opened log from the captured diagram, releases WinSave and shows the report. A
/// report is written whole or not at all: when its picture or page cannot be written, the earlier report stays,
/// the trainee is told why in MSG2, and WinSave stays open.
void CREATEREPHTML(const std::string& entry, const std::string& logFileName);
/// The report save failed: its pictures go, and MSG2 says why nothing was saved.
void tellReportNotSaved(ReportFailure part, int error);
/// Shows a file in the modal viewer; returns when the viewer closes.
void SHOWHTMLDOC(const QString& path);

} // namespace tsr
