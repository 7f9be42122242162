// A picture control paints exactly what a plain label with the same picture paints, whatever part of it is exposed.
#include "platform/ui/controls.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QRegion>
#include <memory>

#include <gtest/gtest.h>

namespace tsr {
namespace {

// A picture with soft edges and a transparent ground, as the scope and the knobs are.
QPixmap testPicture()
{
    QImage img(120, 90, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(10, 36, 106));
    p.setPen(QPen(QColor(0, 255, 0), 1.5));
    p.drawEllipse(QRectF(3.5, 2.5, 110, 84));
    p.fillRect(40, 30, 7, 9, QColor(255, 255, 0, 128));
    return QPixmap::fromImage(img);
}

// What the window shows through the region: its ground, then the control.
QImage shown(QLabel& control, const QRegion& region)
{
    QWidget* window = control.parentWidget();
    QImage out(window->size(), QImage::Format_RGB32);
    out.fill(Qt::black);
    window->render(&out, QPoint(), region);
    return out;
}

// Spots along a line and across the picture's edge, as a moving line and moving marks expose them.
QRegion scatteredSpots()
{
    QRegion r;
    for (int i = 0; i < 24; ++i) r += QRect(5 + i * 7, 4 + i * 6, 9, 9);
    r += QRect(0, 60, 200, 3);
    r += QRect(150, 0, 2, 2);
    return r;
}

struct Case {
    const char* what;
    QSize size;
    bool stretched;
    Qt::Alignment alignment;
};

class PictureControl : public testing::TestWithParam<Case> {};

TEST_P(PictureControl, PaintsWhatALabelPaintsThroughAnyExposedPart)
{
    const Case c = GetParam();
    QWidget window;
    window.resize(220, 170);
    window.setAutoFillBackground(true);
    window.setPalette(QPalette(QColor(90, 90, 90)));
    auto* picture = new Picture(&window);
    auto* label = new QLabel(&window);
    label->setAttribute(Qt::WA_TranslucentBackground);
    for (QLabel* l : {static_cast<QLabel*>(picture), label}) {
        l->setGeometry(10, 8, c.size.width(), c.size.height());
        l->setScaledContents(c.stretched);
        if (c.alignment) l->setAlignment(c.alignment);
        l->setPixmap(testPicture());
    }
    for (const QRegion& region : {scatteredSpots(), QRegion(window.rect())}) {
        label->hide();
        picture->show();
        const QImage fromPicture = shown(*picture, region);
        picture->hide();
        label->show();
        const QImage fromLabel = shown(*label, region);
        EXPECT_EQ(fromPicture, fromLabel) << c.what << " through " << region.rectCount() << " rectangles";
    }
}

INSTANTIATE_TEST_SUITE_P(Pictures, PictureControl,
                         testing::Values(Case{"at its own size", {120, 90}, false, {}},
                                         Case{"in a larger control, default place", {170, 140}, false, {}},
                                         Case{"in a larger control, centred", {170, 140}, false, Qt::AlignCenter},
                                         Case{"in a smaller control, right and bottom", {80, 50}, false,
                                              Qt::AlignRight | Qt::AlignBottom},
                                         Case{"stretched larger", {190, 150}, true, {}},
                                         Case{"stretched smaller", {60, 40}, true, {}}));

} // namespace
} // namespace tsr
