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

/// The radar draws its rings, circle and lines again, in the colours they have, wherever a moving line crossed
/// them: twenty times a second while a knob is held. Each figure's pixels are found once, by drawing it alone with
/// the same painter calls, and are then set directly within the few rectangles that need them.
class FigureStamps {
public:
    struct Key {
        int kind = 0;   ///< which drawing call
        QPoint a, b;    ///< its points or box corners
        int width = 1;
        bool operator==(const Key&) const = default;
    };

    /// The figure's pixels, sorted by row and column, or null the first time a figure is asked for: a figure
    /// that moves at every step (the line being turned) is never asked for twice and costs no stamp.
    /// `damage` holds every pixel the figure can touch; `draw` draws it.
    const std::vector<QPoint>* find(const Key& key, QSize surface, const std::vector<QRect>& damage,
                                    const std::function<void(QPainter&)>& draw);

private:
    struct Stamp {
        Key key;
        std::vector<QPoint> pixels;
        bool made = false;
    };
    std::vector<Stamp> stamps_;   // the most recently asked for last
    QImage scratch_;              // transparent between uses
};

/// Sets the stamp's pixels within the rectangle to the colour; true when any of them changed.
bool setStampPixels(QImage& image, const std::vector<QPoint>& pixels, const QRect& within, std::uint32_t colour);

} // namespace tsr
