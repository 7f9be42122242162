// The drawing surface: every drawing lands in its image exactly as the painter draws it, the screen is repainted
// wherever a drawing changed pixels (and nowhere a figure drawn again as it stands), marks move, hide and answer
// clicks, and controls are found by name from an index.
#include "platform/testing/wait_until.h"
#include "platform/ui/control_table.h"
#include "platform/ui/controls.h"
#include "platform/ui/draw_surface.h"
#include "platform/ui/drawing.h"
#include "platform/ui/form.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QRegion>
#include <QScreen>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <random>
#include <string>

#include <gtest/gtest.h>

namespace tsr {
namespace {

using testing_wait::waitUntil;

// Every pixel the figure changes on a blank image must lie within the damage rectangles.
void expectDamageHolds(const std::vector<QRect>& damage, const std::function<void(QPainter&)>& draw,
                       const std::string& what)
{
    QImage img(1024, 768, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    {
        QPainter p(&img);
        draw(p);
    }
    QRegion held;
    for (const QRect& r : damage) held += r;
    int drawn = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (qAlpha(img.pixel(x, y)) != 0) {
                ++drawn;
                ASSERT_TRUE(held.contains(QPoint(x, y))) << what << ": pixel " << x << "," << y;
            }
    EXPECT_GT(drawn, 0) << what;
}

struct LineCase {
    QPoint a, b;
    int width;
};

TEST(DrawDamage, LinePiecesHoldEveryPixelOfTheLine)
{
    const LineCase cases[] = {
        {{410, 380}, {410, 40}, 1},     // straight up from the scope centre
        {{410, 380}, {750, 380}, 1},    // to the right
        {{410, 380}, {169, 139}, 1},    // 45 degrees up-left
        {{410, 380}, {527, 700}, 1},    // steep
        {{410, 380}, {411, 381}, 1},    // one pixel on
        {{300, 300}, {300, 300}, 1},    // a point
        {{100, 700}, {900, 650}, 3},    // shallow and wide
        {{20, 20}, {1000, 740}, 5},
        {{500, 100}, {130, 620}, 2},    // even widths lean to one side
        {{700, 400}, {710, 90}, 4},
        {{0, 0}, {1023, 767}, 1},       // corner to corner
    };
    for (const LineCase& c : cases)
        expectDamageHolds(lineDamage(c.a, c.b, c.width),
                          [&](QPainter& p) {
                              p.setPen(QPen(Qt::red, c.width));
                              p.drawLine(c.a, c.b);
                          },
                          "line");
}

// A square cap's corner stands half the pen times √2 beside a slanted line's end.
TEST(DrawDamage, WideSlantedLinesKeepTheirSquareCapsInsideTheirPieces)
{
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> x(40, 980), y(40, 720), w(2, 11);
    for (int i = 0; i < 300; ++i) {
        const LineCase c{{x(rng), y(rng)}, {x(rng), y(rng)}, w(rng)};
        expectDamageHolds(lineDamage(c.a, c.b, c.width),
                          [&](QPainter& p) {
                              p.setPen(QPen(Qt::red, c.width));
                              p.drawLine(c.a, c.b);
                          },
                          "line " + std::to_string(i) + " of width " + std::to_string(c.width));
        if (HasFatalFailure()) return;
    }
}

TEST(DrawDamage, EllipsePiecesHoldEveryPixelOfTheEllipse)
{
    const std::pair<QRect, int> cases[] = {
        {QRect(QPoint(297, 267), QPoint(522, 492)), 1},   // the inner range ring
        {QRect(QPoint(184, 154), QPoint(635, 605)), 1},   // the outer range ring
        {QRect(QPoint(52, 22), QPoint(767, 737)), 35},    // the bearing scale's erasing band
        {QRect(QPoint(400, 370), QPoint(419, 389)), 1},   // a small circle
        {QRect(QPoint(100, 100), QPoint(700, 300)), 2},   // flat
        {QRect(QPoint(409, 379), QPoint(410, 380)), 1},   // a dot
        {QRect(QPoint(353, 323), QPoint(466, 436)), 1},   // the range marker at 2 miles on the 12-mile scale
        {QRect(QPoint(300, 200), QPoint(520, 560)), 4},   // tall, even width
        {QRect(QPoint(200, 150), QPoint(600, 450)), 9},   // wide pen
    };
    for (const auto& [box, width] : cases)
        expectDamageHolds(ellipseDamage(box, width),
                          [&](QPainter& p) {
                              p.setPen(QPen(Qt::red, width));
                              p.setBrush(Qt::NoBrush);
                              p.drawEllipse(box);
                          },
                          "ellipse");
}

TEST(DrawDamage, AThinFigureRepaintsABandNotItsBox)
{
    QRegion ring;
    for (const QRect& r : ellipseDamage(QRect(QPoint(184, 154), QPoint(635, 605)), 1)) ring += r;
    long long area = 0;
    for (const QRect& r : ring) area += static_cast<long long>(r.width()) * r.height();
    EXPECT_LT(area, 452LL * 452 / 4);
}

int differingPixels(const QImage& a, const QImage& b)
{
    if (a.size() != b.size()) return -1;
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) n += (a.pixel(x, y) & 0xFFFFFF) != (b.pixel(x, y) & 0xFFFFFF) ? 1 : 0;
    return n;
}

constexpr Rgb kScope{0, 0, 132};
constexpr Rgb kGreen{0, 255, 0};

// A window whose drawing surface covers it whole, on the scope colour, with the same drawings made with one painter
// on an image of its own beside it.
class Canvas {
public:
    explicit Canvas(const char* name, QSize size = {420, 320}) : form(new Form(name, size.width(), size.height(), kScope))
    {
        surface = form->addSurface(QRect(QPoint(0, 0), size), kScope);
        painted = QImage(size, QImage::Format_RGB32);
        painted.fill(toQColor(kScope));
    }
    ~Canvas()
    {
        form->release();
        QApplication::processEvents();
    }
    void line(QPoint a, QPoint b, Rgb c, int width = 1)
    {
        surface->directLine({double(a.y()), double(a.x())}, {double(b.y()), double(b.x())}, c, width);
        QPainter p(&painted);
        p.setPen(QPen(toQColor(c), width));
        p.drawLine(a, b);
    }
    void ellipse(QRect box, Rgb c, int width = 1)
    {
        surface->directEllipse(box.left(), box.top(), box.right() + 1, box.bottom() + 1, c, width);
        QPainter p(&painted);
        p.setPen(QPen(toQColor(c), width));
        p.drawEllipse(box);
    }
    void text(QPoint at, const QString& t, Rgb c, Rgb ground)
    {
        const QFont font("DejaVu Sans", 9);
        surface->directText(at.y(), at.x(), t, font, c, ground);
        QPainter p(&painted);
        const QFontMetrics fm(font);
        p.setFont(font);
        p.fillRect(QRect(at, QSize(fm.boundingRect(t).width(), fm.height())), toQColor(ground));
        p.setPen(toQColor(c));
        p.drawText(at + QPoint(0, fm.ascent()), t);
    }
    void show()
    {
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
        QApplication::processEvents();
    }
    /// What the window's backing store holds: only what was repainted since it first showed.
    QImage shown() const
    {
        QApplication::processEvents();
        QApplication::processEvents();
        return form->screen()->grabWindow(form->winId()).toImage().convertToFormat(QImage::Format_RGB32);
    }
    /// The whole window painted afresh.
    QImage whole() const { return form->grab().toImage().convertToFormat(QImage::Format_RGB32); }

