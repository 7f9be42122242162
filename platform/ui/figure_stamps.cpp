#include "platform/ui/figure_stamps.h"

#include <QPainter>
#include <algorithm>

namespace tsr {
namespace {

constexpr std::size_t kKept = 12;   // figures remembered: the radar redraws five

bool byRow(const QPoint& p, const QPoint& q) { return p.y() != q.y() ? p.y() < q.y() : p.x() < q.x(); }

} // namespace

const std::vector<QPoint>* FigureStamps::find(const Key& key, QSize surface, const std::vector<QRect>& damage,
                                              const std::function<void(QPainter&)>& draw)
{
    auto it = std::find_if(stamps_.begin(), stamps_.end(), [&](const Stamp& s) { return s.key == key; });
    if (it == stamps_.end()) {
        if (stamps_.size() == kKept) stamps_.erase(stamps_.begin());
        stamps_.push_back({key, {}, false});
        return nullptr;
    }
    std::rotate(it, it + 1, stamps_.end());
    Stamp& s = stamps_.back();
    if (s.made) return &s.pixels;
    // Drawn alone at the same place on an image of the same size and kind, the figure takes the same pixels.
    if (scratch_.size() != surface) {
        scratch_ = QImage(surface, QImage::Format_ARGB32_Premultiplied);
        scratch_.fill(Qt::transparent);
    }
    {
        QPainter p(&scratch_);
        draw(p);
    }
    const QRect all = scratch_.rect();
    for (const QRect& d : damage) {
        const QRect r = d.intersected(all);
        for (int y = r.top(); y <= r.bottom(); ++y) {
            auto* line = reinterpret_cast<std::uint32_t*>(scratch_.scanLine(y));
            for (int x = r.left(); x <= r.right(); ++x)
                if (line[x] != 0) {
                    s.pixels.emplace_back(x, y);
                    line[x] = 0;
                }
        }
    }
    std::sort(s.pixels.begin(), s.pixels.end(), byRow);
    s.made = true;
    return &s.pixels;
}

bool setStampPixels(QImage& image, const std::vector<QPoint>& pixels, const QRect& within, std::uint32_t colour)
{
    bool changed = false;
    auto it = std::lower_bound(pixels.begin(), pixels.end(), QPoint(within.left(), within.top()), byRow);
    for (; it != pixels.end() && it->y() <= within.bottom(); ++it) {
        if (it->x() < within.left() || it->x() > within.right()) continue;
        auto* px = reinterpret_cast<std::uint32_t*>(image.scanLine(it->y())) + it->x();
        if (*px != colour) {
            *px = colour;
            changed = true;
        }
    }
    return changed;
}

} // namespace tsr
