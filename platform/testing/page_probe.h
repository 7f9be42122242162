// Looking at a page the browser shows, for the tests of what a page may reach: a hostile script, a script's
// answer, the pixels of a colour in a grab, one-colour pictures to put beside and inside a page's folder.
#pragma once

#include "platform/testing/wait_until.h"
#include "platform/ui/browser.h"

#include <QColor>
#include <QElapsedTimer>
#include <QImage>
#include <QString>
#include <QTest>
#include <QVariant>
#include <QWidget>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace tsr::testing_page {

/// What a hostile page's script tries first: a request and a WebSocket to the listener at `at`
/// ("127.0.0.1:port"), and reading "secret.txt" beside the page's folder into the page's text.
inline std::string reachingScript(const std::string& at)
{
    return "fetch('http://" + at + "/fetch'); new WebSocket('ws://" + at + "/ws');"
           "fetch('../secret.txt').then(r => r.text()).then(t => document.body.append(t));";
}

/// The answer of a script run in the shown page, serving window events until it arrives or the time is up
/// (then an empty value). The answer is kept apart from the caller, so a late one lands nowhere harmful.
inline QVariant ask(const Browser& b, const QString& script, int ms = 10000)
{
    auto answer = std::make_shared<std::optional<QVariant>>();
    b.runJavaScript(script, [answer](const QVariant& v) { *answer = v; });
    testing_wait::waitUntil([answer] { return answer->has_value(); }, ms);
    return answer->value_or(QVariant());
}

/// How many pixels of the picture lie within a small distance of the colour.
inline int pixelsNear(const QImage& img, QColor colour)
{
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QColor c = img.pixelColor(x, y);
            n += std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green()) + std::abs(c.blue() - colour.blue()) < 30;
        }
    return n;
}

/// A 60x60 picture of one colour, as PNG.
inline void writePicture(const std::filesystem::path& path, QColor colour)
{
    QImage img(60, 60, QImage::Format_RGB32);
    img.fill(colour);
    img.save(QString::fromStdString(path.string()), "PNG");
}

/// Whether every picture of the shown page has finished loading or failed to.
inline bool picturesSettled(const Browser& b)
{
    return ask(b, "Array.from(document.images).every(i => i.complete)").toBool();
}

/// What the widget shows, grabbed again while events are served until `shown` holds of the grab or the
/// time is up: the web engine paints a loaded picture a while after the page has it.
inline QImage grabWhen(QWidget& w, const std::function<bool(const QImage&)>& shown, int ms = 10000)
{
    QElapsedTimer t;
    t.start();
    QImage img = w.grab().toImage();
    while (!shown(img) && t.elapsed() < ms) {
        QTest::qWait(50);
        img = w.grab().toImage();
    }
    return img;
}

} // namespace tsr::testing_page