    Form* form;
    DrawSurface* surface;
    QImage painted;
};

struct Figure {
    const char* what;
    bool ellipse;
    QPoint a, b;   ///< line ends, or the ellipse's box corners
};

class DrawSurfaceRedraw : public testing::TestWithParam<Figure> {};

// The radar draws its figures again and again, erases them by drawing them in the scope's colour, and turns a line
// across them. However often a figure is drawn, the image holds exactly what the painter gives for the same drawings
// in the same order, and the screen what a whole paint shows.
TEST_P(DrawSurfaceRedraw, AFigureDrawnAgainAndErasedHoldsExactlyThePaintersPixels)
{
    const Figure f = GetParam();
    Canvas c("WinRedraw");
    c.show();
    const auto figure = [&](Rgb colour) {
        if (f.ellipse) c.ellipse(QRect(f.a, f.b - QPoint(1, 1)), colour);
        else c.line(f.a, f.b, colour);
    };
    figure(kGreen);
    int wiped = 0;
    for (int turn = 0; turn < 4; ++turn) {
        // A line turned across the figure wipes the pixels they share; the figure is then drawn again whole.
        const QPoint centre(210, 160), rim(210 + int(150 * std::sin(turn * 0.9)), 160 - int(150 * std::cos(turn * 0.9)));
        c.line(centre, rim, kGreen);
        c.line(centre, rim, kScope);
        EXPECT_EQ(differingPixels(c.painted, c.surface->image()), 0) << f.what << ", the line of turn " << turn;
        const QImage before = c.surface->image().copy();
        figure(kGreen);
        figure(kGreen);   // the redraw of a redraw: nothing of it was touched
        EXPECT_EQ(differingPixels(c.painted, c.surface->image()), 0) << f.what << ", turn " << turn;
        wiped += differingPixels(before, c.surface->image());
        EXPECT_EQ(differingPixels(c.shown(), c.whole()), 0) << f.what << ", on the screen at turn " << turn;
    }
    EXPECT_GT(wiped, 0) << f.what << ": the turning line never crossed it";
    figure(kScope);   // erased, as the VRM circle is before it moves: nothing of it is left
    EXPECT_EQ(differingPixels(c.painted, c.surface->image()), 0) << f.what;
    int left = 0;
    for (int y = 0; y < c.painted.height(); ++y)
        for (int x = 0; x < c.painted.width(); ++x) left += c.surface->image().pixelColor(x, y) == QColor(0, 255, 0);
    EXPECT_EQ(left, 0) << f.what;
    EXPECT_EQ(differingPixels(c.shown(), c.whole()), 0) << f.what << ", on the screen";
}

INSTANTIATE_TEST_SUITE_P(Figures, DrawSurfaceRedraw,
                         testing::Values(Figure{"ring", true, {60, 10}, {360, 310}},
                                         Figure{"small circle", true, {180, 130}, {241, 191}},
                                         Figure{"flat ellipse", true, {20, 120}, {400, 200}},
                                         Figure{"steep line", false, {200, 5}, {230, 310}},
                                         Figure{"shallow line", false, {5, 150}, {415, 170}},
                                         Figure{"diagonal", false, {30, 20}, {390, 300}}),
                         [](const testing::TestParamInfo<Figure>& i) {
                             std::string name = i.param.what;
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });

// Random drawings of every kind, each put on the screen before the next: the screen is repainted wherever pixels
// changed, whatever crossed what, and the image stays the painter's.
TEST(DrawSurfaceScreen, RepaintedWhereItChangedTheScreenEqualsAWholePaint)
{
    Canvas c("WinRandom");
    c.show();
    std::mt19937 rng(11);
    std::uniform_int_distribution<int> x(-20, 440), y(-20, 340), w(1, 9), kind(0, 5), pick(0, 2);
    const Rgb colours[] = {kGreen, {230, 230, 180}, kScope};
    std::vector<std::pair<QPoint, QPoint>> lines;
    for (int i = 0; i < 160; ++i) {
        const Rgb colour = colours[pick(rng)];
        switch (kind(rng)) {
        case 0:
        case 1: {
            const QPoint a(x(rng), y(rng)), b(x(rng), y(rng));
            c.line(a, b, colour, w(rng));
            lines.emplace_back(a, b);
            break;
        }
        case 2: {
            const QPoint a(x(rng), y(rng));
            c.ellipse(QRect(a, a + QPoint(std::abs(x(rng)) / 2 + 2, std::abs(y(rng)) / 2 + 2)), colour, w(rng));
            break;
        }
        case 3:
            c.text(QPoint(x(rng), y(rng)), QString::number(i * 7), colour, {0, 0, 0});
            break;
        default:
            // An earlier line drawn again, in its colour or in the scope's (erased).
            if (!lines.empty()) {
                const auto& [a, b] = lines[static_cast<std::size_t>(i) % lines.size()];
                c.line(a, b, colour);
            }
        }
        if (i % 20 == 19) {
            ASSERT_EQ(differingPixels(c.painted, c.surface->image()), 0) << "drawing " << i;
            ASSERT_EQ(differingPixels(c.shown(), c.whole()), 0) << "on the screen after drawing " << i;
        }
    }
}

// Far more figures than the surface remembers: the ones it forgot are repainted whole when drawn again, so the
// image and the screen stay right.
TEST(DrawSurfaceScreen, MoreFiguresThanItRemembersStayRight)
{
    Canvas c("WinMany", {640, 480});
    c.show();
    std::mt19937 rng(3);
    std::uniform_int_distribution<int> x(0, 639), y(0, 479), r(2, 60);
    std::vector<std::pair<QPoint, QPoint>> lines;
    for (int i = 0; i < 6000; ++i) {
        const QPoint a(x(rng), y(rng));
        const QPoint b = i % 3 ? QPoint(x(rng), y(rng)) : a + QPoint(r(rng), r(rng));
        if (i % 3) c.line(a, b, kGreen);
        else c.ellipse(QRect(a, b), {230, 230, 180});
        lines.emplace_back(a, b);
        if (i % 1500 == 0) QApplication::processEvents();
    }
    // The first ones again: some erased, some in another colour, some as they were.
    for (int i = 0; i < 300; ++i) {
        const auto& [a, b] = lines[static_cast<std::size_t>(i)];
        const Rgb colour = i % 3 == 1 ? kScope : (i % 3 == 2 ? Rgb{255, 0, 0} : kGreen);
        if (i % 3) c.line(a, b, colour);
    }
    EXPECT_EQ(differingPixels(c.painted, c.surface->image()), 0);
    EXPECT_EQ(differingPixels(c.shown(), c.whole()), 0);
}

// How much of the surface was repainted, region by region.
class PaintSpy : public QObject {
public:
    explicit PaintSpy(QWidget* w) { w->installEventFilter(this); }
    QRegion painted;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint) painted += static_cast<QPaintEvent*>(e)->region();
        return false;
    }
};

