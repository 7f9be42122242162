// The scope of WinRadar: direct drawing and the small moving marks.
#include "radar/ui/radar_scope.h"

#include "platform/rounding.h"
#include "common/vektor.h"
#include "platform/file_system.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/fonts.h"
#include "platform/ui/qt_text.h"
#include "platform/ui/desktop_services.h"
#include "radar/scope_controls.h"
#include "radar/scope_marks.h"
#include "radar/ui/radar_pictures.h"
#include "radar/ui/radar_window.h"
#include "radar/file_names.h"
#include "shell/base/settings.h"

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QMouseEvent>
#include <QStyle>
#include <cmath>
#include <vector>

namespace tsr {
namespace {

constexpr Rgb kScaleGreen{0, 255, 0};
constexpr Rgb kMarkerYellow{255, 255, 0};
constexpr Rgb kMarkerGreen{0, 255, 0};
constexpr Rgb kAntennaGrey{128, 128, 128};

Form* win() { return radarWindow(); }

Label* label(const QString& name)
{
    Form* w = win();
    return w ? w->get<Label>(name) : nullptr;
}

void setLabel(const char* name, const std::string& cp1251)
{
    if (Label* l = label(name)) l->setText(qs(cp1251));
}

DrawSurface* surface()
{
    Form* w = win();
    return w ? w->surface() : nullptr;
}

ScreenPoint centre(const RadarState& s) { return {s.ROWCENT, s.COLCENT}; }

ScreenPoint rimPoint(const RadarState& s, double bearing)
{
    return VEKTOR(s.ROWCENT, s.COLCENT, bearing, s.RADIUS, 1, {}, 1, 0, static_cast<LineSink*>(nullptr));
}

void circle(double radius, Rgb colour)
{
    const RadarState& s = radarState();
    if (DrawSurface* d = surface())
        d->directEllipse(static_cast<int>(s.COLCENT - radius), static_cast<int>(s.ROWCENT - radius),
                         static_cast<int>(s.COLCENT + radius), static_cast<int>(s.ROWCENT + radius), colour, 1);
}

void eblLine(Rgb colour)
{
    const RadarState& s = radarState();
    if (DrawSurface* d = surface()) d->directLine(centre(s), rimPoint(s, s.AEBLVRM.first), colour, 1);
}

void vrmCircle(Rgb colour) { circle(radarState().AEBLVRM.second * radarState().SCALERADAR, colour); }

void rings(Rgb colour)
{
    const double spacing = radarState().RADIUS / 3;
    circle(spacing, colour);
    circle(2 * spacing, colour);
}

QWidget* control(const QString& name)
{
    Form* w = win();
    return w ? w->control(name) : nullptr;
}

// A mark of the scope (trail dot or target marker) to its top-left corner, as a square of that side.
void placeAt(const QString& mark, double row, double col, int side)
{
    if (DrawSurface* d = surface()) d->moveMark(mark, QRect(static_cast<int>(col), static_cast<int>(row), side, side));
}

QPoint markCorner(const QString& mark)
{
    const DrawSurface* d = surface();
    const Mark* m = d ? d->mark(mark) : nullptr;
    return m ? m->where.topLeft() : QPoint();
}

// The names of the trail dots and the target markers, made once: the clock looks them up at every step.
const QString& trailDotName(int n, int k)
{
    static const std::vector<QString> names = [] {
        std::vector<QString> v;
        for (int t = 1; t <= kTargetCount; ++t)
            for (int d = 1; d <= 15; ++d) v.push_back(QString("lblExo%1_%2").arg(t).arg(d));
        return v;
    }();
    return names[static_cast<std::size_t>((n - 1) * 15 + (k - 1))];
}

const QString& markerName(int n)
{
    static const std::vector<QString> names = [] {
        std::vector<QString> v;
        for (int t = 1; t <= kTargetCount; ++t) v.push_back(QString("lblCel%1").arg(t));
        return v;
    }();
    return names[static_cast<std::size_t>(n - 1)];
}

void placeAllTargets()
{
    RadarState& s = radarState();
    if (!s.LSTART) return;
    for (int n = 1; n <= kTargetCount; ++n)
        if (s.ALCEL[static_cast<std::size_t>(n - 1)]) placeMarker(n, INITCEL(s, n));
}

void setKnobPicture(const std::string& knob, const char* picture)
{
    if (knob.empty()) return;
    if (auto* p = win() ? win()->get<Picture>(QString::fromStdString(knob)) : nullptr) p->setPictureName(picture, true);
}

QTimer* knobTimer() { return win() ? win()->timer("tmrDU") : nullptr; }

// A press on one of the two knobs turns it and starts its repeat.
void knobPress(double row, double col)
{
    const std::optional<KnobPress> k = knobAt(row, col);
    if (!k) return;
    RadarState& s = radarState();
    setKnobPicture(k->knob, k->picture.c_str());
    s.NINCRDU = k->step;
    s.CIMGDU = k->knob;
    if (QTimer* t = knobTimer()) t->start();
}

void knobRelease()
{
    setKnobPicture(radarState().CIMGDU, "RU_C");
    if (QTimer* t = knobTimer()) t->stop();
}

// The picture name as the message label can show it: whole when it fits, on one line or broken at its blanks;
// otherwise on one line with the trainee part cut by an ellipsis, so that the clock's digits and the
// extension always show.
QString fittedName(const QString& firstLine, const QString& name, const Label& mess)
{
    const QFontMetrics fm = mess.fontMetrics();
    const QRect box = mess.contentsRect();
    bool wordsFit = true;
    for (const QString& word : name.split(' ')) wordsFit = wordsFit && fm.horizontalAdvance(word) <= box.width();
    const QRect need = fm.boundingRect(QRect(0, 0, box.width(), 10 * box.height()), Qt::TextWordWrap | Qt::AlignHCenter,
                                       firstLine + "\n" + name);
    if (wordsFit && need.height() <= box.height()) return name;
    const qsizetype cut = name.lastIndexOf('_');
    const QString tail = cut < 0 ? QString() : name.mid(cut);
    return fm.elidedText(name.left(name.size() - tail.size()), Qt::ElideRight, box.width() - fm.horizontalAdvance(tail)) +
           tail;
}

} // namespace

void PAINTGRAD(double course)
{
    DrawSurface* d = surface();
    if (!d) return;
    const BearingScale scale = PAINTGRAD(radarState(), course);
    const double r = scale.eraseRadius;
    d->directEllipse(static_cast<int>(scale.centre.col - r), static_cast<int>(scale.centre.row - r),
                     static_cast<int>(scale.centre.col + r), static_cast<int>(scale.centre.row + r), scale.eraseColour,
                     scale.erasePenWidth);
    for (const KeptLine& t : scale.ticks) d->directLine(t.from, t.to, t.colour, t.width);
    const QFont font = makeFont({"Arial", 9});
    for (const ScaleLabel& l : scale.labels)
        d->directText(static_cast<int>(l.at.row), static_cast<int>(l.at.col), qs(l.text), font, kScaleGreen,
                      radarState().ACLRBACK);
}

void ANTENNA()
{
    Form* w = win();
    if (!w) return;
    QTimer* t = w->timer(QStringLiteral("tmrAnt"));
    if (t) t->stop();
    const AntennaDots dots = ANTENNA(radarState());
    DrawSurface* d = w->surface();
    for (const auto& [name, at] : {std::pair{QStringLiteral("lblA_1"), dots.inner}, std::pair{QStringLiteral("lblA_2"), dots.outer}})
        d->moveMark(name, QRect(static_cast<int>(at.col), static_cast<int>(at.row), 2, 2));
    if (t) t->start();
}

void LINEKURS(double bearing, Rgb colour)
{
    const RadarState& s = radarState();
    if (DrawSurface* d = surface()) d->directLine(centre(s), rimPoint(s, bearing), colour, 1);
}

void REFRESHRADAR()
{
    const RadarState& s = radarState();
    if (s.LEBL) eblLine(s.ACLRLINE);
    if (s.LVRM) vrmCircle(s.ACLRLINE);
    if (s.LNKD) rings(s.ACLRNKD);
    if (s.LSTART) LINEKURS(s.CORIENT == "North" ? s.OLDCURS : 0, s.ACLRKURS);
}

void SETRANGE(int direction)
{
    RadarState& s = radarState();
    s.NDAL = steppedRange(s.NDAL, direction);
    CLOSEEXO();
    s.HWCEL = markerSide(s.NDAL);
    setLabel("lblRange", rangeText(s.NDAL, s.LNKD));
    if (s.LVRM) SETVRM();
    s.AEBLVRM.second = 2;
    s.SCALERADAR = s.RADIUS / s.NDAL;
    REFRESHRADAR();
    placeAllTargets();
}

void NKD(int on)
{
    RadarState& s = radarState();
    const bool show = on == 1;
    setLabel("lblRange", rangeText(s.NDAL, show));
    s.LNKD = show;
    rings(show ? s.ACLRNKD : s.ACLRRAD);
}

void SETEBL()
{
    RadarState& s = radarState();
    eblLine(s.LEBL ? s.ACLRRAD : s.ACLRLINE);
    s.LEBL = !s.LEBL;
}

void SETVRM()
{
    RadarState& s = radarState();
    setLabel("lblVRM", s.LVRM ? std::string() : vrmText(s.AEBLVRM.second));
    vrmCircle(s.LVRM ? s.ACLRRAD : s.ACLRLINE);
    s.LVRM = !s.LVRM;
}

void TIMERDU(const std::string& knob, double step)
{
    RadarState& s = radarState();
    const KnobOverlay overlay = knobOverlay(s, knob);
    if (overlay == KnobOverlay::Ebl) {
        eblLine(s.ACLRRAD);
        stepKnobOverlay(s, overlay, step);
        eblLine(s.ACLRLINE);
    } else if (overlay == KnobOverlay::Vrm) {
        vrmCircle(s.ACLRRAD);
        stepKnobOverlay(s, overlay, step);
        vrmCircle(s.ACLRLINE);
        setLabel("lblVRM", vrmText(s.AEBLVRM.second));
    }
    REFRESHRADAR();
}

ScreenPoint DISPLAYCOORDS(const QString& window, bool captioned)
{
    Form* w = Form::find(window);
    if (!w) return {};
    const QPoint p = cursorPosition() - w->frameGeometry().topLeft();
    double row = p.y();
    double col = p.x();
    if (captioned) {
        const QStyle* st = QApplication::style();
        const int frame = st->pixelMetric(QStyle::PM_DefaultFrameWidth);
        row -= st->pixelMetric(QStyle::PM_TitleBarHeight) + frame;
        col -= frame;
    }
    return {row, col};
}

void MYEVENTS(QObject* receiver, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease) return;
    if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton) return;
    // Only what reaches the window itself: the knob pictures, the scope, labels without a click handler.
    Form* w = win();
    if (!w || receiver != w) return;
    if (type == QEvent::MouseButtonPress) {
        const ScreenPoint p = DISPLAYCOORDS(kRadarWindow, false);
        knobPress(p.row, p.col);
    } else {
        knobRelease();
    }
}

