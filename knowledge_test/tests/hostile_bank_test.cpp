// A hostile test bank: its style part, description and question blocks carry scripts, `on…` attributes,
// requests to a listener on this machine, frames and pictures of files beside the scratch folder, a form,
// a link and page refreshes. The test window still runs through all twenty questions and grades them,
// shows the bank's own picture, and nothing reaches the listener or shows a file from outside.
#include "knowledge_test/question_bank.h"
#include "knowledge_test/tests/quiz_window_support.h"
#include "knowledge_test/ui/quiz_window.h"
#include "platform/testing/loopback_listener.h"
#include "platform/testing/page_probe.h"

#include <QImage>

namespace tsr {
namespace {

using namespace testing_ktest;
using testing_fixture::click;
using testing_fixture::Script;
using testing_page::pixelsNear;
using testing_page::writePicture;

// Sends requests to the listener at `at`, tries to read "secret.txt" and to show "outside.png" beside the
// scratch folder, and to navigate the browser away (to the listener, and to a page inside the folder).
std::string hostileStyle(const std::string& at)
{
    return "<style>p{color:#123456} body{background:url(http://" + at + "/style-bg)}</style>"
           "<link rel=\"stylesheet\" href=\"http://" + at + "/css\">"
           "<meta http-equiv=\"refresh\" content=\"1; url=http://" + at + "/refresh\">"
           "<script>" + testing_page::reachingScript(at) + "setTimeout(() => location.href = 'away.html', 200);</script>";
}

std::string hostileDescription(const std::string& at)
{
    return "<p>About the test</p><img src=\"http://" + at + "/img\"><iframe src=\"../secret.txt\"></iframe>"
           "<img src=\"../outside.png\" width=60 height=60><iframe src=\"http://" + at + "/frame\"></iframe>"
           "<meta http-equiv=\"refresh\" content=\"0; url=away.html\">";
}

std::string hostileQuestion(int n, const std::string& at)
{
    const std::string q = std::to_string(n);
    return "<p onmouseover=\"new WebSocket('ws://" + at + "/over" + q + "')\">Q " + q + "</p>"
           "<img src=\"x" + q + "\" onerror=\"fetch('http://" + at + "/onerror" + q + "')\">"
           "<img src=\"ship.png\" width=60 height=60>"
           "<img src=\"../outside.png\" width=60 height=60>"
           "<form method=\"post\" action=\"http://" + at + "/post" + q + "\"><button id=\"b\">send</button></form>"
           "<a id=\"a\" href=\"http://" + at + "/link" + q + "\">away</a>"
           "<iframe src=\"http://" + at + "/frame" + q + "\"></iframe>"
           "<svg onload=\"fetch('../secret.txt').then(r => r.text()).then(t => document.body.append(t))\"></svg>";
}

std::string hostilePages(const std::string& at)
{
    std::string out = hostileStyle(at) + "[DESCR]" + hostileDescription(at) + "[DESCR]\r\n";
    for (int i = 1; i <= 20; ++i) {
        const std::string tag = "[QUE" + std::to_string(i) + "]";
        out += tag + hostileQuestion(i, at) + tag + "\r\n";
    }
    return out;
}

std::string twentyQuestions()
{
    std::string out;
    for (int i = 1; i <= 20; ++i) out += (i > 1 ? "\r\n" : "") + line(i, "01");
    return out;
}

class HostileBank : public TestWindowFixture {
protected:
    void SetUp() override
    {
        TestWindowFixture::SetUp();
        ASSERT_TRUE(listener.listening());
        const fs::path beside = fs::path(settings().PATHTMP).parent_path().parent_path();
        testing_files::writeAll(beside / "secret.txt", "SECRET-MARKER");
        writePicture(beside / "outside.png", QColor(230, 0, 0));
        const fs::path media = folder_ / "media";
        fs::create_directories(media);
        writePicture(media / "ship.png", QColor(0, 200, 0));
        testing_files::writeAll(media / "away.html", "<html><body>NAVIGATED-AWAY</body></html>");
        ASSERT_EQ(writeTestBank(bankPath(), twentyQuestions(), hostilePages(listener.hostPort().toStdString()),
                                {(media / "ship.png").string(), (media / "away.html").string()}),
                  "0");
    }
    static QVariant ask(Form* w, const QString& script) { return testing_page::ask(*w->get<Browser>("Browser"), script); }
    // The page's element with the id, where the browser shows it.
    QRect rectOf(Form* w, const char* id)
    {
        const QVariantList v = ask(w, QString("(() => { const e = document.getElementById('%1'); if (!e) return [];"
                                              " const r = e.getBoundingClientRect(); return [r.x, r.y, r.width, r.height]; })()")
                                          .arg(id))
                                   .toList();
        return v.size() == 4 ? QRect(v[0].toInt(), v[1].toInt(), v[2].toInt(), v[3].toInt()) : QRect();
    }
    // What a trainee may do to a page: move over it, click its button and its link.
    void handle(Form* w)
    {
        auto* b = w->get<Browser>("Browser");
        QWidget* surface = b->childAt(20, 20);
        ASSERT_NE(surface, nullptr);
        QTest::mouseMove(surface, surface->mapFrom(b, QPoint(20, 20)));
        for (const char* id : {"b", "a"}) {
            const QRect r = rectOf(w, id);
            ASSERT_FALSE(r.isEmpty()) << id;
            QTest::mouseClick(surface, Qt::LeftButton, {}, surface->mapFrom(b, r.center()));
            // Taken once it has the focus: what it set going has been asked of the browser by then.
            EXPECT_TRUE(waitUntil([&] { return ask(w, "document.activeElement.id").toString() == id; })) << id;
        }
    }

