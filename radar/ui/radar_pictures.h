// The radar's own pictures: the scope face, the three knob positions and the cross-hair cursor.
#pragma once

#include <QCursor>

namespace tsr {

/// Registers "KRUG", "RU_C", "RU_L" and "RU_R" under their names (once per program run).
void registerRadarPictures();

/// The "CROSS" cursor: a thin 17 x 17 cross with its hot spot at the centre.
QCursor crossCursor();

} // namespace tsr
