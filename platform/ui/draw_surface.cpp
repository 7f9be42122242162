// Direct and kept drawings of a window.
#include "platform/ui/draw_surface.h"

#include "platform/ui/drawing.h"

#include <QPainter>
#include <QResizeEvent>

namespace tsr {
namespace {

// Whole pixels: fractions are dropped toward zero.
QPoint px(ScreenPoint p) { return QPoint(static_cast<int>(p.col), static_cast<int>(p.row)); }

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

} // namespace

DrawSurface::DrawSurface(QWidget* window) : QWidget(window)
{
    setObjectName(QStringLiteral("__surface"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setGeometry(0, 0, window->width(), window->height());
}

void DrawSurface::resizeEvent(QResizeEvent* e)
{
    QImage bigger(e->size(), QImage::Format_ARGB32_Premultiplied);
    bigger.fill(Qt::transparent);
    if (!direct_.isNull()) {
        QPainter p(&bigger);
        p.drawImage(0, 0, direct_);
    }
    direct_ = bigger;
}

void DrawSurface::directLine(ScreenPoint a, ScreenPoint b, Rgb colour, int width)
{
    QPainter p(&direct_);
    p.setPen(QPen(toQColor(colour), width));
    p.drawLine(px(a), px(b));
    update();
}

void DrawSurface::directEllipse(int left, int top, int right, int bottom, Rgb colour, int width)
{
    QPainter p(&direct_);
    p.setPen(QPen(toQColor(colour), width));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)));
    update();
}

void DrawSurface::directText(int row, int col, const QString& text, const QFont& font, Rgb colour, Rgb box)
{
    QPainter p(&direct_);
    p.setFont(font);
    const QRect r = p.fontMetrics().boundingRect(text).translated(col, row + p.fontMetrics().ascent());
    p.fillRect(QRect(col, row, r.width(), p.fontMetrics().height()), toQColor(box));
    p.setPen(toQColor(colour));
    p.drawText(col, row + p.fontMetrics().ascent(), text);
    update();
}

void DrawSurface::clearDirect()
{
    direct_.fill(Qt::transparent);
    update();
}

void DrawSurface::keptLine(ScreenPoint a, ScreenPoint b, Rgb colour, int width)
{
    kept_.push_back({KeptDrawing::Kind::Line, a, b, colour, width, {}, {}});
    update();
}

void DrawSurface::keptRect(ScreenPoint topLeft, ScreenPoint bottomRight, Rgb colour, int width)
{
    kept_.push_back({KeptDrawing::Kind::Rect, topLeft, bottomRight, colour, width, {}, {}});
    update();
}

void DrawSurface::keptText(ScreenPoint topLeft, const QString& text, const QFont& font, Rgb colour)
{
    kept_.push_back({KeptDrawing::Kind::Text, topLeft, topLeft, colour, 1, text, font});
    update();
}

void DrawSurface::eraseKept()
{
    kept_.clear();
    update();
}

void DrawSurface::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawImage(0, 0, direct_);
    for (const KeptDrawing& d : kept_) paintKept(p, d);
}

} // namespace tsr
