// The start window WinSpl: title, logo, version and the six mode buttons.
#include "common/ui/lblbox.h"
#include "common/ui/msg2.h"
#include "platform/ui/control_table.h"
#include "platform/ui/controls.h"
#include "platform/ui/drawing.h"
#include "platform/ui/form.h"
#include "platform/ui/qt_paths.h"
#include "platform/ui/owner_button.h"
#include "platform/ui/qt_text.h"
#include "platform/ui/desktop_services.h"
#include "shell/base/settings.h"
#include "shell/app/startup.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>
#include <QIcon>
#include <QPixmap>

namespace tsr {
namespace {

constexpr FontSpec kButtonFont{"Lucida Console", 12};
constexpr Rgb kGrey{128, 128, 128};

constexpr ControlSpec kWinSplControls[] = {
    {.name = "img1", .kind = Kind::Picture, .row = 35, .col = 15, .width = 64, .height = 64, .picture = "RDR64"},
    {.name = "Lbl1", .kind = Kind::Label, .row = 60, .col = 85, .width = 190, .height = 40, .font = {"Verdana", 28, true},
     .fore = Rgb{255, 255, 255}},
    {.name = "Lbl11", .kind = Kind::Label, .row = 61, .col = 86, .width = 190, .height = 40, .font = {"Verdana", 28, true},
     .fore = kGrey},
    {.name = "Lbl4", .kind = Kind::Label, .row = 130, .col = 25, .width = 240, .height = 30, .text = "Velmora",
     .font = {"Times", 14}, .fore = kGrey, .align = Align::Center},
    {.name = "Lbl3", .kind = Kind::Label, .row = 160, .col = 25, .width = 240, .height = 65,
     .text = "Интерактивное учебное пособие\r\nдля судоводителей", .font = {"Times", 11}, .fore = kGrey, .align = Align::Center},
    {.name = "lblVer", .kind = Kind::Label, .row = 210, .col = 25, .width = 240, .height = 20, .font = {"Arial", 8},
     .fore = kGrey, .align = Align::Center},
    {.name = "TitbtnR", .kind = Kind::OwnerButton, .row = 25, .col = 290, .width = 250, .height = 40,
     .text = "   Имитатор радара       ", .font = kButtonFont, .cargo = "4"},
    {.name = "TitbtnA", .kind = Kind::OwnerButton, .row = 70, .col = 290, .width = 250, .height = 40,
     .text = "  Анализ маневрирования ", .font = kButtonFont, .cargo = "4"},
    {.name = "TitbtnP", .kind = Kind::OwnerButton, .row = 115, .col = 290, .width = 250, .height = 40,
     .text = "   Маневренный планшет   ", .font = kButtonFont, .cargo = "4"},
    {.name = "TitbtnT", .kind = Kind::OwnerButton, .row = 160, .col = 290, .width = 250, .height = 40,
     .text = "   Экспресс-тестирование ", .font = kButtonFont, .cargo = "4"},
    {.name = "TitbtnS", .kind = Kind::OwnerButton, .row = 205, .col = 290, .width = 250, .height = 40,
     .text = "   Описание программы    ", .font = kButtonFont, .cargo = "4"},
    {.name = "TitbtnC", .kind = Kind::OwnerButton, .row = 250, .col = 290, .width = 250, .height = 40,
     .text = "   Завершение работы     ", .font = kButtonFont, .cargo = "4"},
};

void onClick(Form& w, const char* name, std::function<void()> fn)
{
    auto* b = w.get<QAbstractButton>(name);
    QObject::connect(b, &QAbstractButton::clicked, &w, inContext(w.objectName(), name, std::move(fn)));
}

// A mode entry looked up when pressed, so that modes can be registered after the window exists.
std::function<void()> mode(std::function<void()> ModeEntries::*entry)
{
    return [entry] {
        if (const auto& fn = modeEntries().*entry) fn();
    };
}

// The help file of the start folder; the user is told when it is missing or nothing on the machine opens it.
void openHelp()
{
    const QString path = qtPath(settings().PATHAPP + "/Korvane.chm");
    if (!QFileInfo(path).isFile()) {
        MSG2(qs(settings().CNAMEAPP), QStringLiteral("Файл справки \"Korvane.chm\"\r\nне найден в папке программы."));
        return;
    }
    openWithAssociatedProgram(path, [] {
        MSG2(qs(settings().CNAMEAPP), QStringLiteral("Нет программы для открытия\r\nфайла справки \"Korvane.chm\".\r\n"
                                                     "Установите программу просмотра CHM,\r\nнапример xchm."));
    });
}

} // namespace

void defineStartWindow()
{
    auto* w = new Form("WinSpl", 560, 320, {32, 32, 32});
    w->makeMain();
    w->setWindowTitle(qs(settings().CNAMEAPP));
    w->setWindowIcon(QIcon(QPixmap::fromImage(loadPicture("MAIN"))));
    buildControls(*w, kWinSplControls, {"Arial", 10});
    w->control("Lbl11")->stackUnder(w->control("Lbl1"));  // the shadow lies under the white text
    w->get<Label>("Lbl1")->setText(qs(settings().CNAMEAPP));
    w->get<Label>("Lbl11")->setText(qs(settings().CNAMEAPP));
    w->get<Label>("lblVer")->setText(QStringLiteral("Версия ") + qs(settings().CVER));
    LBLBOX(*w, "lblW", 0, 0, 316, 556, 4, kGrey, kGrey);
    onClick(*w, "TitbtnR", mode(&ModeEntries::LOADDATA));
    onClick(*w, "TitbtnA", mode(&ModeEntries::ANALIZMAN));
    onClick(*w, "TitbtnP", mode(&ModeEntries::PLANSHET));
    onClick(*w, "TitbtnT", mode(&ModeEntries::TESTER));
    onClick(*w, "TitbtnS", openHelp);
    onClick(*w, "TitbtnC", RELEASEAPP);
    // The window opens with the focus on itself, on none of the buttons; Tab then takes it through them in their
    // order, and Enter or Space presses the one that has it.
    w->setFocus();
    // Alt+F4 releases the main window: the program ends without the rest of shut-down.
    w->setCloseRequestHandler([w] {
        w->release();
        QCoreApplication::exit(0);
    });
    w->center();
    w->activateNonBlocking();
}

} // namespace tsr
