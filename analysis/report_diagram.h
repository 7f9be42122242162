// The report diagram's geometry: grid, tracks, ship symbols and six-minute time marks at 30 px per mile.
#pragma once

#include "analysis/log_reader.h"
#include "common/vektor.h"
#include "platform/rgb.h"

#include <array>
#include <string>
#include <vector>

namespace tsr {

constexpr int kDiagramWidth = 600;
constexpr int kDiagramHeight = 640;
constexpr double kDiagramPixelsPerMile = 30;

/// A text drawn with its top-left at a point (ship symbols are one Wingdings character).
struct DiagramText {
    ScreenPoint topLeft;
    std::string text;   ///< Windows-1251 bytes, or the symbol's character code
    std::string font;   ///< "Wingdings" or "Arial"
    int pointSize = 0;
    bool bold = false;
    Rgb colour;
};

/// A rectangle outline, pen 1, by two opposite corners.
struct DiagramRect {
    ScreenPoint from;
    ScreenPoint to;
    Rgb colour;
};

/// Everything the diagram draws: the lines (grid, panel line, initial course line, legs), rectangles
/// (time-mark boxes) and texts (ship symbols, time-mark times), each list in its own order, and the
/// order of drawing over all of them: grid, course line, symbols, then record by record each ship's leg
/// followed by its time mark, so that later legs cross earlier marks.
struct ReportDiagram {
    enum class Kind { Line, Rect, Text };
    struct Step {
        Kind kind;
        std::size_t index;  ///< into the list of that kind
    };
    std::vector<KeptLine> lines;
    std::vector<DiagramRect> rects;
    std::vector<DiagramText> texts;
    std::vector<Step> order;

    void add(const KeptLine& l) { order.push_back({Kind::Line, lines.size()}), lines.push_back(l); }
    void add(const DiagramRect& r) { order.push_back({Kind::Rect, rects.size()}), rects.push_back(r); }
    void add(const DiagramText& t) { order.push_back({Kind::Text, texts.size()}), texts.push_back(t); }
};

/// The origin for record 1's own course c: row 250 when 90 < c < 270 else 350; column 350 when c > 180
/// else 250.
ScreenPoint diagramOrigin(double course);

/// `PAINTREP`'s drawing for a log's records (a copy: the plot's positions stay) and its targets;
/// nothing for a log without records.
ReportDiagram PAINTREP(std::vector<ManoeuvreSample> records, const std::array<bool, kLogTargets>& present);

} // namespace tsr
