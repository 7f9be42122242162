// The picture of a window's drawing area, and how a pixel of it gets to the screen.
//
// A window that draws owns one DrawSurface: an opaque widget over its drawing area, holding one image. The image
// starts as the area's ground colour with the window's pictures drawn into it (the scope face, the plotting sheet).
// Every drawing is then painted into it, whole and in the order it comes: the radar's direct lines, circles and
// texts, which stay until something is drawn over them (an overlay is erased by drawing it again in the scope
// colour), and the kept drawings of the other windows, which the surface also lists, so that erasing them all at
// once puts the ground back where they were. (Drawn again at every paint instead, a slanted line clipped to a small
// dirty area can come out a pixel aside of the same line drawn whole.) Above the image stand the marks, in the order
// they were made: small rectangles and glyphs that move, hide, blink and answer clicks (the radar's antenna dots,
// echo trails and target markers, the plot's grid, dots and ship glyphs, the board's fix markers); a click on one
// goes to its handler, a click anywhere else on to the window.
//
// A change marks dirty only what its geometry can reach: a line is cut into short pieces, each grown by the reach of
// the pen (half its width, times √2 where a square cap's corner sticks out), a circle gives the bands of the ring its
// pen covers, and these mark the 16-pixel cells they meet; a text marks its box; a mark its old and its new place.
// Once per turn of the event loop the dirty cells go to Qt as one region (update()), a mark's places at once. Qt calls paintEvent with what is
// dirty: the image is copied there and the marks that meet it are drawn over it, into the window's backing store,
// which Qt puts on the screen.
//
// The radar draws all its overlays again after every knob step, to mend what the moved line or circle crossed.
// A figure drawn again as it stands (same place, pen and colours) changes only pixels that later drawings changed
// across it; so the surface remembers each figure's cells and which of them later drawings touched, and drawing it
// again repaints only those cells, or nothing when none was touched.
#pragma once

#include "platform/rgb.h"

#include <QCursor>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QRegion>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <optional>
#include <unordered_map>
#include <vector>

namespace tsr {

/// One kept drawing, as the window made it (window pixels).
struct KeptDrawing {
    enum class Kind { Line, Rect, Text } kind = Kind::Line;
    ScreenPoint a;   ///< line start, or the rectangle's/text's top-left corner
    ScreenPoint b;   ///< line end, or the rectangle's bottom-right corner
    Rgb colour;
    int width = 1;   ///< pen width
    QString text;    ///< for Text
    QFont font;      ///< for Text
};

/// A mark: a small rectangle of one colour, or a text centred in its rectangle, above the image.
struct Mark {
    QString name{};
    QRect where{};                  ///< window pixels; above the window's top edge it is parked out of sight
    Rgb colour{};                   ///< ground of a rectangle, ink of a text
    QString text{};                 ///< empty: a filled rectangle
    QFont font{};
    bool shown = true;
    bool blinking = false;          ///< shown 500 ms, hidden 500 ms
    std::function<void()> onClick{};  ///< a left press on it (the press goes no further)
    std::optional<QCursor> cursor{};  ///< the mouse cursor while over it
};

/// The rectangles that hold every pixel a figure can change: a long line or a large ellipse is cut into short
/// pieces, so that only the band along it is repainted.
std::vector<QRect> lineDamage(QPoint a, QPoint b, int width);
std::vector<QRect> ellipseDamage(const QRect& box, int width);

class DrawSurface final : public QWidget {
public:
    /// Over `area` of the window (window pixels), on a ground of one colour.
    DrawSurface(QWidget* window, const QRect& area, Rgb ground);

    /// A picture drawn into the ground, stretched to `where` (window pixels): smoothly, or pixel by pixel, so
    /// that a picture of two colours stays in two colours.
    void drawPicture(const QImage& picture, const QRect& where, bool smooth);

    // Direct drawings (window pixels; fractions are dropped): they stay until drawn over.
    void directLine(ScreenPoint a, ScreenPoint b, Rgb colour, int width = 1);
    void directEllipse(int left, int top, int right, int bottom, Rgb colour, int width = 1);
    /// A text at its top-left point, on an opaque ground that fills the text's box.
    void directText(int row, int col, const QString& text, const QFont& font, Rgb colour, Rgb box);

    // Kept drawings: shown until all of them are erased at once.
    void keptLine(ScreenPoint a, ScreenPoint b, Rgb colour, int width = 1);
    /// A rectangle outline whose corner pixels are topLeft and bottomRight, both included.
    void keptRect(ScreenPoint topLeft, ScreenPoint bottomRight, Rgb colour, int width = 1);
    void keptText(ScreenPoint topLeft, const QString& text, const QFont& font, Rgb colour);
    void eraseKept();
    const std::vector<KeptDrawing>& kept() const { return kept_; }

