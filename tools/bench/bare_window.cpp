// The yardstick of the start-up benchmark: a bare Qt program that shows one window of the start window's size and
// paints it. With TESSARON_QUIT_WHEN_SHOWN set it ends once that first picture has been drawn, as tessaron does.
#include "platform/ui/display_start.h"

#include <QApplication>
#include <QPainter>
#include <QTimer>
#include <QWidget>
#include <cstdlib>

namespace {

class BareWindow final : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), QColor(32, 32, 32));
        p.setPen(Qt::white);
        p.drawText(rect(), Qt::AlignCenter, QStringLiteral("Tessaron"));
        // Queued: the painted picture is handed to the window system before the program ends.
        if (!painted_ && std::getenv("TESSARON_QUIT_WHEN_SHOWN")) QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        painted_ = true;
    }

private:
    bool painted_ = false;
};

} // namespace

int main(int argc, char** argv)
{
    tsr::prepareDisplayConnection();
    QApplication app(argc, argv);
    BareWindow w;
    w.setFixedSize(560, 320);
    w.show();
    return QApplication::exec();
}
