// frmCel1..5: a target's velocity triangle and recorded values for the record on the plot.
#include "analysis/ui/analysis_windows.h"

#include "analysis/detail_values.h"
#include "common/ui/lblbox.h"
#include "common/ui/vektor_draw.h"
#include "platform/ui/control_table.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/qt_text.h"

#include <QMouseEvent>

namespace tsr {
namespace {

constexpr int kWidth = 270;
constexpr int kHeight = 300;

// A click anywhere on the window closes it, except on its title, which drags it.
class DetailForm final : public Form {
public:
    DetailForm(const QString& name, Rgb ground) : Form(name, kWidth, kHeight, ground) {}

protected:
    void mousePressEvent(QMouseEvent* e) override
    {
        QWidget* title = control("lblTitl");
        if (e->button() != Qt::LeftButton || (title && title->geometry().contains(e->position().toPoint()))) return;
        release();
    }
};

ControlSpec valueRow(const char* name, int row, int col, Rgb ground)
{
    return {.name = name, .kind = Kind::Label, .row = row, .col = col, .width = 70, .height = 15,
            .font = {"Arial", 10, true}, .back = ground};
}

void buildDetailControls(Form& w, int k, Rgb ground)
{
    const ControlSpec rows[] = {
        {.name = "lblTitl", .kind = Kind::Label, .row = 0, .col = 0, .width = kWidth, .height = 20,
         .font = {"Arial", 12, true}, .fore = Rgb{255, 255, 255}, .back = kTargetColours[k - 1], .align = Align::Center},
        {.name = "lblline2", .kind = Kind::Label, .row = 250, .col = 0, .width = kWidth, .height = 1, .back = Rgb{128, 128, 128}},
        valueRow("lblK", 255, 40, ground),  valueRow("lblV", 255, 170, ground),
        valueRow("lblP", 270, 40, ground),  valueRow("lblD", 270, 170, ground),
        valueRow("lblOK", 285, 40, ground), valueRow("lblOV", 285, 170, ground),
    };
    buildControls(w, rows, {"Arial", 10});
    auto* title = w.get<Label>("lblTitl");
    title->setText(qs(detailTitle(k)));
    title->onClick = [&w] { MOVEACTIVEWINDOW(&w); };
}

} // namespace

QString detailWindowName(int k) { return QStringLiteral("frmCel%1").arg(k); }

void SHOWDETALS(const QString& controlName)
{
    AnalysisMode* m = analysisMode();
    const int k = targetOfControlName(cp(controlName));
    if (!m || k == 0 || Form::find(detailWindowName(k))) return;
    const Rgb ground = detailWindowColour(k);
    auto* w = new DetailForm(detailWindowName(k), ground);
    Form* bar = Form::find("WinAna");
    w->move((bar ? bar->x() : 0) + 20 * k, 20 * k);
    // Under the title the velocity triangle; the value labels stand over its lower part.
    w->addSurface(QRect(0, 20, kWidth, kHeight - 20), ground);
    buildDetailControls(*w, k, ground);
    w->setTopMost(true);
    w->setTransparency(200);
    w->setInitHandler([k] { UPDATEDETAL(k); });
    w->activateNonBlocking();
}

void UPDATEDETAL(int k)
{
    AnalysisMode* m = analysisMode();
    Form* w = Form::find(detailWindowName(k));
    if (!m || !w || m->s.IMANEVR < 1 || m->s.IMANEVR > m->s.recordCount()) return;
    const ManoeuvreSample& r = m->s.AMANEVR[static_cast<std::size_t>(m->s.IMANEVR - 1)];
    w->surface()->eraseKept();
    WindowLineSink sink(w->objectName());
    detailVectors(r, k, &sink);
    const DetailTexts t = detailTexts(r, k);
    const std::pair<const char*, const std::string*> labels[] = {
        {"lblK", &t.lblK}, {"lblV", &t.lblV}, {"lblP", &t.lblP}, {"lblD", &t.lblD}, {"lblOK", &t.lblOK}, {"lblOV", &t.lblOV}};
    for (const auto& [name, text] : labels) w->get<Label>(name)->setText(qs(*text));
}

} // namespace tsr