    /// The ground, the pictures and every drawing, in surface pixels (the marks stand above it).
    const QImage& image() const;

    // Marks, above the image in the order they were added; found by name.
    void addMark(Mark mark);
    void moveMark(const QString& name, const QRect& where);
    void setMarkColour(const QString& name, Rgb colour);
    void setMarkShown(const QString& name, bool shown);
    void setMarkBlinking(const QString& name, bool on);
    /// The mark of that name, or null.
    const Mark* mark(const QString& name) const;
    /// Whether the mark shows at this moment (shown, and not in the hidden half of its blink).
    bool markVisible(const Mark& m) const { return m.shown && !(m.blinking && blinkHidden_); }

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void leaveEvent(QEvent*) override;

private:
    struct FigureKey {
        int kind = 0;                ///< line, ellipse or text
        int a = 0, b = 0, c = 0, d = 0, width = 0;
        QString text;
        QFont font;
        bool operator==(const FigureKey&) const = default;
    };
    struct FigureKeyHash {
        std::size_t operator()(const FigureKey& k) const;
    };
    /// A figure as it was last drawn into the image: its cells, and which of them later drawings changed.
    struct Figure {
        FigureKey key;
        Rgb pen, ground;
        std::vector<int> cells;      ///< sorted
        std::vector<char> touched;   ///< one flag per cell
        int touchedCount = 0;
        std::uint64_t used = 0;
        unsigned generation = 0;     ///< counts the figures this slot held
    };
    /// A figure in a cell: its slot, the cell's place among its cells, and the slot's generation then.
    struct CellEntry {
        int slot = 0, index = 0;
        unsigned generation = 0;
    };

    /// Paints a figure into the image (unless it stands there untouched) and marks dirty what it changed; its
    /// pieces are asked for only when it is new. Returns the figure's cells (valid until the next figure).
    const std::vector<int>& drawFigure(const FigureKey& key, Rgb pen, Rgb ground,
                                       const std::function<std::vector<QRect>()>& pieces,
                                       const std::function<void(QPainter&)>& paint);
    /// The cells hold a kept drawing, which erasing them all gives back to the ground.
    void keep(const std::vector<int>& cells);
    /// Paints a figure drawn again as it stands where later drawings changed it, in those cells only when it can.
    void paintWithin(const FigureKey& key, const std::vector<int>& cells, const std::function<void(QPainter&)>& paint);
    /// The painter of the image, kept open while drawings come one after another and ended before the image is read.
    QPainter& painter();
    void endPainting() const;
    /// The cells the pieces meet, sorted (valid until the next call).
    const std::vector<int>& cellsOf(const std::vector<QRect>& pieces);
    /// The cells may have changed: they are dirty, and every figure in them but `except` is touched there.
    void changed(const std::vector<int>& cells, int except);
    int remember(const FigureKey& key, Rgb pen, Rgb ground, const std::vector<int>& cells);
    void forget(int slot);
    void forgetOldFigures();
    void markDirty(int cell);
    void postFlush();
    void flushDirty();
    template <class T> void changeMark(const QString& name, T Mark::*field, const T& value);
    /// Where a mark's text goes, and the box of every pixel it can touch (window pixels).
    struct MarkShape {
        QRect text, bounds;
    };
    static MarkShape shapeOf(const Mark& m);
    void updateMark(int i);

    QImage ground_;   ///< the ground and the pictures, for erasing kept drawings
    QImage image_;
    mutable QPainter painter_;
    int cols_ = 0, rows_ = 0;
    std::vector<char> dirty_;
    std::vector<int> dirtyList_;
    QTimer flush_;   ///< hands the dirty cells to Qt at the next turn of the event loop
    std::vector<int> scratch_;       ///< per cell: the last cellsOf() call that met it
    int scratchStamp_ = 0;
    std::vector<int> cellScratch_, changedScratch_;

    std::vector<Figure> figures_;    ///< slots; a slot with no cells is free
    std::vector<int> freeSlots_;
    std::unordered_map<FigureKey, int, FigureKeyHash> bySlot_;
    std::vector<std::vector<CellEntry>> cellFigures_;   ///< per cell: the figures that meet it
    std::uint64_t clock_ = 0;

    std::vector<KeptDrawing> kept_;
    std::vector<char> keptCells_;    ///< cells that hold a kept drawing

    std::vector<Mark> marks_;
    std::vector<MarkShape> shapes_;   ///< one per mark
    std::unordered_map<QString, int> markIndex_;
    QTimer blink_;
    bool blinkHidden_ = false;
    int pressedMark_ = -1;
};

} // namespace tsr