void SETORIENT(int n)
{
    RadarState& s = radarState();
    if (n < 1 || n > 3) return;
    const std::string& word = s.AORIENT[static_cast<std::size_t>(n - 1)];
    if (s.CORIENT == word) return;
    PAINTGRAD(n == 2 ? amanNumber(s, aman::kOwnCourse) : 0);
    LINEKURS(s.CORIENT == "North" ? s.OLDCURS : 0, s.ACLRRAD);
    s.CORIENT = word;
    setLabel("lblOrient", s.CORIENT + " Up");
    CLOSEEXO();
    LINEKURS(s.OLDCURS, s.ACLRRAD);
    REFRESHRADAR();
    placeAllTargets();
}

void MOVEEXO(int n)
{
    const int side = radarState().HWCEL - 2;
    for (int k = 15; k >= 2; --k) {
        const QPoint from = markCorner(trailDotName(n, k - 1));
        placeAt(trailDotName(n, k), from.y(), from.x(), side);
    }
    const QPoint marker = markCorner(markerName(n));
    placeAt(trailDotName(n, 1), marker.y(), marker.x(), side);
}

void CLOSEEXO()
{
    RadarState& s = radarState();
    s.LEXO = false;
    setLabel("imgEcho", "ECHO OFF");
    for (int n = 1; n <= kTargetCount; ++n)
        for (int k = 1; k <= 15; ++k) placeAt(trailDotName(n, k), -15, 0, s.HWCEL);
}

