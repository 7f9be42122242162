// The picture of a window's drawing area: its image, the figures it remembers, its marks and its dirty cells.
// How a pixel gets to the screen: see the header.
#include "platform/ui/draw_surface.h"

#include "platform/ui/drawing.h"

#include <QFontMetrics>
#include <QHash>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

namespace tsr {
namespace {

constexpr int kCell = 16;           // side of a grid cell, pixels: dirty areas, figure cells and copy bands
constexpr double kPiece = 16;       // length of one piece of a cut line or ellipse, pixels
constexpr std::size_t kFigures = 4096;   // figures remembered; the oldest half is forgotten beyond this
constexpr int kBlinkMs = 500;

enum FigureKind { kLine = 1, kEllipse, kText, kKeptLine, kKeptRect, kKeptText };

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

// How far beside the ideal figure a pen reaches, in either direction along either axis: half its width, and the
// corner of a line's square cap half its width times √2 (a curve has no caps); one more for the pixel it runs through.
int penReach(int width, bool squareCaps)
{
    if (width <= 1) return 1;
    return static_cast<int>(std::ceil(width * (squareCaps ? std::numbers::sqrt2 : 1.0) / 2)) + 1;
}

// Where a text drawn at its top-left point goes: its baseline, the box its ground fills, and every pixel it touches.
struct TextBox {
    QPoint baseline;
    QRect ground;
    QRect damage;
};

TextBox textBox(QPoint at, const QString& text, const QFont& font)
{
    const QFontMetrics fm(font);
    const QRect ink = fm.boundingRect(text).translated(at + QPoint(0, fm.ascent()));
    const QRect ground(at.x(), at.y(), ink.width(), fm.height());
    return {at + QPoint(0, fm.ascent()), ground, ground.united(ink).adjusted(-2, -2, 2, 2)};
}

// The rectangle a text mark centres its text in: its own, grown around its centre to hold the text's line and ink,
// as a centred label grows (so the glyphs stand on the same pixels as they would in one).
QRect textRect(const Mark& m)
{
    const QFontMetrics fm(m.font);
    const QSize line = fm.boundingRect(0, 0, 2000, 2000, 0, m.text).size();
    const QRect ink = fm.tightBoundingRect(m.text);
    const auto inkFits = [&](int h) {
        const int top = (h - fm.height()) / 2;
        return top + fm.ascent() + ink.top() >= 0 && top + fm.ascent() + ink.bottom() < h;
    };
    int h = std::max(m.where.height(), 1);
    while (!inkFits(h) && h < line.height()) ++h;
    const int w = std::max(m.where.width(), line.width());
    h = std::max(m.where.height(), h);
    return {m.where.x() + (m.where.width() - w) / 2, m.where.y() + (m.where.height() - h) / 2, w, h};
}

} // namespace

std::vector<QRect> lineDamage(QPoint a, QPoint b, int width)
{
    const int m = penReach(width, true);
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
    const int m = penReach(width, false);
    const double rx = box.width() / 2.0;
    const double ry = box.height() / 2.0;
    const double r = std::max(rx, ry);
    if (r < 2 * kPiece) return {box.adjusted(-m, -m, m, m)};
    const double cx = box.left() + rx;
    const double cy = box.top() + ry;
    if (std::abs(rx - ry) < 1) {
        // A circle's pen lies in the ring from r - m to r + m: row by row, in bands of a piece's height from row 0,
        // the parts of that ring each band crosses.
        const double outer = r + m + 1, inner = r - m - 1;
        std::vector<QRect> out;
        const int first = static_cast<int>(std::floor((cy - outer) / kPiece)) * static_cast<int>(kPiece);
        for (int top = first; top <= cy + outer; top += static_cast<int>(kPiece)) {
            const double y0 = top - cy, y1 = top + kPiece - cy;
            const double nearest = y0 <= 0 && y1 >= 0 ? 0 : std::min(std::abs(y0), std::abs(y1));
            const double farthest = std::max(std::abs(y0), std::abs(y1));
            if (nearest >= outer) continue;
            const double wOut = std::sqrt(outer * outer - nearest * nearest);
            const double wIn = inner > 0 && farthest < inner ? std::sqrt(inner * inner - farthest * farthest) : 0;
            const auto band = [&](double x0, double x1) {
                out.push_back(QRect(QPoint(static_cast<int>(std::floor(cx + x0)), top),
                                    QPoint(static_cast<int>(std::ceil(cx + x1)), top + static_cast<int>(kPiece) - 1)));
            };
            if (wIn > 0) {
                band(-wOut, -wIn);
                band(wIn, wOut);
            } else {
                band(-wOut, wOut);
            }
        }
        return out;
    }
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

std::size_t DrawSurface::FigureKeyHash::operator()(const FigureKey& k) const
{
    std::size_t h = 0;
    for (int v : {k.kind, k.a, k.b, k.c, k.d, k.width}) h = h * 1000003u ^ static_cast<std::size_t>(v);
    // Texts only: a line's or a circle's place tells it well enough, and hashing a font costs more than drawing a tick.
    return k.text.isEmpty() ? h : h ^ qHash(k.text) ^ (static_cast<std::size_t>(k.font.pixelSize() + 31 * k.font.pointSize()) << 7);
}

DrawSurface::DrawSurface(QWidget* window, const QRect& area, Rgb ground) : QWidget(window)
{
    setObjectName(QStringLiteral("__surface"));
    // Every pixel of the area is painted from the image: Qt paints nothing under it and nothing of the window.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setGeometry(area);
    lower();
    ground_ = QImage(area.size(), QImage::Format_RGB32);
    ground_.fill(toQColor(ground));
    image_ = ground_;
    cols_ = (area.width() + kCell - 1) / kCell;
    rows_ = (area.height() + kCell - 1) / kCell;
    const auto cells = static_cast<std::size_t>(cols_ * rows_);
    dirty_.assign(cells, 0);
    scratch_.assign(cells, 0);
    cellFigures_.assign(cells, {});
    keptCells_.assign(cells, 0);
    flush_.setSingleShot(true);
    flush_.setInterval(0);
    QObject::connect(&flush_, &QTimer::timeout, this, [this] { flushDirty(); });
    blink_.setInterval(kBlinkMs);
    QObject::connect(&blink_, &QTimer::timeout, this, [this] {
        blinkHidden_ = !blinkHidden_;
        for (std::size_t i = 0; i < marks_.size(); ++i)
            if (marks_[i].blinking) updateMark(static_cast<int>(i));
    });
}

void DrawSurface::drawPicture(const QImage& picture, const QRect& where, bool smooth)
{
    if (picture.isNull() || where.isEmpty()) return;
    // As a picture control shows it: premultiplied, scaled once, blended over what lies below.
    const QImage shown = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied)
                             .scaled(where.size(), Qt::IgnoreAspectRatio,
                                     smooth ? Qt::SmoothTransformation : Qt::FastTransformation);
    const QRect at = where.translated(-pos());
    endPainting();
    for (QImage* img : {&ground_, &image_}) {
        QPainter p(img);
        p.drawImage(at.topLeft(), shown);
    }
    changed(cellsOf({at}), -1);
}

// ---- Figures ----

const std::vector<int>& DrawSurface::cellsOf(const std::vector<QRect>& pieces)
{
    ++scratchStamp_;
    std::vector<int>& out = cellScratch_;
    out.clear();
    const QRect all = rect();
    for (const QRect& piece : pieces) {
        const QRect r = piece.intersected(all);
        if (r.isEmpty()) continue;
        for (int cy = r.top() / kCell; cy <= r.bottom() / kCell; ++cy)
            for (int cx = r.left() / kCell; cx <= r.right() / kCell; ++cx) {
                const int c = cy * cols_ + cx;
                if (scratch_[static_cast<std::size_t>(c)] == scratchStamp_) continue;
                scratch_[static_cast<std::size_t>(c)] = scratchStamp_;
                out.push_back(c);
            }
    }
    std::sort(out.begin(), out.end());
    return out;
}

QPainter& DrawSurface::painter()
{
    if (!painter_.isActive()) painter_.begin(&image_);
    return painter_;
}

void DrawSurface::endPainting() const
{
    if (painter_.isActive()) painter_.end();
}

const QImage& DrawSurface::image() const
{
    endPainting();
    return image_;
}

const std::vector<int>& DrawSurface::drawFigure(const FigureKey& key, Rgb pen, Rgb ground,
                                                const std::function<std::vector<QRect>()>& pieces,
                                                const std::function<void(QPainter&)>& paint)
{
    if (const auto it = bySlot_.find(key); it != bySlot_.end()) {
        const int slot = it->second;
        Figure& f = figures_[static_cast<std::size_t>(slot)];
        f.used = ++clock_;
        const bool asItStands = f.pen == pen && f.ground == ground;
        // Drawn as it stands: only where later drawings changed it can anything change again.
        if (asItStands && f.touchedCount == 0) return f.cells;
        std::vector<int>& cells = changedScratch_;
        cells.clear();
        for (std::size_t i = 0; i < f.cells.size(); ++i)
            if (!asItStands || f.touched[i]) cells.push_back(f.cells[i]);
        if (asItStands) paintWithin(key, cells, paint);
        else paint(painter());
        f.pen = pen;
        f.ground = ground;
        std::fill(f.touched.begin(), f.touched.end(), 0);
        f.touchedCount = 0;
        changed(cells, slot);
        return f.cells;
    }
    const std::vector<int>& cells = cellsOf(pieces());
    paint(painter());
    const int slot = remember(key, pen, ground, cells);
    changed(figures_[static_cast<std::size_t>(slot)].cells, slot);
    return figures_[static_cast<std::size_t>(slot)].cells;
}

// A one-pixel line or circle clipped to a rectangle takes exactly the pixels it takes drawn whole (a wider pen can
// come out a pixel aside), so where later drawings crossed it at a few places only those are drawn again: the knob's
// redraw of the rings after the bearing line crossed them costs a few cells, not two whole circles.
void DrawSurface::paintWithin(const FigureKey& key, const std::vector<int>& cells, const std::function<void(QPainter&)>& paint)
{
    constexpr std::size_t kMostPlaces = 3;   // beyond this, one whole drawing costs less than the pieces
    QPainter& p = painter();
    std::vector<QRect> places;
    for (std::size_t i = 0; i < cells.size() && places.size() <= kMostPlaces; ++i) {
        const int c = cells[i];
        const QRect cell((c % cols_) * kCell, (c / cols_) * kCell, kCell, kCell);
        if (i > 0 && c == cells[i - 1] + 1 && c % cols_ != 0) places.back() |= cell;
        else places.push_back(cell);
    }
    if (key.width > 1 || (key.kind != kLine && key.kind != kEllipse) || places.size() > kMostPlaces) {
        paint(p);
        return;
    }
    for (const QRect& r : places) {
        p.setClipRect(r);
        paint(p);
    }
    p.setClipping(false);
}

void DrawSurface::changed(const std::vector<int>& cells, int except)
{
    for (int c : cells) {
        markDirty(c);
        auto& list = cellFigures_[static_cast<std::size_t>(c)];
        for (std::size_t j = 0; j < list.size();) {
            const CellEntry e = list[j];
            Figure& g = figures_[static_cast<std::size_t>(e.slot)];
            const bool stale = g.generation != e.generation;
            if (!stale && e.slot != except && !g.touched[static_cast<std::size_t>(e.index)]) {
                g.touched[static_cast<std::size_t>(e.index)] = 1;
                // Changed all over, it is as good as new: drawn again it is repainted whole either way.
                if (++g.touchedCount == static_cast<int>(g.cells.size())) forget(e.slot);
            }
            if (stale || g.generation != e.generation) {
                list[j] = list.back();
                list.pop_back();
                continue;
            }
            ++j;
        }
    }
}

int DrawSurface::remember(const FigureKey& key, Rgb pen, Rgb ground, const std::vector<int>& cells)
{
    if (bySlot_.size() >= kFigures) forgetOldFigures();
    int slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = static_cast<int>(figures_.size());
        figures_.emplace_back();
    }
    Figure& f = figures_[static_cast<std::size_t>(slot)];
    f.key = key;
    f.pen = pen;
    f.ground = ground;
    f.cells.assign(cells.begin(), cells.end());
    f.touched.assign(f.cells.size(), 0);
    f.touchedCount = 0;
    f.used = ++clock_;
    for (std::size_t i = 0; i < f.cells.size(); ++i)
        cellFigures_[static_cast<std::size_t>(f.cells[i])].push_back({slot, static_cast<int>(i), f.generation});
    bySlot_.emplace(key, slot);
    return slot;
}

