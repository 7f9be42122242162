// Direct and kept drawings of a window. A drawing repaints only the pixels it can have changed, and a paint
// draws only the kept drawings that meet the exposed area.
#include "platform/ui/draw_surface.h"

#include "platform/ui/drawing.h"

#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

namespace tsr {
namespace {

constexpr int kCell = 64;         // side of a grid cell of the kept-drawing index, pixels
constexpr double kPiece = 16;     // length of one piece of a cut line or ellipse, pixels

// Whole pixels: fractions are dropped toward zero.
QPoint px(ScreenPoint p) { return QPoint(static_cast<int>(p.col), static_cast<int>(p.row)); }

// The rectangle between two points, grown by a margin on every side.
QRect around(double x0, double y0, double x1, double y1, int margin)
{
    const int left = static_cast<int>(std::floor(std::min(x0, x1))) - margin;
    const int top = static_cast<int>(std::floor(std::min(y0, y1))) - margin;
    const int right = static_cast<int>(std::ceil(std::max(x0, x1))) + margin;
    const int bottom = static_cast<int>(std::ceil(std::max(y0, y1))) + margin;
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

// A pen of this width reaches this far beside the ideal figure.
int penMargin(int width) { return std::max(width, 1) / 2 + 1; }

void paintKept(QPainter& p, const KeptDrawing& d)
{
    p.setPen(QPen(toQColor(d.colour), d.width, Qt::SolidLine, Qt::FlatCap));
    switch (d.kind) {
    case KeptDrawing::Kind::Line:
        p.drawLine(px(d.a), px(d.b));
        break;
    case KeptDrawing::Kind::Rect:
        p.setBrush(Qt::NoBrush);
        // The outline runs through both corner pixels; Qt's one-pixel outline of a QRect reaches one
        // pixel beyond its right and bottom edges, so the rectangle is one pixel narrower and lower.
        p.drawRect(QRect(px(d.a), px(d.b)).adjusted(0, 0, -1, -1));
        break;
    case KeptDrawing::Kind::Text:
        p.setFont(d.font);
        p.drawText(px(d.a) + QPoint(0, p.fontMetrics().ascent()), d.text);
        break;
    }
}

QRect keptBounds(const KeptDrawing& d)
{
    const int m = penMargin(d.width);
    if (d.kind == KeptDrawing::Kind::Text) {
        const QFontMetrics fm(d.font);
        const QPoint at = px(d.a);
        const QRect ink = fm.boundingRect(d.text).translated(at + QPoint(0, fm.ascent()));
        return ink.united(QRect(at.x(), at.y(), fm.horizontalAdvance(d.text), fm.height())).adjusted(-2, -2, 2, 2);
    }
    const QPoint a = px(d.a);
    const QPoint b = px(d.b);
    return around(a.x(), a.y(), b.x(), b.y(), m);
}

// The rectangles as one region of whole cells, made band by band from the top: a few hundred small rectangles
// (a circle's pieces) become a region in one pass, where adding them one by one would merge each into the rest.
QRegion cellRegion(const std::vector<QRect>& rects)
{
    constexpr int kSide = 16;
    if (rects.empty()) return {};
    QRect box;
    for (const QRect& r : rects) box |= r;
    const int col0 = box.left() / kSide, row0 = box.top() / kSide;
    const int cols = box.right() / kSide - col0 + 1, rows = box.bottom() / kSide - row0 + 1;
    std::vector<char> on(static_cast<std::size_t>(cols * rows), 0);
    for (const QRect& r : rects)
        for (int cy = r.top() / kSide - row0; cy <= r.bottom() / kSide - row0; ++cy)
            for (int cx = r.left() / kSide - col0; cx <= r.right() / kSide - col0; ++cx)
                on[static_cast<std::size_t>(cy * cols + cx)] = 1;
    QRegion region;
    for (int cy = 0; cy < rows; ++cy)
        for (int cx = 0; cx < cols;) {
            if (!on[static_cast<std::size_t>(cy * cols + cx)]) {
                ++cx;
                continue;
            }
            const int start = cx;
            while (cx < cols && on[static_cast<std::size_t>(cy * cols + cx)]) ++cx;
            // In top-to-bottom, left-to-right order each run is appended to the region, not merged into it.
            region += QRect((col0 + start) * kSide, (row0 + cy) * kSide, (cx - start) * kSide, kSide);
        }
    return region;
}

// Where the text of a direct text goes and the box its ground fills.
struct TextBox {
    QPoint baseline;
    QRect ground;
    QRect damage;
};

TextBox textBox(int row, int col, const QString& text, const QFont& font)
{
    const QFontMetrics fm(font);
    const QRect ink = fm.boundingRect(text).translated(col, row + fm.ascent());
    const QRect ground(col, row, ink.width(), fm.height());
    return {QPoint(col, row + fm.ascent()), ground, ground.united(ink).adjusted(-2, -2, 2, 2)};
}

} // namespace

std::vector<QRect> lineDamage(QPoint a, QPoint b, int width)
{
    const int m = penMargin(width);
    const double dx = b.x() - a.x();
    const double dy = b.y() - a.y();
    const int pieces = std::max(1, static_cast<int>(std::ceil(std::max(std::abs(dx), std::abs(dy)) / kPiece)));
    std::vector<QRect> out;
    out.reserve(static_cast<std::size_t>(pieces));
    for (int i = 0; i < pieces; ++i) {
        const double t0 = static_cast<double>(i) / pieces;
        const double t1 = static_cast<double>(i + 1) / pieces;
        out.push_back(around(a.x() + dx * t0, a.y() + dy * t0, a.x() + dx * t1, a.y() + dy * t1, m));
    }
    return out;
}

std::vector<QRect> ellipseDamage(const QRect& box, int width)
{
    const int m = penMargin(width);
    const double rx = box.width() / 2.0;
    const double ry = box.height() / 2.0;
    const double r = std::max(rx, ry);
    if (r < 2 * kPiece) return {box.adjusted(-m, -m, m, m)};
    const double cx = box.left() + rx;
    const double cy = box.top() + ry;
    const int pieces = static_cast<int>(std::ceil(2 * std::numbers::pi * r / kPiece));
    // The arc of a piece bulges from its chord by at most its sagitta.
    const int bulge = static_cast<int>(std::ceil(r * (1 - std::cos(std::numbers::pi / pieces)))) + 1;
    std::vector<QRect> out;
    out.reserve(static_cast<std::size_t>(pieces));
    for (int i = 0; i < pieces; ++i) {
        const double a0 = 2 * std::numbers::pi * i / pieces;
        const double a1 = 2 * std::numbers::pi * (i + 1) / pieces;
        out.push_back(around(cx + rx * std::cos(a0), cy + ry * std::sin(a0), cx + rx * std::cos(a1),
                             cy + ry * std::sin(a1), m + bulge));
    }
    return out;
}

DrawSurface::DrawSurface(QWidget* window) : QWidget(window)
{
    setObjectName(QStringLiteral("__surface"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setGeometry(0, 0, window->width(), window->height());
    // Drawings may come before the window first shows (and so before its first resize event).
    direct_ = QImage(size(), QImage::Format_ARGB32_Premultiplied);
    direct_.fill(Qt::transparent);
    rebuildIndex();
}

void DrawSurface::resizeEvent(QResizeEvent* e)
{
    if (direct_.size() == e->size()) return;
    QImage bigger(e->size(), QImage::Format_ARGB32_Premultiplied);
    bigger.fill(Qt::transparent);
    if (!direct_.isNull()) {
        QPainter p(&bigger);
        p.drawImage(0, 0, direct_);
    }
    direct_ = bigger;
    stamps_.clear();
    rebuildIndex();
}

void DrawSurface::drawDirect(std::vector<QRect> damage, const std::function<void(QPainter&)>& draw)
{
    const QRect all = direct_.rect();
    std::erase_if(damage, [&](QRect& r) {
        r = r.intersected(all);
        return r.isEmpty();
    });
    saved_.clear();
    for (const QRect& r : damage)
        for (int y = r.top(); y <= r.bottom(); ++y) {
            const auto* line = reinterpret_cast<const std::uint32_t*>(direct_.constScanLine(y)) + r.left();
            saved_.insert(saved_.end(), line, line + r.width());
        }
    {
        QPainter p(&direct_);
        draw(p);
    }
    // Drawing a figure again in the colour it has changes nothing, and then nothing is repainted.
    const std::uint32_t* before = saved_.data();
    std::vector<QRect> changed;
    for (const QRect& r : damage) {
        bool differs = false;
        for (int y = r.top(); y <= r.bottom(); ++y, before += r.width()) {
            const auto* line = reinterpret_cast<const std::uint32_t*>(direct_.constScanLine(y)) + r.left();
            if (!differs && std::memcmp(line, before, sizeof(std::uint32_t) * static_cast<std::size_t>(r.width())) != 0)
                differs = true;
        }
        if (differs) changed.push_back(r);
    }
    update(cellRegion(changed));
}

void DrawSurface::directLine(ScreenPoint a, ScreenPoint b, Rgb colour, int width)
{
    const QPoint from = px(a), to = px(b);
    drawFigure({1, from, to, width}, lineDamage(from, to, width), colour, [&](QPainter& p, const QColor& c) {
        p.setPen(QPen(c, width));
        p.drawLine(from, to);
    });
}

void DrawSurface::directEllipse(int left, int top, int right, int bottom, Rgb colour, int width)
{
    const QRect box(QPoint(left, top), QPoint(right - 1, bottom - 1));
    drawFigure({2, box.topLeft(), box.bottomRight(), width}, ellipseDamage(box, width), colour,
               [&](QPainter& p, const QColor& c) {
                   p.setPen(QPen(c, width));
                   p.setBrush(Qt::NoBrush);
                   p.drawEllipse(box);
               });
}

void DrawSurface::drawFigure(const FigureStamps::Key& key, const std::vector<QRect>& damage, Rgb colour,
                             const std::function<void(QPainter&, const QColor&)>& draw)
{
    const FigurePixels& figure =
        stamps_.find(key, direct_.size(), damage, [&](QPainter& p) { draw(p, Qt::white); });
    // The figure's pixels are all the drawing changes; where none of them changes, nothing is repainted.
    const QRgb value = toQColor(colour).rgba();
    std::vector<QRect> changed;
    for (std::size_t i = 0; i < figure.pieces.size(); ++i)
        if (setFigurePixels(direct_, figure, i, value)) changed.push_back(figure.pieces[i]);
    update(cellRegion(changed));
}

void DrawSurface::directText(int row, int col, const QString& text, const QFont& font, Rgb colour, Rgb box)
{
    const TextBox at = textBox(row, col, text, font);
    drawDirect({at.damage}, [&](QPainter& p) {
        p.setFont(font);
        p.fillRect(at.ground, toQColor(box));
        p.setPen(toQColor(colour));
        p.drawText(at.baseline, text);
    });
}

void DrawSurface::clearDirect()
{
    direct_.fill(Qt::transparent);
    update();
}

void DrawSurface::placeMark(const QString& name, const QRect& where, Rgb colour)
{
    auto it = std::find_if(marks_.begin(), marks_.end(), [&](const Mark& m) { return m.name == name; });
    if (it == marks_.end()) it = marks_.insert(marks_.end(), Mark{name, {}, colour});
    // A short step is one repaint of the box around both places; a long jump, two small ones.
    const QRect both = it->where.united(where);
    const auto area = [](const QRect& r) { return static_cast<long long>(r.width()) * r.height(); };
    if (area(both) <= 4 * (area(it->where) + area(where)) + 256) {
        update(both);
    } else {
        update(it->where);
        update(where);
    }
    it->where = where;
    it->colour = colour;
}

QRect DrawSurface::markRect(const QString& name) const
{
    for (const Mark& m : marks_)
        if (m.name == name) return m.where;
    return {};
}

void DrawSurface::keep(KeptDrawing d)
{
    d.bounds = keptBounds(d);
    kept_.push_back(std::move(d));
    indexKept(static_cast<std::uint32_t>(kept_.size() - 1));
    update(kept_.back().bounds);
}

void DrawSurface::keptLine(ScreenPoint a, ScreenPoint b, Rgb colour, int width)
{
    keep({KeptDrawing::Kind::Line, a, b, colour, width, {}, {}, {}});
}

void DrawSurface::keptRect(ScreenPoint topLeft, ScreenPoint bottomRight, Rgb colour, int width)
{
    keep({KeptDrawing::Kind::Rect, topLeft, bottomRight, colour, width, {}, {}, {}});
}

void DrawSurface::keptText(ScreenPoint topLeft, const QString& text, const QFont& font, Rgb colour)
{
    keep({KeptDrawing::Kind::Text, topLeft, topLeft, colour, 1, text, font, {}});
}

void DrawSurface::eraseKept()
{
    kept_.clear();
    for (auto& cell : cells_) cell.clear();
    update(keptUnion_);
    keptUnion_ = QRect();
}

void DrawSurface::indexKept(std::uint32_t i)
{
    const QRect b = kept_[i].bounds.intersected(rect());
    keptUnion_ = keptUnion_.united(kept_[i].bounds);
    if (b.isEmpty()) return;   // wholly outside the surface: never shows
    for (int cy = b.top() / kCell; cy <= b.bottom() / kCell && cy < rows_; ++cy)
        for (int cx = b.left() / kCell; cx <= b.right() / kCell && cx < cols_; ++cx)
            cells_[static_cast<std::size_t>(cy * cols_ + cx)].push_back(i);
}

void DrawSurface::rebuildIndex()
{
    cols_ = (width() + kCell - 1) / kCell;
    rows_ = (height() + kCell - 1) / kCell;
    cells_.assign(static_cast<std::size_t>(cols_ * rows_), {});
    keptUnion_ = QRect();
    for (std::uint32_t i = 0; i < kept_.size(); ++i) indexKept(i);
}

void DrawSurface::paintEvent(QPaintEvent* e)
{
    QPainter p(this);
    for (const QRect& r : copyPieces(e->region())) p.drawImage(r.topLeft(), direct_, r);
    paintKeptDrawings(p, e->region());
    for (const Mark& m : marks_)
        if (e->region().intersects(m.where)) p.fillRect(m.where, toQColor(m.colour));
}

void DrawSurface::paintKeptDrawings(QPainter& p, const QRegion& region) const
{
    if (kept_.empty()) return;
    // The kept drawings of the cells each exposed rectangle meets, once each and in the order they were
    // made. The rectangles one by one, not their bounding box: a playback step exposes a few small spots
    // far apart (the moved dots), and their box would take in most of the window.
    std::vector<std::uint32_t> shown;
    for (const QRect& r : region) {
        const QRect exposed = r.intersected(rect());
        if (exposed.isEmpty()) continue;
        for (int cy = exposed.top() / kCell; cy <= exposed.bottom() / kCell && cy < rows_; ++cy)
            for (int cx = exposed.left() / kCell; cx <= exposed.right() / kCell && cx < cols_; ++cx)
                for (std::uint32_t i : cells_[static_cast<std::size_t>(cy * cols_ + cx)])
                    if (kept_[i].bounds.intersects(exposed)) shown.push_back(i);
    }
    std::sort(shown.begin(), shown.end());
    shown.erase(std::unique(shown.begin(), shown.end()), shown.end());
    for (std::uint32_t i : shown) paintKept(p, kept_[i]);
}

} // namespace tsr
