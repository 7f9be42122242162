// WinRez: the counts of right, wrong and unanswered questions, the percentage and the minutes spent.
#include "knowledge_test/ui/result_window.h"

#include "common/palette.h"
#include "common/ui/lblbox.h"
#include "knowledge_test/quiz_run.h"
#include "knowledge_test/ui/result_controls.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/owner_button.h"
#include "platform/ui/qt_text.h"

namespace tsr {

void WinRez(const TestResult& result)
{
    auto* w = new Form("WinRez", 350, 250, ACLR[1]);
    w->setWindowTitle(QString());
    buildControls(*w, kWinRezControls, {"Arial", 12});
    w->get<Label>("lbl2")->setText(qs(resultCountLines(result)));
    w->get<Label>("lblTime")->setText(qs(resultTimeLines(result)));
    LBLBOX(*w, "lblWH", 0, 0, 249, 349, 1, kResultGrey, kResultGrey);
    auto* ok = w->get<OwnerButton>("ButOk");
    ok->setCargo("1");
    QObject::connect(ok, &QAbstractButton::clicked, w, inContext("WinRez", "ButOk", [w] { w->release(); }));
    // The focus starts on the title, not on the button.
    QWidget* title = w->control("lblTit");
    title->setFocusPolicy(Qt::StrongFocus);
    title->setFocus();
    w->center();
    w->activateModal();
}

} // namespace tsr
