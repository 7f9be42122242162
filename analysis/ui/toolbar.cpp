// WinAna: the toolbar above the plot with the log list and every command of the analysis.
#include "analysis/ui/analysis_windows.h"

#include "analysis/log_actions.h"
#include "analysis/ui/toolbar_pictures.h"
#include "common/palette.h"
#include "common/ui/msg2.h"
#include "platform/ui/control_table.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/owner_button.h"
#include "platform/ui/qt_text.h"
#include "shell/base/settings.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QTimer>

namespace tsr {
namespace {

constexpr const char* kToolbar = "WinAna";
constexpr Rgb kBarGround{128, 128, 128};

// Positions are (row, column); W = 1024.
constexpr ControlSpec kWinAnaControls[] = {
    {.name = "cmdClose", .kind = Kind::OwnerButton, .row = 4, .col = 984, .width = 26, .height = 22, .picture = "CLOSE",
     .options = kOptHoverTracking | kOptPictureFills},
    {.name = "lblTitle", .kind = Kind::Label, .row = 5, .col = 20, .text = "Выбор", .fore = Rgb{255, 255, 255}, .back = kBarGround},
    {.name = "cboMan", .kind = Kind::ComboList, .row = 4, .col = 70, .width = 400, .height = 22, .font = {"Lucida Console", 10},
     .fore = Rgb{255, 255, 255}, .back = Rgb{64, 64, 64}, .tooltip = "Выбор результата маневрирования"},
    {.name = "cmdStart", .kind = Kind::OwnerButton, .row = 4, .col = 475, .width = 20, .height = 20, .picture = "WHEEL",
     .tooltip = "Проиграть маневр"},
    {.name = "cmdSave", .kind = Kind::OwnerButton, .row = 4, .col = 497, .width = 20, .height = 20, .picture = "DOCTBL",
     .tooltip = "Создать отчет"},
    {.name = "cmdDel", .kind = Kind::OwnerButton, .row = 4, .col = 519, .width = 20, .height = 20, .picture = "DEL",
     .tooltip = "Удалить результат маневрирования из списка"},
    {.name = "cmdHome", .kind = Kind::OwnerButton, .row = 4, .col = 550, .width = 20, .height = 20, .picture = "HOME"},
    {.name = "cmdPrev", .kind = Kind::OwnerButton, .row = 4, .col = 572, .width = 20, .height = 20, .picture = "PREV"},
    {.name = "cmdNext", .kind = Kind::OwnerButton, .row = 4, .col = 594, .width = 20, .height = 20, .picture = "NEXT"},
    {.name = "cmdEnd", .kind = Kind::OwnerButton, .row = 4, .col = 616, .width = 20, .height = 20, .picture = "END_"},
    {.name = "cmdAvt", .kind = Kind::OwnerButton, .row = 4, .col = 638, .width = 60, .height = 20, .text = "Автомат.",
     .font = {"Arial", 9}, .tooltip = "Переключить \"Ручное/автоматическое\" "},
    {.name = "cmdLeft", .kind = Kind::OwnerButton, .row = 5, .col = 710, .width = 20, .height = 20, .picture = "ARROWL"},
    {.name = "cmdUp", .kind = Kind::OwnerButton, .row = 5, .col = 732, .width = 20, .height = 20, .picture = "ARROWT"},
    {.name = "cmdDown", .kind = Kind::OwnerButton, .row = 5, .col = 754, .width = 20, .height = 20, .picture = "ARROWB"},
    {.name = "cmdRight", .kind = Kind::OwnerButton, .row = 5, .col = 776, .width = 20, .height = 20, .picture = "ARROWR"},
    {.name = "cmdLupaM", .kind = Kind::OwnerButton, .row = 5, .col = 798, .width = 20, .height = 20, .picture = "MINUS"},
    {.name = "cmdLupaP", .kind = Kind::OwnerButton, .row = 5, .col = 820, .width = 20, .height = 20, .picture = "PLUS"},
};

struct Command {
    const char* button;
    void (*action)();
};
const Command kCommands[] = {
    {"cmdStart", [] { STARTA(); }},  {"cmdSave", SAVEMANEVR},        {"cmdDel", DELMANEVR},
    {"cmdHome", [] { MOVEHAND(1); }}, {"cmdPrev", [] { MOVEHAND(2); }}, {"cmdNext", [] { MOVEHAND(3); }},
    {"cmdEnd", [] { MOVEHAND(4); }},  {"cmdAvt", [] { CLICKAUTO(); }}, {"cmdLeft", [] { MOVECENT(3); }},
    {"cmdUp", [] { MOVECENT(1); }},   {"cmdDown", [] { MOVECENT(2); }}, {"cmdRight", [] { MOVECENT(4); }},
    {"cmdLupaM", [] { ZOOM(2); }},    {"cmdLupaP", [] { ZOOM(1); }},
};

Form* toolbar() { return Form::find(kToolbar); }
ComboList* logList()
{
    Form* w = toolbar();
    return w ? w->get<ComboList>("cboMan") : nullptr;
}

void onClick(Form& w, const char* name, std::function<void()> fn)
{
    QObject::connect(w.get<QAbstractButton>(name), &QAbstractButton::clicked, &w, inContext(kToolbar, name, std::move(fn)));
}

// The entry of a log refused because a run was writing it: choosing that same entry again (the list sees no
// change) opens the log again. A choice that changed the entry has just opened it already.
int gRefusedInUse = 0;
bool gJustChosen = false;

void rechooseRefusedLog(ComboList& list)
{
    if (gJustChosen || gRefusedInUse == 0 || list.value() != gRefusedInUse) return;
    chooseLog(gRefusedInUse);
}

// Filling the list must not choose a log by itself: a new list shows no entry until one is chosen.
void refillList(ComboList& list)
{
    auto handler = std::move(list.onChange);
    list.onChange = nullptr;
    list.clear();
    gRefusedInUse = 0;
    MANLIST();
    list.setCurrentIndex(-1);
    list.onChange = std::move(handler);
}

// Choosing a log leaves the plot of the previous log: the report window, drawn for that log, goes.
void releaseReportWindow()
{
    if (Form* r = Form::find("WinSave")) r->release();
}

void showOpenedLog(AnalysisMode& m)
{
    Form* plot = Form::find("frmPlan");
    if (!plot) return;
    if (QTimer* t = plot->timer("TmrPlan")) t->stop();
    DrawSurface* d = plot->surface();
    for (int k = 0; k <= kLogTargets; ++k) d->setMarkShown(k == 0 ? QStringLiteral("lblCel0") : QStringLiteral("LblCel%1").arg(k), false);
    for (int k = 1; k <= kLogTargets; ++k) d->setMarkShown(QStringLiteral("CSLblCel%1").arg(k), false);
    d->setMarkShown("lblOwnSh", false);
    auto* exer = plot->get<Label>("lblExer");
    exer->setText(qs(m.s.EXERNAME));
    exer->adjustSize();
    QString own;
    if (!m.s.AMANEVR.empty()) own = qs(ownShipLineAtOpen(m.s.AMANEVR.front()));
    plot->get<Label>("lblOwn")->setText(own);
    plot->surface()->eraseKept();
}

} // namespace

Form* defineToolbar(AnalysisMode& mode, int column)
{
    registerToolbarPictures();
    auto* w = new Form(kToolbar, mode.NMAINWIDTH, 30, kBarGround);
    w->move(column, 10);
    buildControls(*w, kWinAnaControls, {"Arial", 10});
    for (const ControlSpec& c : kWinAnaControls)
        if (c.kind == Kind::OwnerButton) w->get<OwnerButton>(c.name)->setCargo("6");
    auto* list = w->get<ComboList>("cboMan");
    list->view()->setMinimumHeight(0);
    list->setMaxVisibleItems(420 / 16);
    refillList(*list);
    list->onChange = [](int v) { inContext(kToolbar, "cboMan", [v] { chooseLog(v); })(); };
    QObject::connect(list, &QComboBox::activated, list,
                     [list](int) { inContext(kToolbar, "cboMan", [list] { rechooseRefusedLog(*list); })(); });
    onClick(*w, "cmdClose", [w] { w->release(); });
    for (const Command& c : kCommands) onClick(*w, c.button, c.action);
    for (const char* b : {"cmdHome", "cmdPrev", "cmdNext", "cmdEnd"}) w->control(b)->setEnabled(false);
    w->setReleaseHandler([] {
        RELEASEWINCEL();
        RELEASEANAL();
    });
    return w;
}

void MANLIST()
{
    AnalysisMode* m = analysisMode();
    ComboList* list = logList();
    if (!m || !list) return;
    const std::vector<std::string> entries = MANLIST(m->ADIRSTD);
    for (std::size_t i = 0; i < entries.size(); ++i) list->addEntry(qs(entries[i]), static_cast<int>(i) + 1);
}

void chooseLog(int value)
{
    AnalysisMode* m = analysisMode();
    if (!m || value <= 0 || value > static_cast<int>(m->ADIRSTD.size())) return;
    releaseReportWindow();
    std::string refusal;
    const LogReadStatus status = OPENMAN(m->s, m->logFolder, m->ADIRSTD[static_cast<std::size_t>(value - 1)].fileName, &refusal);
    showOpenedLog(*m);
    m->s.LSHOWLINE = false;
    // A log that cannot be read says what is wrong with it; the plot is already reset for it.
    if (!refusal.empty()) MSG2(settings().CNAMEAPP, refusal);
    // A log a run is still writing can be chosen again from the same entry (rechooseRefusedLog).
    gRefusedInUse = status == LogReadStatus::InUse ? value : 0;
    gJustChosen = true;
    QTimer::singleShot(0, [] { gJustChosen = false; });
}

std::string chosenEntry()
{
    ComboList* list = logList();
    if (!list || list->value() == 0) return {};
    return cp(list->currentText());
}

std::string chosenLogFile()
{
    AnalysisMode* m = analysisMode();
    ComboList* list = logList();
    if (!m || !list || list->value() < 1 || list->value() > static_cast<int>(m->ADIRSTD.size())) return {};
    return m->ADIRSTD[static_cast<std::size_t>(list->value() - 1)].fileName;
}

void DELMANEVR()
{
    AnalysisMode* m = analysisMode();
    ComboList* list = logList();
    if (!m || !list || list->value() == 0) return;
    const int value = list->value();
    if (value > static_cast<int>(m->ADIRSTD.size())) return;
    const std::string entry = chosenEntry();
    const QStringList buttons{QStringLiteral("Удалить"), QStringLiteral("Отмена")};
    if (MSG2(qs(settings().CNAMEAPP), qs(deletionQuestion(entry)), buttons) != 1) return;
    // A failed deletion is not reported: the listing read again simply still shows the log. A log still open
    // (a run writing it) would lose the whole run, so that refusal is told, and nothing else changes: the list
    // and the plot stay on the log that was shown (opening the first entry anew would jump to another log, or
    // refuse the running one a second time).
    if (deleteLogFile(m->logFolder, m->ADIRSTD[static_cast<std::size_t>(value - 1)].fileName) == LogDeletion::InUse) {
        MSG2(settings().CNAMEAPP, logInUseMessage(logListName(entry)));
        return;
    }
    m->ADIRSTD = listLogFiles(m->logFolder);
    refillList(*list);
    if (list->count() > 0) list->setValue(1);
}

} // namespace tsr