long long area(const QRegion& r)
{
    long long a = 0;
    for (const QRect& rect : r) a += static_cast<long long>(rect.width()) * rect.height();
    return a;
}

// A figure drawn again as it stands repaints nothing; drawn again after another figure crossed it, only the cells
// around the crossings.
TEST(DrawSurfaceScreen, AFigureDrawnAgainAsItStandsRepaintsOnlyWhereItWasCrossed)
{
    Canvas c("WinAgain");
    c.show();
    const QRect circle(60, 10, 300, 300);
    c.ellipse(circle, kGreen);
    c.line({20, 160}, {400, 160}, kGreen);   // crosses the circle at its left and right
    c.shown();
    PaintSpy spy(c.surface);
    c.line({20, 160}, {400, 160}, kGreen);   // nothing was drawn over it since
    c.line({20, 160}, {400, 160}, kGreen);
    c.shown();
    EXPECT_TRUE(spy.painted.isEmpty()) << area(spy.painted) << " pixels";
    c.ellipse(circle, kGreen);   // the line went over it at two places
    c.shown();
    EXPECT_GT(area(spy.painted), 0);
    EXPECT_LE(area(spy.painted), 2 * 3 * 3 * 16 * 16) << "more than the cells around the two crossings";
    spy.painted = QRegion();
    c.line({210, 0}, {210, 319}, {230, 230, 180});   // a line turned across both, and erased
    c.line({210, 0}, {210, 319}, kScope);
    c.shown();
    const long long turned = area(spy.painted);
    spy.painted = QRegion();
    c.ellipse(circle, kGreen);
    c.line({20, 160}, {400, 160}, kGreen);
    c.shown();
    EXPECT_GT(area(spy.painted), 0);
    // The circle where the turned line crossed it, and the line where line and circle crossed and were drawn over
    // each other: a dozen cells at most, where the circle alone runs through a hundred.
    EXPECT_LE(area(spy.painted), 12 * 16 * 16);
    EXPECT_LT(area(spy.painted), turned);
    EXPECT_EQ(differingPixels(c.painted, c.surface->image()), 0);
    EXPECT_EQ(differingPixels(c.shown(), c.whole()), 0);
}

