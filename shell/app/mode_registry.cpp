// The modes behind the start window's buttons.
#include "shell/app/mode_registry.h"

#include "analysis/ui/analysis_windows.h"
#include "board/ui/board_window.h"
#include "knowledge_test/ui/quiz_window.h"
#include "radar/ui/radar_window.h"
#include "shell/base/ui/exercise_dialog.h"
#include "shell/app/startup.h"

namespace tsr {

// Fills the shared entry tables with the mode functions; a start window button whose entry is
// still empty does nothing when pressed.
void registerModes()
{
    modeEntries().LOADDATA = LOADDATA;
    modeEntries().ANALIZMAN = ANALIZMAN;
    modeEntries().PLANSHET = PLANSHET;
    modeEntries().TESTER = TESTER;
    // No start window button runs RADAR directly: "TitbtnR" calls LOADDATA.
    exerciseEntries().RADAR = RADAR;
}

} // namespace tsr