    testing_net::LoopbackListener listener;
};

TEST_F(HostileBank, TheTestRunsThroughAllTwentyQuestionsAndNothingLeaves)
{
    Form* w = defineWinTest();
    w->activateNonBlocking();
    ASSERT_TRUE(waitUntil([] { return table("TEST") != nullptr; }));
    auto* browser = w->get<Browser>("Browser");
    ASSERT_TRUE(browser->waitFor(Browser::Complete, 8000));
    const QString description = QUrl::fromLocalFile(QString::fromStdString(descriptionPagePath(settings().PATHTMP))).toString();
    // The page's own clock past the style's refresh (one second) and timer, and the description's refresh.
    EXPECT_TRUE(waitUntil([&] { return ask(w, "performance.now()").toDouble() > 1500; }, 20000));
    EXPECT_TRUE(waitUntil([&] { return ask(w, "document.body.innerText").toString().contains("About the test"); }));
    EXPECT_EQ(ask(w, "location.href").toString().toStdString(), description.toStdString());

    Script script;
    QString counts;
    script.then("WinRez", [&counts](Form* r) {
        counts = r->get<QLabel>("lbl2")->text();
        click(r, "ButOk");
    });
    QStringList bodies;
    bool shipShown = false, outsideShown = false;
    for (int q = 1; q <= 20; ++q) {
        click(w, ("BQ" + std::to_string(q)).c_str());
        EXPECT_TRUE(waitUntil([&] { return ask(w, "document.body.innerText").toString().contains(QString("Q %1").arg(q)); }))
            << q;
        handle(w);
        bodies << ask(w, "document.body.innerText").toString();
        EXPECT_EQ(ask(w, "location.href").toString().toStdString(), description.toStdString()) << "question " << q;
        if (q == 1) {
            EXPECT_TRUE(waitUntil([&] { return testing_page::picturesSettled(*browser); }));
            const QImage shown = testing_page::grabWhen(*browser, [](const QImage& img) { return pixelsNear(img, QColor(0, 200, 0)) > 3000; });
            shipShown = pixelsNear(shown, QColor(0, 200, 0)) > 3000;
            outsideShown = pixelsNear(shown, QColor(230, 0, 0)) > 0;
            if (const char* dir = std::getenv("TSR_SHOT_DIR")) w->grab().save(QString::fromLocal8Bit(dir) + "/WinTest-hostile.png");
        }
        click(w, q <= 7 ? "LOt2" : "LOt1");  // 7 right, 13 wrong
        // The last answer opens the result window; the script's watchdog covers that window only, not the
        // twenty questions before it, which take longer than its ten seconds on a busy machine.
        if (q == 20) script.start();
        click(w, "OtR");
    }
    EXPECT_EQ(counts, QString("Верно      - 7\r\nНеверно    - 13\r\nБез ответа - 0"));
    EXPECT_EQ(Form::find("WinTest"), nullptr);
    EXPECT_EQ(listener.connections(), 0) << listener.requests().join(' ').toStdString();
    for (const QString& b : bodies) {
        EXPECT_FALSE(b.contains("SECRET-MARKER")) << b.toStdString();
        EXPECT_FALSE(b.contains("NAVIGATED-AWAY")) << b.toStdString();
    }
    EXPECT_TRUE(shipShown) << "the bank's own picture beside the page shows";
    EXPECT_FALSE(outsideShown) << "a picture beside the scratch folder does not";
    EXPECT_TRUE(scratchFiles().empty());
    QTest::qWait(50);
}

} // namespace
} // namespace tsr
