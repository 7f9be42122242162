// A hostile report: the exercise title in the log's trailer carries scripts, requests to a listener on this
// machine, frames and pictures of files beside REP, and page refreshes; it reaches the report page as it
// stands. The viewer still shows the diagram and the tables, reaches nothing and stays on the report.
#include "analysis/tests/analysis_window_support.h"

#include "platform/testing/loopback_listener.h"
#include "platform/testing/page_probe.h"
#include "platform/ui/browser.h"

#include <QImage>

namespace tsr {
namespace {

using analysis_testing::AnalysisWindows;
using analysis_testing::waitUntil;
using testing_fixture::click;
using testing_fixture::Script;
using testing_page::ask;
using testing_page::pixelsNear;
using testing_page::writePicture;

std::string hostileTitle(const std::string& at)
{
    return "#Crossing<script>" + testing_page::reachingScript(at) + "setTimeout(() => location.href = 'http://" + at +
           "/away', 100);</script>"
           "<img src=\"http://" + at + "/img\"><img src=\"x\" onerror=\"fetch('http://" + at + "/onerror')\">"
           "<iframe src=\"../secret.txt\"></iframe><img src=\"../outside.png\" width=60 height=60>"
           "<iframe src=\"http://" + at + "/frame\"></iframe><link rel=\"stylesheet\" href=\"http://" + at + "/css\">"
           "<meta http-equiv=\"refresh\" content=\"0; url=http://" + at + "/refresh\">";
}

struct ViewerSeen {
    QString location, text;
    int tables = 0, diagramWidth = 0, red = 0;
};

TEST_F(AnalysisWindows, AHostileTitleInTheReportReachesNothingAndTheReportStillShows)
{
    testing_net::LoopbackListener listener;
    ASSERT_TRUE(listener.listening());
    testing_files::writeAll(rep().parent_path().parent_path() / "secret.txt", "SECRET-MARKER");
    writePicture(rep().parent_path().parent_path() / "outside.png", QColor(230, 0, 0));
    log("TRAINEE_A_01.mvr", analysis_testing::fiveRecords(), hostileTitle(listener.hostPort().toStdString()));
    open();
    choose(1);
    press("cmdStart");

    ViewerSeen seen;
    Script script;
    script.then("WinSave", [](Form* w) { click(w, "ButSave"); });
    script.then("WinBrw", [&](Form* w) {
        auto* b = w->get<Browser>("Browser");
        b->waitFor(Browser::Complete, 10000);
        // The page's own clock past the title's refresh (at once) and timer (100 ms), its pictures settled.
        EXPECT_TRUE(testing_wait::waitUntil([&] { return ask(*b, "performance.now()").toDouble() > 1000; }, 20000));
        EXPECT_TRUE(testing_wait::waitUntil([&] { return testing_page::picturesSettled(*b); }));
        seen.location = ask(*b, "location.href").toString();
        seen.text = ask(*b, "document.body.innerText").toString();
        seen.tables = ask(*b, "document.querySelectorAll('table').length").toInt();
        seen.diagramWidth = ask(*b, "document.querySelector('img[src^=\"data:image/png\"]').naturalWidth").toInt();
        const QImage shown = w->grab().toImage();
        seen.red = pixelsNear(shown, QColor(230, 0, 0));
        if (const char* dir = std::getenv("TSR_SHOT_DIR")) shown.save(QString::fromLocal8Bit(dir) + "/WinBrw-hostile.png");
        click(w, "ButCanc");
    });
    script.start();
    press("cmdSave");
    EXPECT_EQ(script.done(), script.size());

    const std::string page = testing_files::readAll(rep() / "TRAINEE A 01.html");
    EXPECT_NE(page.find("<script>fetch('http://" + listener.hostPort().toStdString()), std::string::npos)
        << "the title reaches the page as it stands";
    EXPECT_EQ(listener.connections(), 0) << listener.requests().join(' ').toStdString();
    EXPECT_EQ(QUrl(seen.location), QUrl::fromLocalFile(QString::fromStdString((rep() / "TRAINEE A 01.html").string())))
        << "still the report: " << seen.location.toStdString();
    EXPECT_FALSE(seen.text.contains("SECRET-MARKER"));
    EXPECT_TRUE(seen.text.contains(QStringLiteral("Исходные данные")));
    EXPECT_TRUE(seen.text.contains(QStringLiteral("Таблица расхождений")));
    EXPECT_TRUE(seen.text.contains(QStringLiteral("Цель № 1")));
    EXPECT_EQ(seen.tables, 4);
    EXPECT_GT(seen.diagramWidth, 100) << "the diagram shows";
    EXPECT_EQ(seen.red, 0) << "a picture beside REP does not";
}

} // namespace
} // namespace tsr
