// The exercise dialog frmExerc, its package box and exercise list.
#include "shell/base/ui/exercise_dialog.h"

#include "common/palette.h"
#include "common/ui/lblbox.h"
#include "common/ui/msg2.h"
#include "platform/table_store.h"
#include "platform/ui/control_table.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/owner_button.h"
#include "platform/ui/qt_text.h"
#include "shell/base/exercise_tables.h"
#include "shell/base/packages.h"
#include "shell/base/settings.h"
#include "shell/base/ui/package_installer.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <vector>

namespace tsr {
namespace {

constexpr Rgb kBlack{0, 0, 0};
constexpr const char* kDialog = "frmExerc";

// True while the program itself refills the package box: only the choice made afterwards opens a package.
bool& filling()
{
    static bool on = false;
    return on;
}

std::vector<ControlSpec> dialogControls()
{
    return {
        {.name = "lblTitle", .kind = Kind::Label, .row = 10, .col = 40, .text = "Выбор упражнения для тренинга",
         .font = {"Arial", 12, true}, .fore = kBlack},
        {.name = "lbl1", .kind = Kind::Label, .row = 40, .col = 15, .text = "Комплекты упражнений", .fore = kBlack},
        {.name = "ButPkg", .kind = Kind::OwnerButton, .row = 30, .col = 460, .width = 100, .height = 22,
         .text = "   Добавить", .cargo = "6", .picture = "DRIVEDL", .tooltip = "Установка комплекта упражнений"},
        {.name = "cboPCG", .kind = Kind::ComboList, .row = 60, .col = 10, .width = 550, .back = ACLR[2]},
        {.name = "lbl2", .kind = Kind::Label, .row = 100, .col = 15, .text = "Список упражнений в комплекте",
         .fore = kBlack},
        {.name = "ListExerc", .kind = Kind::ListBox, .row = 120, .col = 10, .width = 550, .height = 285,
         .back = ACLR[2]},
        {.name = "lbl3", .kind = Kind::Label, .row = 420, .col = 10, .text = "Ваше имя", .fore = kBlack},
        {.name = "txtFIO", .kind = Kind::TextBox, .row = 415, .col = 80, .width = 270, .height = 25, .back = ACLR[1]},
        {.name = "ButCans", .kind = Kind::OwnerButton, .row = 417, .col = 360, .width = 100, .height = 22,
         .text = "Отмена", .cargo = "6", .picture = "DEL"},
        {.name = "ButGo", .kind = Kind::OwnerButton, .row = 417, .col = 460, .width = 100, .height = 22,
         .text = "Приступить", .cargo = "6", .picture = "ARROWR", .options = kOptHoverTracking | kOptPictureRight},
    };
}

Form* dialog() { return Form::find(kDialog); }

void message(const QString& text) { MSG2(qs(settings().CNAMEAPP), text); }

void onClick(Form& w, const char* name, std::function<void()> fn)
{
    QObject::connect(w.get<QAbstractButton>(name), &QAbstractButton::clicked, &w,
                     inContext(w.objectName(), name, std::move(fn)));
}

void CANCELEXES()
{
    Form* w = dialog();
    CLOSEEXES();
    if (w) w->release();
}

Form* defineExerciseDialog()
{
    auto* w = new Form(kDialog, 570, 450, {128, 128, 128});
    w->setWindowTitle(QString());
    const std::vector<ControlSpec> rows = dialogControls();
    buildControls(*w, rows, {"Arial", 10});
    LBLBOX(*w, "lblW", 0, 0, 446, 566, 4, ACLR[2], ACLR[2]);

    auto* box = w->get<ComboList>("cboPCG");
    box->setMaxVisibleItems(200 / box->fontMetrics().height());  // the opened list about 200 px high
    box->onChange = [](int value) {
        if (!filling()) CHANGELISTEXERC(static_cast<std::uint32_t>(value < 0 ? 0 : value));
    };
    auto* name = w->get<TextBox>("txtFIO");
    name->setCapitals(true);
    name->setMaxLength(255);

    onClick(*w, "ButPkg", [] { SETNEWPCG(); });
    onClick(*w, "ButCans", CANCELEXES);
    onClick(*w, "ButGo", GORADAR);
    w->addHotKey(QKeySequence(Qt::ALT | Qt::Key_D), DELETEPCG);
    // The dialog closes only through its two buttons.
    w->setCloseRequestHandler([] {});
    return w;
}

// A second press of the radar button while the dialog or its run is open: that window comes to the front.
void bringOpenModeToFront()
{
    for (const char* name : {kDialog, "WinRadar"}) {
        if (Form* f = Form::find(name)) {
            f->show();
            f->raise();
            f->activateWindow();
            return;
        }
    }
}

QString packageFailure(PackageOpening r)
{
    switch (r) {
    case PackageOpening::Missing: return QStringLiteral("Отсутствует файл комплекта");
    case PackageOpening::Mismatch: return QStringLiteral("Ошибка инициализации комплекта");
    case PackageOpening::NotAPackage: return QStringLiteral("Файл комплекта поврежден:\r\nэто не комплект упражнений");
    case PackageOpening::Damaged: return QStringLiteral("Комплект поврежден:\r\nупражнения не читаются");
    case PackageOpening::TooManyMembers:
        return QStringLiteral("Файл комплекта поврежден:\r\nв нем больше %1 файлов").arg(kMaxPackageMembers);
    case PackageOpening::Opened: break;
    }
    return {};
}

} // namespace

ExerciseEntries& exerciseEntries()
{
    static ExerciseEntries entries;
    return entries;
}

void LOADDATA()
{
    if (exerciseTablesExist()) {
        bringOpenModeToFront();
        return;
    }
    createExerciseTables();
    const CatalogueOpening catalogue = openCatalogue(settings().PATHEXERC);
    Form* w = defineExerciseDialog();
    w->center();
    w->setWindowModality(Qt::ApplicationModal);
    w->show();
    w->get<TextBox>("txtFIO")->setFocus();
    if (catalogue == CatalogueOpening::Busy)
        message(QStringLiteral("Каталог комплектов pcg.set\r\nнедоступен"));
    else if (catalogue == CatalogueOpening::Damaged)
        message(QStringLiteral("Каталог комплектов pcg.set\r\nповрежден"));
    else
        refillPackageBox(1);
    if (!w->isReleased()) w->activateModal();
}

void GORADAR()
{
    Form* w = dialog();
    if (!w) return;
    const int chosen = w->get<ListBox>("ListExerc")->value();
    const std::string name = trimText(cp(w->get<TextBox>("txtFIO")->text()));
    if (chosen < 1) {
        message(QStringLiteral("Не выбрано упражнение"));
        return;
    }
    if (name.empty()) {
        message(QStringLiteral("Отсутствует Ваше имя"));
        return;
    }
    w->release();
    processEvents();
    if (Table* exes = table(kExesAlias)) exes->go(static_cast<std::uint32_t>(chosen));
    if (const auto& radar = exerciseEntries().RADAR) radar(name);
    CLOSEEXES();
}

void CHANGELISTEXERC(std::optional<std::uint32_t> recno)
{
    Form* w = dialog();
    if (!w) return;
    if (recno) positionCatalogue(*recno);
    auto* list = w->get<ListBox>("ListExerc");
    const PackageOpening r = openPackage(currentEntryBaseName(), settings().PATHEXERC, settings().PATHTMP);
    list->clear();
    if (r != PackageOpening::Opened) {
        message(packageFailure(r));
        return;
    }
    for (const std::string& entry : exerciseListEntries()) list->addItem(qs(entry));
}

void DELETEPCG()
{
    Form* w = dialog();
    if (!w || w->get<ComboList>("cboPCG")->value() < 1) return;
    const QString text = QStringLiteral("Удалить комплект\r\n") + qs(trimText(currentEntryName()));
    if (MSG2(qs(settings().CNAMEAPP), text, QStringList{QStringLiteral("Удалить"), QStringLiteral("Отмена")}) != 1)
        return;
    deleteCurrentPackage(settings().PATHEXERC);
    refillPackageBox(1);
}

void refillPackageBox(std::uint32_t choose)
{
    Form* w = dialog();
    if (!w) return;
    auto* box = w->get<ComboList>("cboPCG");
    const std::vector<CatalogueEntry> entries = catalogueEntries();
    filling() = true;
    box->clear();
    for (const CatalogueEntry& e : entries) {
        std::string shown = e.name;
        while (!shown.empty() && shown.back() == ' ') shown.pop_back();
        box->addEntry(qs(shown), static_cast<int>(e.recno));
    }
    box->setCurrentIndex(-1);
    filling() = false;
    std::uint32_t target = 0;
    for (const CatalogueEntry& e : entries)
        if (e.recno == choose) target = choose;
    if (target == 0 && !entries.empty()) target = entries.front().recno;
    if (target == 0)
        CHANGELISTEXERC(0);
    else
        box->setValue(static_cast<int>(target));
}

} // namespace tsr
