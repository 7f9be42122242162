// VEKTOR on a window: the vector's lines become kept drawings of the named window.
#pragma once

#include "common/vektor.h"

#include <QString>

namespace tsr {

/// Kept lines drawn on a window's drawing layer.
class WindowLineSink final : public LineSink {
public:
    explicit WindowLineSink(const QString& window) : window_(window) {}
    void line(ScreenPoint from, ScreenPoint to, Rgb colour, int width) override;

private:
    QString window_;
};

/// VEKTOR drawing into the named window; a name that names no window draws nothing.
ScreenPoint VEKTOR(double row, double col, double bearing, double length, double scale, Rgb colour, int width,
                   int mode, const QString& window);

} // namespace tsr
