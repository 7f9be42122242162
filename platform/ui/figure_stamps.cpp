#include "platform/ui/figure_stamps.h"

#include <QPainter>
#include <algorithm>
#include <cstring>

namespace tsr {
namespace {

constexpr std::size_t kKept = 12;   // figures remembered: the radar's scope shows five at most, and the old ones

// Appends the pixels of one rectangle of the scratch image that the figure drew, and makes them transparent again.
void takePixels(std::uint32_t* line, int y, int left, int right, std::vector<QPoint>& out)
{
    const auto take = [&](int x) {
        if (line[x] == 0) return;
        out.emplace_back(x, y);
        line[x] = 0;
    };
    // A thin figure leaves most of a rectangle empty: two pixels are passed over at a time.
    int x = left;
    for (; x < right; x += 2) {
        std::uint64_t two;
        std::memcpy(&two, line + x, sizeof two);
        if (two == 0) continue;
        take(x);
        take(x + 1);
    }
    if (x == right) take(x);
}

} // namespace

const FigurePixels& FigureStamps::find(const Key& key, QSize surface, const std::vector<QRect>& pieces,
                                       const std::function<void(QPainter&)>& draw)
{
    auto it = std::find_if(stamps_.begin(), stamps_.end(), [&](const Stamp& s) { return s.key == key; });
    if (it != stamps_.end()) {
        std::rotate(it, it + 1, stamps_.end());
        return stamps_.back().figure;
    }
    if (stamps_.size() == kKept) stamps_.erase(stamps_.begin());
    FigurePixels& f = stamps_.emplace_back(Stamp{key, {}}).figure;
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
    uchar* const bits = scratch_.bits();
    const qsizetype stride = scratch_.bytesPerLine();
    f.first.push_back(0);
    for (const QRect& piece : pieces) {
        const QRect r = piece.intersected(all);
        for (int y = r.top(); y <= r.bottom(); ++y)
            takePixels(reinterpret_cast<std::uint32_t*>(bits + y * stride), y, r.left(), r.right(), f.pixels);
        f.pieces.push_back(r);
        f.first.push_back(static_cast<std::uint32_t>(f.pixels.size()));
    }
    return f;
}

bool setFigurePixels(QImage& image, const FigurePixels& figure, std::size_t piece, std::uint32_t colour)
{
    bool changed = false;
    uchar* const bits = image.bits();   // once: each scanLine() call asks whether the image must be copied
    const qsizetype stride = image.bytesPerLine();
    for (std::uint32_t i = figure.first[piece]; i < figure.first[piece + 1]; ++i) {
        const QPoint at = figure.pixels[i];
        auto* px = reinterpret_cast<std::uint32_t*>(bits + at.y() * stride) + at.x();
        if (*px != colour) {
            *px = colour;
            changed = true;
        }
    }
    return changed;
}

} // namespace tsr
