// The modes behind the start window's buttons: a button opens its mode, which runs until its window closes.
#include "analysis/tests/analysis_window_support.h"

#include "shell/app/startup.h"

namespace tsr {
namespace {

using testing_fixture::click;
using testing_fixture::Script;

using ModeEntry = analysis_testing::AnalysisWindows;

TEST_F(ModeEntry, TheStartWindowButtonOpensTheModeUntilItsToolbarCloses)
{
    log("TRAINEE_A_01.mvr");
    defineStartWindow();
    Form* spl = Form::find("WinSpl");
    ASSERT_NE(spl, nullptr);
    modeEntries().ANALIZMAN = ANALIZMAN;
    int entries = 0;
    QString ownLine;
    Script script;
    // Captures by reference are sound here because the step runs while the click on TitbtnA below
    // is still in progress.
    script.then("WinAna", [&](Form* w) {
        auto* list = w->get<ComboList>("cboMan");
        entries = list->count();
        list->setCurrentIndex(0);
        click(w, "cmdStart");
        // The text is copied out now, since cmdClose on the next line takes frmPlan away.
        ownLine = Form::find("frmPlan")->get<QLabel>("lblOwn")->text();
        click(w, "cmdClose");
    });
    // Started before the click, which returns only when the mode ends; the step has to act from
    // inside it.
    script.start();
    click(spl, "TitbtnA");
    EXPECT_EQ(script.done(), script.size());
    // One log was laid down above, so the list offers one entry, index 0.
    EXPECT_EQ(entries, 1);
    EXPECT_EQ(ownLine, "00:00:00     Кн = 45.0°    Vн = 12.0");
    EXPECT_EQ(Form::find("frmPlan"), nullptr);
    EXPECT_EQ(analysisMode(), nullptr);
    EXPECT_NE(Form::find("WinSpl"), nullptr);
}

} // namespace
} // namespace tsr