void SETZAXVAT(int n)
{
    RadarState& s = radarState();
    s.NZAXVAT = n;
    DrawSurface* d = surface();
    if (!d) return;
    for (int k = 1; k <= kTargetCount; ++k) d->setMarkColour(markerName(k), kMarkerYellow);
    const bool show = n >= 1 && n <= kTargetCount;
    if (show) d->setMarkColour(markerName(n), kMarkerGreen);
    for (const char* name : {"lblNom", "lblPel", "lblDist"})
        if (QWidget* l = control(name)) l->setVisible(show);
}

void SAVERADAR()
{
    Form* w = win();
    Label* time = label("lblTime");
    if (!w || !time) return;
    const std::string name = screenshotName(radarState().CFIO, cp(time->text()));
    const std::string& folder = settings().PATHSCR;
    const std::string bmp = folder + "rdr.bmp";
    // A picture that could not be made (a full disk, a file-size limit, something not a file in its place) is
    // told with a beep rather than named as saved.
    const bool saved = captureWindowToBmp(w, 0, 0, 826, 768, bmp) && bmpToPng(bmp, folder + name);
    removeFile(bmp);
    if (!saved) warningBeep();
    const QString said = saved ? QStringLiteral("Screen in file") : QStringLiteral("Screen not saved");
    if (Label* mess = label("lblMess")) mess->setText(said + "\r\n" + fittedName(said, qs(name), *mess));
}

