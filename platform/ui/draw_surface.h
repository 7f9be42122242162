// The drawing layer of a window: above its pictures, below its other controls.
#pragma once

#include "platform/rgb.h"
#include "platform/ui/figure_stamps.h"

#include <QFont>
#include <QImage>
#include <QRect>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <vector>

class QPainter;

namespace tsr {

/// One kept drawing: the window repaints it until all kept drawings are erased at once.
struct KeptDrawing {
    enum class Kind { Line, Rect, Text } kind = Kind::Line;
    ScreenPoint a;        ///< line start, or the rectangle's/text's top-left corner
    ScreenPoint b;        ///< line end, or the rectangle's bottom-right corner
    Rgb colour;
    int width = 1;        ///< pen width
    QString text;         ///< for Text
    QFont font;           ///< for Text
    QRect bounds;         ///< every pixel the drawing can touch, in surface pixels
};

/// Rectangles that together hold every pixel a direct figure can change: a long line or a large ellipse
/// is cut into short pieces, so that only the thin band along it is repainted.
std::vector<QRect> lineDamage(QPoint a, QPoint b, int width);
std::vector<QRect> ellipseDamage(const QRect& box, int width);

class DrawSurface : public QWidget {
public:
    explicit DrawSurface(QWidget* window);

    // Direct drawing: stays until drawn over (the radar erases by drawing again in the scope colour).
    void directLine(ScreenPoint a, ScreenPoint b, Rgb colour, int width = 1);
    void directEllipse(int left, int top, int right, int bottom, Rgb colour, int width = 1);
    void directText(int row, int col, const QString& text, const QFont& font, Rgb colour, Rgb box);
    void clearDirect();

    // Kept drawings.
    void keptLine(ScreenPoint a, ScreenPoint b, Rgb colour, int width = 1);
    /// A rectangle outline whose corner pixels are topLeft and bottomRight, both included.
    void keptRect(ScreenPoint topLeft, ScreenPoint bottomRight, Rgb colour, int width = 1);
    void keptText(ScreenPoint topLeft, const QString& text, const QFont& font, Rgb colour);
    void eraseKept();
    const std::vector<KeptDrawing>& kept() const { return kept_; }

    /// The direct drawings as they stand (transparent where nothing was drawn).
    const QImage& directImage() const { return direct_; }

    /// A named mark: a small rectangle of one colour above the direct and kept drawings, moved by placing it
    /// again. For marks that move several times a second (the radar's antenna dots), which as child controls
    /// would make the window work out again which of its controls hide which at every move.
    void placeMark(const QString& name, const QRect& where, Rgb colour);
    /// Where the named mark stands (an empty rectangle when it was never placed).
    QRect markRect(const QString& name) const;

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;

private:
    /// Draws onto the direct image and repaints only those damage rectangles whose pixels changed.
    void drawDirect(std::vector<QRect> damage, const std::function<void(QPainter&)>& draw);
    /// A line or an ellipse: its pixels are found once and then set, and only the pieces where any changed are
    /// repainted. Drawn again in the colours they have, the radar's figures change nothing.
    void drawFigure(const FigureStamps::Key& key, const std::vector<QRect>& damage, Rgb colour,
                    const std::function<void(QPainter&, const QColor&)>& draw);
    void paintKeptDrawings(QPainter& p, const QRegion& region) const;
    void keep(KeptDrawing d);
    void indexKept(std::uint32_t i);
    void rebuildIndex();

    QImage direct_;
    std::vector<KeptDrawing> kept_;
    // Kept drawings by the grid cells their bounds meet, so that a paint visits only what it may show.
    int cols_ = 0, rows_ = 0;
    std::vector<std::vector<std::uint32_t>> cells_;
    QRect keptUnion_;
    std::vector<std::uint32_t> saved_;   // pixels under the damage rectangles before a direct drawing
    struct Mark {
        QString name;
        QRect where;
        Rgb colour;
    };
    std::vector<Mark> marks_;
    FigureStamps stamps_;
};

} // namespace tsr