// A forgotten figure drawn again is simply repainted whole. Its cells keep their entries for it until they are
// next changed, when the entries of another generation of the slot are dropped.
void DrawSurface::forget(int slot)
{
    Figure& f = figures_[static_cast<std::size_t>(slot)];
    bySlot_.erase(f.key);
    f.key = {};
    f.cells.clear();
    f.touched.clear();
    f.touchedCount = 0;
    ++f.generation;
    freeSlots_.push_back(slot);
}

void DrawSurface::forgetOldFigures()
{
    std::vector<std::pair<std::uint64_t, int>> live;
    for (const auto& [key, slot] : bySlot_) live.emplace_back(figures_[static_cast<std::size_t>(slot)].used, slot);
    std::sort(live.begin(), live.end());
    for (std::size_t n = 0; n < live.size() / 2; ++n) forget(live[n].second);
    // Drop the forgotten figures' entries everywhere, so that cells nothing changes again do not keep them.
    for (auto& list : cellFigures_)
        std::erase_if(list, [this](const CellEntry& e) {
            return figures_[static_cast<std::size_t>(e.slot)].generation != e.generation;
        });
}

void DrawSurface::markDirty(int cell)
{
    if (!dirty_[static_cast<std::size_t>(cell)]) {
        dirty_[static_cast<std::size_t>(cell)] = 1;
        dirtyList_.push_back(cell);
    }
    postFlush();
}

