// Waiting in window tests for what the event loop brings about, instead of sleeping a fixed time.
#pragma once

#include <QElapsedTimer>
#include <QTest>
#include <functional>

namespace tsr::testing_wait {

/// Serves window events until the condition holds or the time is up; whether it holds.
inline bool waitUntil(const std::function<bool()>& done, int ms = 10000)
{
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < ms) QTest::qWait(10);
    return done();
}

} // namespace tsr::testing_wait
