// Kept lines on a window by name.
#include "common/ui/vektor_draw.h"

#include "platform/ui/form.h"

namespace tsr {

void WindowLineSink::line(ScreenPoint from, ScreenPoint to, Rgb colour, int width)
{
    if (Form* w = Form::find(window_))
        if (DrawSurface* d = w->surface()) d->keptLine(from, to, colour, width);
}

ScreenPoint VEKTOR(double row, double col, double bearing, double length, double scale, Rgb colour, int width,
                   int mode, const QString& window)
{
    WindowLineSink sink(window);
    return VEKTOR(row, col, bearing, length, scale, colour, width, mode, &sink);
}

} // namespace tsr