// Once, at the next turn of the event loop, by a timer rather than a posted event, which would wake the event loop
// through a system call at every drawing.
void DrawSurface::postFlush()
{
    if (!flush_.isActive()) flush_.start();
}

// The dirty cells as one region, made row by row from the top: runs appended in order are added to a region, not
// merged into it.
void DrawSurface::flushDirty()
{
    endPainting();
    std::sort(dirtyList_.begin(), dirtyList_.end());
    QRegion region;
    for (std::size_t i = 0; i < dirtyList_.size();) {
        const int first = dirtyList_[i];
        std::size_t j = i + 1;
        while (j < dirtyList_.size() && dirtyList_[j] == dirtyList_[j - 1] + 1 && dirtyList_[j] % cols_ != 0) ++j;
        const int cy = first / cols_, cx = first % cols_;
        region += QRect(cx * kCell, cy * kCell, static_cast<int>(j - i) * kCell, kCell).intersected(rect());
        i = j;
    }
    for (int c : dirtyList_) dirty_[static_cast<std::size_t>(c)] = 0;
    dirtyList_.clear();
    update(region);
}

// ---- Direct drawings ----

void DrawSurface::directLine(ScreenPoint a, ScreenPoint b, Rgb colour, int width)
{
    const QPoint from = px(a) - pos(), to = px(b) - pos();
    drawFigure({kLine, from.x(), from.y(), to.x(), to.y(), width, {}, {}}, colour, {},
               [&] { return lineDamage(from, to, width); },
               [&](QPainter& p) {
                   p.setPen(QPen(toQColor(colour), width));
                   p.drawLine(from, to);
               });
}