// Kept drawings, slanted and wide ones too, repainted through any part look as the whole window shows them there.
TEST(DrawSurfaceKept, APartialPaintShowsTheSameAsAFullOne)
{
    auto* f = new Form("WinKeptPart", 400, 300, {255, 255, 255});
    DrawSurface* s = f->addSurface(QRect(0, 0, 400, 300), {255, 255, 255});
    std::mt19937 rng(5);
    std::uniform_int_distribution<int> x(0, 399), y(0, 299), w(1, 3);
    for (int i = 0; i < 60; ++i) {
        s->keptLine({double(y(rng)), double(x(rng))}, {double(y(rng)), double(x(rng))}, {255, 0, 0}, w(rng));
        s->keptRect({20.0 + 5 * i, 30.0 + 2 * i}, {60.0 + 5 * i, 80.0 + 2 * i}, {0, 0, 255}, 1);
    }
    s->keptText({150, 120}, "Kept text", QFont("DejaVu Sans", 11), {0, 128, 0});
    const QImage whole = f->grab().toImage();
    for (const QRect part : {QRect(0, 0, 64, 64), QRect(130, 100, 90, 40), QRect(300, 200, 100, 100),
                             QRect(63, 63, 3, 3), QRect(17, 211, 23, 41)})
        EXPECT_EQ(differingPixels(f->grab(part).toImage(), whole.copy(part)), 0) << part.x() << "," << part.y();
    f->release();
    QApplication::processEvents();
}

