// The pixels of figures drawn again and again in place.
#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <cstdint>
#include <functional>
#include <vector>

class QPainter;

namespace tsr {

/// A figure's pixels, piece by piece of the rectangles that hold it: those of piece i are pixels[first[i]] up to
/// pixels[first[i + 1]], each pixel in the first piece that holds it.
struct FigurePixels {
    std::vector<QRect> pieces;
    std::vector<std::uint32_t> first;
    std::vector<QPoint> pixels;
};

/// The radar erases a figure by drawing it again in the scope's colour, and draws all its figures again after every
/// step of a held knob, twenty times a second: a figure is drawn three times or more at one place. Its pixels are
/// found once, by drawing it alone with the same painter calls, and are then set directly.
class FigureStamps {
public:
    struct Key {
        int kind = 0;   ///< which drawing call
        QPoint a, b;    ///< its points or box corners
        int width = 1;
        bool operator==(const Key&) const = default;
    };

    /// The figure's pixels. `pieces` hold every pixel the figure can touch (they are cut to the surface); `draw`
    /// draws it. The reference holds until the next call.
    const FigurePixels& find(const Key& key, QSize surface, const std::vector<QRect>& pieces,
                             const std::function<void(QPainter&)>& draw);
    /// Forgets every figure: its pixels were found within a surface of another size.
    void clear() { stamps_.clear(); }

private:
    struct Stamp {
        Key key;
        FigurePixels figure;
    };
    std::vector<Stamp> stamps_;   // the most recently asked for last
    QImage scratch_;              // transparent between uses
};

/// Sets the pixels of one piece of the figure to the colour; true when any of them changed.
bool setFigurePixels(QImage& image, const FigurePixels& figure, std::size_t piece, std::uint32_t colour);

} // namespace tsr