void DrawSurface::directEllipse(int left, int top, int right, int bottom, Rgb colour, int width)
{
    const QRect box = QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)).translated(-pos());
    drawFigure({kEllipse, box.left(), box.top(), box.right(), box.bottom(), width, {}, {}}, colour, {},
               [&] { return ellipseDamage(box, width); },
               [&](QPainter& p) {
                   p.setPen(QPen(toQColor(colour), width));
                   p.setBrush(Qt::NoBrush);
                   p.drawEllipse(box);
               });
}

void DrawSurface::directText(int row, int col, const QString& text, const QFont& font, Rgb colour, Rgb box)
{
    const QPoint at = QPoint(col, row) - pos();
    std::optional<TextBox> t;   // measured only when the text is drawn
    const auto measured = [&]() -> const TextBox& {
        if (!t) t = textBox(at, text, font);
        return *t;
    };
    drawFigure({kText, at.x(), at.y(), 0, 0, 0, text, font}, colour, box,
               [&] { return std::vector<QRect>{measured().damage}; },
               [&](QPainter& p) {
                   p.setFont(font);
                   p.fillRect(measured().ground, toQColor(box));
                   p.setPen(toQColor(colour));
                   p.drawText(measured().baseline, text);
               });
}

// ---- Kept drawings ----