// A paint of a few spots far apart (the dots a playback step moves) draws in each spot what a whole paint
// shows there, and nothing between them changes.
TEST(DrawSurfaceKept, SpotsPaintedTogetherShowWhatTheWholeWindowShows)
{
    auto* f = new Form("WinKeptSpots", 400, 300, {255, 255, 255});
    DrawSurface* s = f->addSurface(QRect(0, 0, 400, 300), {255, 255, 255});
    for (int i = 0; i < 40; ++i) {
        s->keptLine({10.0 + 7 * i, 5}, {10.0 + 7 * i, 395}, {255, 0, 0}, 1 + i % 3);
        s->keptLine({5, 3.0 + 9 * i}, {290, 3.0 + 9 * i}, {0, 160, 0}, 1);
    }
    f->show();
    QApplication::processEvents();
    const QImage whole = f->grab().toImage();
    QImage spots(f->size(), QImage::Format_ARGB32_Premultiplied);
    spots.fill(Qt::black);
    QRegion region(QRect(12, 8, 6, 6));
    region += QRect(350, 250, 7, 7);
    region += QRect(200, 140, 5, 5);
    {
        QPainter p(&spots);
        f->render(&p, region.boundingRect().topLeft(), region);  // the region stays where it is
    }
    for (const QRect& r : region)
        EXPECT_EQ(differingPixels(spots.copy(r), whole.copy(r)), 0) << r.x() << "," << r.y();
    EXPECT_EQ(spots.pixelColor(100, 100), QColor(0, 0, 0));  // outside the spots nothing is painted
    f->release();
    QApplication::processEvents();
}

