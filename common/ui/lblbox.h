// The window frame of four coloured labels, and the two no-op erase companions of the kept-drawing windows.
#pragma once

#include "platform/rgb.h"

#include <QString>
#include <optional>

namespace tsr {

class Form;

/// Four edge labels P1..P4 (top, left, bottom, right); with a caption, also CapBox, Line1 and optionally lblCls.
void LBLBOX(Form& window, const QString& prefix, int top, int left, int bottom, int right, int thickness, Rgb c1,
            Rgb c2, const std::optional<QString>& caption = std::nullopt, bool withClose = false, bool noMove = false);

/// Lets the system move a window as if its caption bar had been grabbed.
void MOVEACTIVEWINDOW(Form* window = nullptr);

/// Part of the erase sequence of the kept-drawing windows; there is nothing of their own to erase.
void ERASEBARGRAPH(const QString& window);
void ERASEPIEGRAPH(const QString& window);

} // namespace tsr
