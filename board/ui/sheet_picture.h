// The plotting sheet picture "PL" of the manoeuvring board.
#pragma once

#include <QImage>

namespace tsr {

/// The 600 x 600 sheet, dark green on white: ten range rings one mile (30 px) apart around the centre,
/// bearing lines every 10 degrees, the degree scale on the 10-mile ring and the ring numbers.
QImage drawSheetPicture();

} // namespace tsr
