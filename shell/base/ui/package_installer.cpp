// The package installer Winpcg: a file chooser, "Ok" and "Отмена".
#include "shell/base/ui/package_installer.h"

#include "common/palette.h"
#include "common/ui/lblbox.h"
#include "common/ui/msg2.h"
#include "platform/ui/control_table.h"
#include "platform/ui/controls.h"
#include "platform/ui/drawing.h"
#include "platform/ui/form.h"
#include "platform/ui/qt_paths.h"
#include "platform/ui/qt_text.h"
#include "platform/ui/desktop_services.h"
#include "shell/base/packages.h"
#include "shell/base/settings.h"
#include "shell/base/ui/exercise_dialog.h"

#include <QAbstractButton>
#include <QAction>
#include <QIcon>
#include <QPixmap>
#include <memory>

namespace tsr {
namespace {

constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kGrey{128, 128, 128};

constexpr ControlSpec kWinpcgControls[] = {
    {.name = "lblTitle", .kind = Kind::Label, .row = 10, .col = 5, .width = 440, .height = 20,
     .text = "Установка  комплектов упражнений", .font = {"Arial", 12}, .fore = kBlack, .align = Align::Center},
    {.name = "lbl1", .kind = Kind::Label, .row = 50, .col = 30, .text = "Выбор файла с комплектом", .fore = kBlack},
    {.name = "txtFP", .kind = Kind::TextBox, .row = 70, .col = 30, .width = 390, .height = 25,
     .back = Rgb{255, 255, 255}},
    {.name = "ButOk", .kind = Kind::OwnerButton, .row = 180, .col = 120, .width = 100, .height = 20, .text = "Ok",
     .cargo = "1"},
    {.name = "ButCanc", .kind = Kind::OwnerButton, .row = 180, .col = 225, .width = 100, .height = 20,
     .text = "Отмена", .cargo = "1"},
};

// What the dialog keeps while it is open.
struct InstallerState {
    std::string chosenPath;  // only this path is installed, never what was typed into the box
    bool installed = false;
};

void onClick(Form& w, const char* name, std::function<void()> fn)
{
    QObject::connect(w.get<QAbstractButton>(name), &QAbstractButton::clicked, &w,
                     inContext(w.objectName(), name, std::move(fn)));
}

void chooseFile(InstallerState& state, TextBox* box)
{
    const std::optional<QString> path = openFileDialog(
        {QStringLiteral("Файл комплекта (pcg)"), QStringLiteral("*.pcg"), qtPath(settings().PATHAPP + "/")});
    if (!path) return;
    state.chosenPath = pathFromQt(*path);
    box->setText(*path);
}

// The button at the path box's right end.
void addChooserButton(TextBox* box, const std::shared_ptr<InstallerState>& state)
{
    auto* action = box->addAction(QIcon(QPixmap::fromImage(keyTransparent(loadPicture("FOLDER")))), QLineEdit::TrailingPosition);
    action->setObjectName(QStringLiteral("FOLDER"));
    QObject::connect(action, &QAction::triggered, box, inContext("Winpcg", "txtFP", [state, box] {
                         chooseFile(*state, box);
                     }));
}

QString refusal(InstallResult r)
{
    switch (r) {
    case InstallResult::Duplicate: return QStringLiteral("Комплект уже установлен");
    case InstallResult::NotAPackage: return QStringLiteral("Файл не является\r\nкомплектом упражнений");
    case InstallResult::UnsafeName: return QStringLiteral("Недопустимое имя файла\r\nв описании комплекта");
    case InstallResult::CommentTooLong: return QStringLiteral("Описание комплекта слишком длинное\r\nдля каталога");
    case InstallResult::CommentUnstable:
        return QStringLiteral("Описание комплекта не может\r\nбыть записано в каталог");
    case InstallResult::BaseNameTaken:
        return QStringLiteral("Файл комплекта с этим именем\r\nуже занят другим комплектом");
    case InstallResult::CopyFailed: return QStringLiteral("Не удалось скопировать комплект\r\nв папку упражнений");
    case InstallResult::CatalogueFailed: return QStringLiteral("Не удалось записать комплект\r\nв каталог");
    case InstallResult::TooManyMembers:
        return QStringLiteral("Файл комплекта поврежден:\r\nв нем больше %1 файлов").arg(kMaxPackageMembers);
    case InstallResult::Installed:
    case InstallResult::NoFile: break;
    }
    return {};
}

} // namespace

bool SETNEWPCG()
{
    auto state = std::make_shared<InstallerState>();
    auto* w = new Form("Winpcg", 450, 300, ACLR[2]);
    w->setWindowTitle(QString());
    buildControls(*w, kWinpcgControls, {"MS Sans Serif", 8});
    LBLBOX(*w, "lblW", 0, 0, 296, 446, 4, kGrey, kGrey);
    auto* box = w->get<TextBox>("txtFP");
    box->setMaxLength(255);
    addChooserButton(box, state);
    onClick(*w, "ButOk", [state] { state->installed = SAVENEWPCG(state->chosenPath); });
    onClick(*w, "ButCanc", [w] { w->release(); });
    w->setCancelButton(w->get<QAbstractButton>("ButCanc"));  // Escape: "Отмена"
    w->center();
    w->activateModal();
    return state->installed;
}

bool SAVENEWPCG(const std::string& path)
{
    const InstallOutcome o = installPackage(path, settings().PATHEXERC);
    if (o.result == InstallResult::NoFile) return false;
    const QString title = qs(settings().CNAMEAPP);
    if (o.result != InstallResult::Installed) {
        MSG2(title, refusal(o.result));
        return false;
    }
    MSG2(title, QStringLiteral("Комплект упражнений установлен.\r\nПриятной работы!"));
    if (Form* w = Form::find("Winpcg")) w->release();
    refillPackageBox(o.recno);
    return true;
}

} // namespace tsr
