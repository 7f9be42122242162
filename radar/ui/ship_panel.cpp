// SplShip: the panel shows what the ship dynamics compute; the radar's working state holds the values.
#include "radar/ui/ship_panel.h"

#include "platform/rounding.h"
#include "common/ui/lblbox.h"
#include "platform/ui/control_table.h"
#include "platform/ui/controls.h"
#include "platform/ui/fonts.h"
#include "platform/ui/form.h"
#include "platform/ui/qt_text.h"
#include "radar/ship_dynamics.h"
#include "radar/ui/radar_scope.h"
#include "radar/ui/radar_window.h"

#include <QAbstractButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>

namespace tsr {
namespace {

constexpr Rgb kPanelGround{128, 128, 128};
constexpr Rgb kRowGround{196, 196, 196};
constexpr Rgb kRowOrdered{255, 255, 255};
constexpr Rgb kSetCourseAuto{255, 0, 0};
constexpr Rgb kSetCourseHand{128, 0, 0};
constexpr Rgb kIndicatorAuto{164, 164, 164};
constexpr Rgb kIndicatorHand{0, 255, 0};

// Positions in the panel are given here as (row, column) like every control table.
constexpr ControlSpec kShipControls[] = {
    {.name = "lblZ1", .kind = Kind::Label, .row = 30, .col = 40, .width = 135, .text = "C o u r s e",
     .font = {"Arial", 12, true}, .fore = Rgb{0, 0, 0}, .align = Align::Center},
    {.name = "lblCurs", .kind = Kind::Label, .row = 60, .col = 30, .width = 115, .height = 30,
     .font = {"Courier New", 18, true}, .fore = Rgb{0, 255, 0}, .back = Rgb{64, 96, 64}, .align = Align::Center},
    {.name = "lblSetC", .kind = Kind::Label, .row = 95, .col = 30, .width = 95, .height = 30,
     .font = {"Courier New", 16, true}, .fore = kSetCourseAuto, .back = Rgb{96, 64, 64}, .align = Align::Center},
    {.name = "spnSetC", .kind = Kind::Spinner, .row = 95, .col = 125, .width = 20, .height = 30, .text = "0",
     .mask = "0:3599"},
    {.name = "cmdSetC", .kind = Kind::OwnerButton, .row = 70, .col = 155, .width = 40, .height = 40, .text = "Set"},
    {.name = "lblRu1", .kind = Kind::Label, .row = 150, .col = 30, .width = 28, .height = 10, .back = Rgb{255, 255, 255}},
    {.name = "lblRu2", .kind = Kind::Label, .row = 150, .col = 58, .width = 28, .height = 10, .back = Rgb{255, 255, 255}},
    {.name = "lblRu3", .kind = Kind::Label, .row = 150, .col = 88, .width = 28, .height = 10, .back = Rgb{255, 255, 255}},
    {.name = "lblRu4", .kind = Kind::Label, .row = 150, .col = 115, .width = 28, .height = 10, .back = Rgb{255, 255, 255}},
    {.name = "sldRu", .kind = Kind::Slider, .row = 170, .col = 30, .width = 115, .height = 25, .text = "0",
     .back = kRowGround, .mask = "-2:2"},
    {.name = "lblInd", .kind = Kind::Label, .row = 195, .col = 30, .width = 115, .height = 15,
     .font = {"Wingdings", 12}, .fore = kIndicatorAuto, .align = Align::Center},
    {.name = "cmdAvto", .kind = Kind::OwnerButton, .row = 155, .col = 155, .width = 40, .height = 40, .text = "Auto"},
    {.name = "lblZ2", .kind = Kind::Label, .row = 250, .col = 40, .width = 135, .text = "S p e e d",
     .font = {"Arial", 12, true}, .fore = Rgb{0, 0, 0}, .align = Align::Center},
    {.name = "lblV", .kind = Kind::Label, .row = 280, .col = 60, .width = 100, .height = 30,
     .font = {"Courier New", 18, true}, .fore = Rgb{0, 255, 0}, .back = Rgb{64, 96, 64}, .align = Align::Center},
    {.name = "SldTel", .kind = Kind::Slider, .row = 330, .col = 40, .width = 25, .height = 149, .text = "1",
     .back = kRowGround, .mask = "1:6"},
    {.name = "lblTelInd1", .kind = Kind::Label, .row = 330, .col = 65, .width = 25, .height = 30,
     .font = {"Wingdings", 20, true}, .fore = Rgb{220, 220, 220}},
};

Form* panel() { return Form::find(kShipPanel); }

template <class T> T* part(const char* name)
{
    Form* p = panel();
    return p ? p->get<T>(name) : nullptr;
}

void setText(const char* name, const std::string& cp1251)
{
    if (Label* l = part<Label>(name)) l->setText(qs(cp1251));
}

std::string rightAligned(const std::string& s, std::size_t width)
{
    return s.size() >= width ? s : std::string(width - s.size(), ' ') + s;
}

ShipControls controlValues()
{
    ShipControls c;
    if (auto* s = part<QSpinBox>("spnSetC")) c.setCourseTenths = s->value();
    if (auto* s = part<QSlider>("sldRu")) c.rudder = s->value();
    if (auto* s = part<QSlider>("SldTel")) c.orderedRow = s->value();
    return c;
}

void showCourseAndSpeed(const RadarState& s)
{
    const double course = amanNumber(s, aman::kOwnCourse);
    setText("lblCurs", rightAligned(formatFixed(course, 1), 5));
    setText("lblSetC", rightAligned(formatFixed(course, 1), 5));
    if (auto* spin = part<QSpinBox>("spnSetC")) {
        const QSignalBlocker quiet(spin);
        spin->setValue(static_cast<int>(nearest(course * 10)));
    }
    setText("lblV", rightAligned(formatFixed(amanNumber(s, aman::kOwnSpeed), 1), 4));
}

void standTelegraph(int row)
{
    if (auto* tel = part<QSlider>("SldTel")) {
        const QSignalBlocker quiet(tel);
        tel->setValue(row);
    }
    CHANGETEL(0);
}

void onSetCourseSpinner(int tenths) { setText("lblSetC", rightAligned(formatFixed(tenths / 10.0, 1), 5)); }

void buildTelegraphRows(Form& w)
{
    const auto& av = radarState().AV;
    for (int row = 1; row <= 6; ++row) {
        auto* l = new Label;
        l->setObjectName(QString("lblTel%1").arg(row));
        l->setText(qs(av[static_cast<std::size_t>(row - 1)].name));
        l->setFont(makeFont({"Times", 12}));
        l->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        l->setBackColor(kRowGround);
        w.add(l);
        l->setGeometry(90, 330 + 25 * (row - 1), 90, 25);
        l->onClick = inContext(kShipPanel, l->objectName(), [row] {
            auto* tel = part<QSlider>("SldTel");
            if (!tel) return;
            // A new row orders itself through the slider's change; the same row is ordered here.
            if (tel->value() == row) CHANGETEL(1);
            else tel->setValue(row);
        });
    }
}

void connectPanel(Form& w)
{
    auto* spin = w.get<QSpinBox>("spnSetC");
    spin->setWrapping(true);
    QObject::connect(spin, &QSpinBox::valueChanged, &w, onSetCourseSpinner);
    QObject::connect(w.get<QAbstractButton>("cmdSetC"), &QAbstractButton::clicked, &w,
                     inContext(kShipPanel, "cmdSetC", [] {
                         radarState().LSETCURS = true;
                         SETORIENT(1);
                     }));
    QObject::connect(w.get<QAbstractButton>("cmdAvto"), &QAbstractButton::clicked, &w,
                     inContext(kShipPanel, "cmdAvto", [] { SETAVTO(); }));
    QObject::connect(w.get<QSlider>("sldRu"), &QSlider::valueChanged, &w, [](int) { CHANGERU(); });
    QObject::connect(w.get<QSlider>("SldTel"), &QSlider::valueChanged, &w, [](int) { CHANGETEL(1); });
}

Form* definePanel()
{
    Form* radar = Form::find(kRadarWindow);
    auto* w = new Form(kShipPanel, 220, 520, kPanelGround);
    LBLBOX(*w, "lblW", 0, 0, 516, 216, 4, {196, 196, 196}, {196, 196, 196});
    LBLBOX(*w, "lblBRu", 20, 15, 220, 205, 1, {64, 64, 64}, {64, 64, 64});
    LBLBOX(*w, "lblBTel", 240, 15, 500, 205, 1, {64, 64, 64}, {64, 64, 64});
    buildControls(*w, kShipControls, {"Arial", 9});
    auto* rudder = w->get<QSlider>("sldRu");
    rudder->setTickPosition(QSlider::TicksAbove);
    auto* tel = w->get<QSlider>("SldTel");
    tel->setOrientation(Qt::Vertical);
    tel->setInvertedAppearance(true);   // row 1 at the top
    tel->setGeometry(40, 330, 25, 149);
    for (const char* name : {"lblCurs", "lblSetC", "lblV"}) w->get<Label>(name)->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    w->get<Label>("lblInd")->setText(symbolGlyph("Wingdings", 231) + " " + symbolGlyph("Wingdings", 232));
    w->get<Label>("lblTelInd1")->setText(symbolGlyph("Wingdings", 216));
    buildTelegraphRows(*w);
    connectPanel(*w);
    w->addTimer("TmrShip", 1000, inContext(kShipPanel, "TmrShip", [] { TIMERSHIP(); }));
    w->setCloseRequestHandler(RELEASERADAR);
    w->addHotKey(QKeySequence("Alt+F4"), RELEASERADAR);
    w->move((radar ? radar->x() : 0) + 785, 50);
    return w;
}

} // namespace

void INITSHIP()
{
    RadarState& s = radarState();
    const int row = INITSHIP(s);
    Form* existing = panel();
    Form* w = existing ? existing : definePanel();
    showCourseAndSpeed(s);
    standTelegraph(row);
    if (existing) return;
    if (auto* rudder = part<QSlider>("sldRu")) rudder->setEnabled(false);
    w->activateNonBlocking();
    // The panel waits behind the radar until "Control panel by a vessel" raises it.
    if (Form* radar = Form::find(kRadarWindow)) radar->raise();
    PAINTGRAD(0);
}

void openShipPanel() { INITSHIP(); }

void TIMERSHIP()
{
    Form* w = panel();
    if (!w) return;
    QTimer* t = w->timer("TmrShip");
    if (t) t->stop();
    RadarState& s = radarState();
    const ShipTick r = TIMERSHIP(s, controlValues());
    if (r.message) setRadarMessage(*r.message);
    if (r.courseChanged) setText("lblCurs", formatFixed(amanNumber(s, aman::kOwnCourse), 1));
    if (r.speedChanged) setText("lblV", formatFixed(amanNumber(s, aman::kOwnSpeed), 1));
    if (t) t->start();
    processEvents();
}

void CHANGETEL(int flag)
{
    auto* tel = part<QSlider>("SldTel");
    if (!tel) return;
    const int row = tel->value();
    if (flag == 1) CHANGETEL(radarState(), row);
    for (int k = 1; k <= 6; ++k)
        if (Label* l = part<Label>(QString("lblTel%1").arg(k).toUtf8().constData()))
            l->setBackColor(k == row ? kRowOrdered : kRowGround);
    if (QWidget* pointer = part<QWidget>("lblTelInd1")) {
        Label* rowLabel = part<Label>(QString("lblTel%1").arg(row).toUtf8().constData());
        if (rowLabel) pointer->move(pointer->x(), rowLabel->y() - 1);
    }
}

void CHANGERU()
{
    auto* rudder = part<QSlider>("sldRu");
    if (!rudder) return;
    const auto lamps = CHANGERU(rudder->value());
    for (int k = 0; k < 4; ++k)
        if (Label* l = part<Label>(QString("lblRu%1").arg(k + 1).toUtf8().constData()))
            l->setBackColor(lamps[static_cast<std::size_t>(k)]);
}

void SETAVTO()
{
    const bool autopilot = SETAVTO(radarState());
    auto* rudder = part<QSlider>("sldRu");
    QWidget* set = part<QWidget>("cmdSetC");
    Label* setCourse = part<Label>("lblSetC");
    Label* indicator = part<Label>("lblInd");
    if (!rudder || !set || !setCourse || !indicator) return;
    if (autopilot) {
        set->setEnabled(true);
        rudder->setValue(0);
        CHANGERU();
        setCourse->setFontColor(kSetCourseAuto);
        indicator->setFontColor(kIndicatorAuto);
        rudder->setEnabled(false);
    } else {
        SETORIENT(1);
        set->setEnabled(false);
        rudder->setEnabled(true);
        setCourse->setFontColor(kSetCourseHand);
        indicator->setFontColor(kIndicatorHand);
    }
}

void showShipPanelOnTop()
{
    Form* w = panel();
    if (!w) return;
    w->setTopMost(true);
    w->show();
    w->raise();
    w->activateWindow();
}

void releaseShipPanel()
{
    if (Form* w = panel()) w->release();
}

} // namespace tsr
