// The plotting sheet picture "PL" of the manoeuvring board.
#pragma once

#include <QImage>
#include <QRectF>

class QPainter;

namespace tsr {

/// The 600 x 600 sheet in two colours, dark green on white: ten range rings one mile (30 px) apart around the
/// centre, bearing lines every 10 degrees stopping short of their numbers, the degree scale on the 10-mile ring
/// and the ring numbers.
QImage drawSheetPicture();
/// Where the number of a bearing (0, 10, ... 350) stands on the sheet picture.
QRectF degreeLabelBox(int bearing);
/// The number of a bearing in its box, as the sheet draws it.
void drawDegreeNumber(QPainter& p, int bearing);

} // namespace tsr