void DrawSurface::keptLine(ScreenPoint a, ScreenPoint b, Rgb colour, int width)
{
    kept_.push_back({KeptDrawing::Kind::Line, a, b, colour, width, {}, {}});
    const QPoint from = px(a) - pos(), to = px(b) - pos();
    keep(drawFigure({kKeptLine, from.x(), from.y(), to.x(), to.y(), width, {}, {}}, colour, {},
                    [&] { return lineDamage(from, to, width); },
                    [&](QPainter& p) {
                        p.setPen(QPen(toQColor(colour), width, Qt::SolidLine, Qt::FlatCap));
                        p.drawLine(from, to);
                    }));
}

void DrawSurface::keptRect(ScreenPoint topLeft, ScreenPoint bottomRight, Rgb colour, int width)
{
    kept_.push_back({KeptDrawing::Kind::Rect, topLeft, bottomRight, colour, width, {}, {}});
    // The outline runs through both corner pixels; Qt's one-pixel outline of a QRect reaches one pixel beyond its
    // right and bottom edges, so the rectangle is one pixel narrower and lower.
    const QRect box = QRect(px(topLeft), px(bottomRight)).adjusted(0, 0, -1, -1).translated(-pos());
    const int m = penReach(width, true);
    keep(drawFigure({kKeptRect, box.left(), box.top(), box.right(), box.bottom(), width, {}, {}}, colour, {},
                    [&] { return std::vector<QRect>{box.adjusted(-m, -m, m + 1, m + 1)}; },
                    [&](QPainter& p) {
                        p.setPen(QPen(toQColor(colour), width, Qt::SolidLine, Qt::FlatCap));
                        p.setBrush(Qt::NoBrush);
                        p.drawRect(box);
                    }));
}

void DrawSurface::keptText(ScreenPoint topLeft, const QString& text, const QFont& font, Rgb colour)
{
    kept_.push_back({KeptDrawing::Kind::Text, topLeft, topLeft, colour, 1, text, font});
    const QPoint at = px(topLeft) - pos();
    const TextBox t = textBox(at, text, font);
    keep(drawFigure({kKeptText, at.x(), at.y(), 0, 0, 0, text, font}, colour, {},
                    [&] { return std::vector<QRect>{t.damage}; },
                    [&](QPainter& p) {
                        p.setFont(font);
                        p.setPen(toQColor(colour));
                        p.drawText(t.baseline, text);
                    }));
}

void DrawSurface::keep(const std::vector<int>& cells)
{
    for (int c : cells) keptCells_[static_cast<std::size_t>(c)] = 1;
}

void DrawSurface::eraseKept()
{
    endPainting();
    std::vector<int> cells;
    for (int c = 0; c < cols_ * rows_; ++c) {
        if (!keptCells_[static_cast<std::size_t>(c)]) continue;
        keptCells_[static_cast<std::size_t>(c)] = 0;
        cells.push_back(c);
    }
    {
        QPainter p(&image_);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        for (int c : cells) {
            const QRect r = QRect((c % cols_) * kCell, (c / cols_) * kCell, kCell, kCell).intersected(rect());
            p.drawImage(r.topLeft(), ground_, r);
        }
    }
    kept_.clear();
    changed(cells, -1);
}

// ---- Marks ----

const Mark* DrawSurface::mark(const QString& name) const
{
    const auto it = markIndex_.find(name);
    return it == markIndex_.end() ? nullptr : &marks_[static_cast<std::size_t>(it->second)];
}

// Where a mark's text goes and every pixel the mark can touch, found when it is made or changed.
DrawSurface::MarkShape DrawSurface::shapeOf(const Mark& m)
{
    if (m.text.isEmpty()) return {m.where, m.where};
    const QRect box = textRect(m);
    const QRect ink = QFontMetrics(m.font).boundingRect(box, Qt::AlignCenter, m.text);
    return {box, box.united(m.where).united(ink).adjusted(-2, -2, 2, 2)};
}

// Where a mark stood or stands goes to Qt at once: a mark's move is a rectangle or two, which Qt gathers with the
// rest of the turn's; the antenna's step then costs no more turns of the event loop than Qt's own update does.
void DrawSurface::updateMark(int i)
{
    const QRect at = shapes_[static_cast<std::size_t>(i)].bounds.translated(-pos()).intersected(rect());
    if (!at.isEmpty()) update(at);
}

