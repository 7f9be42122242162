// The polar-vector step of every plot, the kept lines it draws and the course of a screen vector.
#pragma once

#include "platform/rgb.h"

#include <vector>

namespace tsr {

/// Receives the kept lines a computation draws (a window draws them, a test collects them).
struct LineSink {
    virtual ~LineSink();
    virtual void line(ScreenPoint from, ScreenPoint to, Rgb colour, int width) = 0;
};

/// One kept line, as a window replays it.
struct KeptLine {
    ScreenPoint from;  ///< start, unrounded px
    ScreenPoint to;    ///< end, unrounded px
    Rgb colour;        ///< pen colour
    int width = 1;     ///< pen width, px
};

/// A sink that keeps the lines in the order they were drawn.
struct KeptLineList final : LineSink {
    std::vector<KeptLine> lines;
    void line(ScreenPoint from, ScreenPoint to, Rgb colour, int width) override;
};

/// End point of the vector of `bearing` degrees and length × scale px from (row, col); not rounded.
/// mode <= 0 only computes; mode 2 draws the line and its thickened tip; any other positive mode draws
/// the line. A null sink only computes, as a window name that names no window does.
ScreenPoint VEKTOR(double row, double col, double bearing, double length, double scale, Rgb colour, int width,
                   int mode, LineSink* sink);

/// Course in degrees [0, 360) of the screen vector from a to b; straight up or down (or no vector)
/// gives 0 or 180 without dividing.
double vectorCourse(ScreenPoint a, ScreenPoint b);

} // namespace tsr