// Erasing all kept drawings at once gives back the ground and the picture under them, on the screen too.
TEST(DrawSurfaceKept, ErasingAtOnceGivesBackTheGroundAndThePicture)
{
    registerPicture("TSR_TEST_TWO", [] {
        QImage img(40, 40, QImage::Format_RGB32);
        img.fill(Qt::white);
        QPainter(&img).fillRect(10, 10, 20, 20, QColor(0, 130, 31));
        return img;
    }());
    const ControlSpec rows[] = {{.name = "img1", .kind = Kind::Picture, .row = 20, .col = 20, .width = 120,
                                 .height = 120, .picture = "TSR_TEST_TWO", .smooth = false}};
    auto* f = new Form("WinKeptErase", 200, 200, {196, 196, 196});
    DrawSurface* s = f->addSurface(QRect(0, 0, 200, 200), {196, 196, 196});
    buildControls(*f, rows, {"Arial", 10});
    EXPECT_EQ(f->control("img1"), nullptr) << "a picture within the drawing area is part of its picture";
    f->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f));
    const QImage ground = f->grab().toImage();
    // Stretched pixel by pixel: two colours stay two.
    for (int y = 20; y < 140; ++y)
        for (int x = 20; x < 140; ++x) {
            const QColor p = ground.pixelColor(x, y);
            ASSERT_TRUE(p == QColor(255, 255, 255) || p == QColor(0, 130, 31)) << x << "," << y;
        }
    s->keptLine({10, 10}, {190, 190}, {255, 0, 0}, 3);
    s->keptText({100, 30}, "Text", QFont("DejaVu Sans", 11), {0, 0, 255});
    s->keptRect({50, 50}, {150, 150}, {0, 0, 0}, 1);
    EXPECT_EQ(s->kept().size(), 3u);
    s->eraseKept();
    EXPECT_TRUE(s->kept().empty());
    s->keptLine({100, 10}, {100, 190}, {0, 0, 255}, 1);
    const QImage img = f->grab().toImage();
    EXPECT_EQ(QColor(img.pixel(10, 10)), QColor(196, 196, 196));
    EXPECT_EQ(QColor(img.pixel(60, 60)), ground.pixelColor(60, 60));   // the picture is back
    EXPECT_EQ(QColor(img.pixel(10, 100)), QColor(0, 0, 255));
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_EQ(differingPixels(f->screen()->grabWindow(f->winId()).toImage(), img), 0);
    f->release();
    QApplication::processEvents();
}

// A window that counts the presses that reach it.
class PressCountingForm final : public Form {
public:
    using Form::Form;
    int presses = 0;

protected:
    void mousePressEvent(QMouseEvent* e) override
    {
        ++presses;
        Form::mousePressEvent(e);
    }
};

// A mark stands above the drawings and below the controls, and moving it repaints where it was and where it goes,
// nothing else: what shows after the move is what a whole paint shows.
TEST(DrawSurfaceMarks, AMovedMarkLeavesNothingBehindAndStaysBelowTheControls)
{
    auto* f = new Form("WinMarks", 200, 200, kScope);
    DrawSurface* s = f->addSurface(QRect(0, 0, 200, 200), kScope);
    s->directLine({100, 0}, {100, 199}, kGreen, 1);
    s->addMark({.name = "dot", .where = {5, -5, 2, 2}, .colour = {128, 128, 128}});
    auto* label = new Label;
    label->setBackColor(Rgb{255, 255, 0});
    f->add(label);
    label->setGeometry(150, 50, 4, 4);
    f->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f));
    for (const QRect at : {QRect(50, 99, 2, 2), QRect(151, 51, 2, 2) /* under the label */,
                           QRect(96, 97, 2, 2), QRect(99, 100, 2, 2) /* a short step, over the line */}) {
        s->moveMark("dot", at);
        QApplication::processEvents();   // each place painted on its own
    }
    ASSERT_NE(s->mark("dot"), nullptr);
    EXPECT_EQ(s->mark("dot")->where, QRect(99, 100, 2, 2));
    EXPECT_EQ(s->mark("other"), nullptr);
    // What the window shows on its screen: only the moved places were painted again.
    const QImage shown = f->screen()->grabWindow(f->winId()).toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(differingPixels(shown, f->grab().toImage().convertToFormat(QImage::Format_RGB32)), 0);
    EXPECT_EQ(shown.pixelColor(100, 100), QColor(128, 128, 128));
    EXPECT_EQ(shown.pixelColor(98, 100), QColor(0, 255, 0));
    EXPECT_EQ(shown.pixelColor(50, 99), QColor(0, 0, 132));
    EXPECT_EQ(shown.pixelColor(151, 51), QColor(255, 255, 0));
    f->release();
    QApplication::processEvents();
}

