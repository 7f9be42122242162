// The drawing layer of a window: above its pictures, below its other controls.
#pragma once

#include "platform/rgb.h"

#include <QFont>
#include <QImage>
#include <QString>
#include <QWidget>
#include <vector>

namespace tsr {

/// One kept drawing: the window repaints it until all kept drawings are erased at once.
struct KeptDrawing {
    enum class Kind { Line, Rect, Text } kind = Kind::Line;
    ScreenPoint a;        ///< line start, or the rectangle's/text's top-left corner
    ScreenPoint b;        ///< line end, or the rectangle's bottom-right corner
    Rgb colour;
    int width = 1;        ///< pen width
    QString text;         ///< for Text
    QFont font;           ///< for Text
};

class DrawSurface : public QWidget {
public:
    explicit DrawSurface(QWidget* window);

    // Direct drawing: stays until drawn over (the radar erases by drawing again in the scope colour).
    void directLine(ScreenPoint a, ScreenPoint b, Rgb colour, int width = 1);
    void directEllipse(int left, int top, int right, int bottom, Rgb colour, int width = 1);
    void directText(int row, int col, const QString& text, const QFont& font, Rgb colour, Rgb box);
    void clearDirect();

    // Kept drawings.
    void keptLine(ScreenPoint a, ScreenPoint b, Rgb colour, int width = 1);
    /// A rectangle outline whose corner pixels are topLeft and bottomRight, both included.
    void keptRect(ScreenPoint topLeft, ScreenPoint bottomRight, Rgb colour, int width = 1);
    void keptText(ScreenPoint topLeft, const QString& text, const QFont& font, Rgb colour);
    void eraseKept();
    const std::vector<KeptDrawing>& kept() const { return kept_; }

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;

private:
    QImage direct_;
    std::vector<KeptDrawing> kept_;
};

} // namespace tsr
