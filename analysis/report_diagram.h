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

/// Everything the diagram draws, each list in drawing order: lines (grid, panel line, initial course
/// line, legs), then the symbols and time marks on top.
struct ReportDiagram {
    std::vector<KeptLine> lines;
    std::vector<DiagramRect> rects;
    std::vector<DiagramText> texts;
};

/// The origin for record 1's own course c: row 250 when 90 < c < 270 else 350; column 350 when c > 180
/// else 250.
ScreenPoint diagramOrigin(double course);

/// `PAINTREP`'s drawing for a log's records (a copy: the plot's positions stay) and its targets;
/// nothing for a log without records.
ReportDiagram PAINTREP(std::vector<ManoeuvreSample> records, const std::array<bool, kLogTargets>& present);

} // namespace tsr