void placeMarker(int n, const MarkerPlacement& m)
{
    if (!m.visible) {
        parkMarker(n);
        return;
    }
    placeAt(markerName(n), m.row, m.col, m.size);
}

void parkMarker(int n) { placeAt(markerName(n), -25, 0, radarState().HWCEL); }

void buildScopeMarks(Form& w)
{
    DrawSurface* d = w.surface();
    // The antenna dots, then the trail dots k by k (targets 1 to 5 for each k), then the target markers, all parked
    // above the window's top edge; later marks stand above earlier ones.
    for (const char* name : {"lblA_1", "lblA_2"}) d->addMark({.name = name, .where = {5, -5, 1, 1}, .colour = kAntennaGrey});
    for (int k = 1; k <= 15; ++k)
        for (int n = 1; n <= kTargetCount; ++n)
            d->addMark({.name = trailDotName(n, k), .where = {5, -15, 4, 4}, .colour = {196 - 10 * k, 196 - 10 * k, 0}});
    for (int n = 1; n <= kTargetCount; ++n)
        d->addMark({.name = markerName(n),
                    .where = {0, -25, 4, 4},
                    .colour = kMarkerYellow,
                    .onClick = inContext(kRadarWindow, markerName(n), [n] { SETZAXVAT(n); }),
                    .cursor = crossCursor()});
}

} // namespace tsr
