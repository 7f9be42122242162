// The plotting sheet picture "PL" of the manoeuvring board.
#pragma once

#include <QImage>
#include <QRectF>

namespace tsr {

/// The 600 x 600 sheet, dark green on white: ten range rings one mile (30 px) apart around the centre,
/// bearing lines every 10 degrees, the degree scale on the 10-mile ring and the ring numbers.
QImage drawSheetPicture();
/// Where the number of a bearing (0, 10, ... 350) stands on the sheet picture.
QRectF degreeLabelBox(int bearing);

} // namespace tsr
