// The painter of every owner-drawn button.
#pragma once

#include "platform/ui/owner_button.h"

namespace tsr {

/// Paints one owner-drawn button from its style (its Cargo) and option bits; returns 1.
int OWNBUTTONPAINT(DrawItem& item);

/// Makes OWNBUTTONPAINT the toolkit's owner-draw hook.
void installButtonPainter();

} // namespace tsr