void DrawSurface::addMark(Mark mark)
{
    if (mark.cursor) setMouseTracking(true);
    if (mark.blinking) blink_.start();
    markIndex_[mark.name] = static_cast<int>(marks_.size());
    shapes_.push_back(shapeOf(mark));
    marks_.push_back(std::move(mark));
    updateMark(static_cast<int>(marks_.size()) - 1);
}

// One property of a mark changed: it is repainted where it stood and where it stands.
template <class T> void DrawSurface::changeMark(const QString& name, T Mark::*field, const T& value)
{
    const auto it = markIndex_.find(name);
    if (it == markIndex_.end()) return;
    Mark& m = marks_[static_cast<std::size_t>(it->second)];
    if (m.*field == value) return;
    updateMark(it->second);
    m.*field = value;
    shapes_[static_cast<std::size_t>(it->second)] = shapeOf(m);
    updateMark(it->second);
}

void DrawSurface::moveMark(const QString& name, const QRect& where) { changeMark(name, &Mark::where, where); }
void DrawSurface::setMarkColour(const QString& name, Rgb colour) { changeMark(name, &Mark::colour, colour); }
void DrawSurface::setMarkShown(const QString& name, bool shown) { changeMark(name, &Mark::shown, shown); }

void DrawSurface::setMarkBlinking(const QString& name, bool on)
{
    if (on) blink_.start();
    changeMark(name, &Mark::blinking, on);
}

// ---- Painting and the mouse ----

void DrawSurface::paintEvent(QPaintEvent* e)
{
    endPainting();
    QPainter p(this);
    // Rectangle by rectangle, in bands of a cell's rows: Qt's raster engine hands a copy of a hundred rows or more
    // under a clip of several rectangles to its helper threads, and waking them costs more than a spot's pixels.
    for (const QRect& r : e->region())
        for (int top = r.top(); top <= r.bottom(); top += kCell) {
            const QRect band(r.left(), top, r.width(), std::min(kCell, r.bottom() - top + 1));
            p.drawImage(band.topLeft(), image_, band);
        }
    const QPoint origin = pos();
    const QRect box = e->region().boundingRect();
    for (std::size_t i = 0; i < marks_.size(); ++i) {
        const Mark& m = marks_[i];
        const QRect at = shapes_[i].bounds.translated(-origin);
        if (!markVisible(m) || !at.intersects(box) || !e->region().intersects(at)) continue;
        if (m.text.isEmpty()) {
            p.fillRect(m.where.translated(-origin), toQColor(m.colour));
            continue;
        }
        p.setFont(m.font);
        p.setPen(toQColor(m.colour));
        p.drawText(shapes_[i].text.translated(-origin), Qt::AlignCenter, m.text);
    }
}

void DrawSurface::mousePressEvent(QMouseEvent* e)
{
    pressedMark_ = -1;
    if (e->button() == Qt::LeftButton) {
        const QPoint at = e->position().toPoint() + pos();
        for (int i = static_cast<int>(marks_.size()) - 1; i >= 0; --i) {
            const Mark& m = marks_[static_cast<std::size_t>(i)];
            if (!m.onClick || !m.shown || !m.where.contains(at)) continue;
            // A mark that answers clicks takes the press, as a control with a click handler does.
            pressedMark_ = i;
            e->accept();
            const std::function<void()> click = m.onClick;
            click();
            return;
        }
    }
    // Anywhere else the press goes on to the window.
    e->ignore();
}

void DrawSurface::mouseReleaseEvent(QMouseEvent* e)
{
    if (pressedMark_ >= 0 && e->button() == Qt::LeftButton) {
        pressedMark_ = -1;
        e->accept();
        return;
    }
    e->ignore();
}

void DrawSurface::mouseMoveEvent(QMouseEvent* e)
{
    const QPoint at = e->position().toPoint() + pos();
    const Mark* over = nullptr;
    for (auto it = marks_.rbegin(); it != marks_.rend() && !over; ++it)
        if (it->cursor && it->shown && it->where.contains(at)) over = &*it;
    if (over) setCursor(*over->cursor);
    else unsetCursor();
    e->ignore();
}

void DrawSurface::leaveEvent(QEvent* e)
{
    unsetCursor();
    QWidget::leaveEvent(e);
}

} // namespace tsr