// A press on a mark that answers clicks runs its handler and goes no further; a press anywhere else on the surface,
// or on a hidden mark, reaches the window as a press on the window itself.
TEST(DrawSurfaceMarks, APressOnAClickableMarkStaysWithItAndAnyOtherReachesTheWindow)
{
    auto* f = new PressCountingForm("WinClickMarks", 200, 200, kScope);
    DrawSurface* s = f->addSurface(QRect(10, 10, 180, 180), kScope);
    int clicks = 0;
    s->addMark({.name = "marker", .where = {60, 60, 6, 6}, .colour = {255, 255, 0}, .onClick = [&] { ++clicks; }});
    s->addMark({.name = "dot", .where = {100, 100, 4, 4}, .colour = {186, 186, 0}});
    f->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f));
    const auto press = [&](QPoint windowPoint) { QTest::mouseClick(s, Qt::LeftButton, {}, windowPoint - s->pos()); };
    press({62, 63});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(f->presses, 0);
    press({101, 101});   // a mark without a click handler: the window's
    press({30, 150});    // the bare surface
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(f->presses, 2);
    s->setMarkShown("marker", false);
    press({62, 63});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(f->presses, 3);
    s->setMarkShown("marker", true);
    s->moveMark("marker", QRect(120, 40, 6, 6));
    press({62, 63});
    press({125, 45});
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(f->presses, 4);
    f->release();
    QApplication::processEvents();
}

// A blinking mark shows 500 ms and hides 500 ms, and the screen follows it.
TEST(DrawSurfaceMarks, ABlinkingMarkComesAndGoes)
{
    auto* f = new Form("WinBlink", 100, 100, {196, 196, 196});
    DrawSurface* s = f->addSurface(QRect(0, 0, 100, 100), {255, 255, 255});
    s->addMark({.name = "fix", .where = {40, 40, 4, 4}, .colour = {255, 0, 0}, .blinking = true});
    f->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f));
    const Mark& m = *s->mark("fix");
    const auto onScreen = [&] { return f->screen()->grabWindow(f->winId()).toImage().pixelColor(41, 41); };
    ASSERT_TRUE(waitUntil([&] { return !s->markVisible(m); }, 3000));
    EXPECT_TRUE(waitUntil([&] { return onScreen() == QColor(255, 255, 255); }, 3000));
    ASSERT_TRUE(waitUntil([&] { return s->markVisible(m); }, 3000));
    EXPECT_TRUE(waitUntil([&] { return onScreen() == QColor(255, 0, 0); }, 3000));
    s->setMarkBlinking("fix", false);
    EXPECT_TRUE(s->markVisible(m));
    f->release();
    QApplication::processEvents();
}

TEST(FormLookup, FindsControlsAddedRenamedAndRemovedAfterEarlierLookups)
{
    auto* f = new Form("WinLookup", 200, 200, {0, 0, 0});
    auto* a = new Label;
    a->setObjectName("lblExo1_1");
    f->add(a);
    EXPECT_EQ(f->control("LBLEXO1_1"), a);
    EXPECT_EQ(f->control("lblNone"), nullptr);

    auto* b = new Label;
    b->setObjectName("lblCel1");
    f->add(b);
    EXPECT_EQ(f->control("lblcel1"), b);

    a->setObjectName("lblRenamed");
    EXPECT_EQ(f->control("lblExo1_1"), nullptr);
    EXPECT_EQ(f->control("LBLRENAMED"), a);

    delete b;
    EXPECT_EQ(f->control("lblCel1"), nullptr);

    // Of two controls of one name the first made is found.
    auto* c = new Label;
    c->setObjectName("lblrenamed");
    f->add(c);
    EXPECT_EQ(f->control("lblRenamed"), a);
    f->release();
    QApplication::processEvents();
}

} // namespace
} // namespace tsr
