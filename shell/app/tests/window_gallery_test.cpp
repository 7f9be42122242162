// Every window of the program as a trainee meets it, on a real X server: the start window, the exercise dialog
// and the package installer, the radar during a run with its own-ship panel, the analysis with its plot, report
// diagram and viewer, the board after its worked example, the test and its result. At each window: no label
// cuts its text, also with the longest values it can show, no label leaves its window, every control's face has
// Cyrillic letters, and Alt+F4 pressed on the keyboard reaches the window. A picture of each window is written
// into the folder TSR_SHOT_DIR names, when it is set.
#include "shell/base/tests/exercise_test_script.h"

#include "analysis/log_reader.h"
#include "analysis/ui/analysis_windows.h"
#include "platform/testing/page_probe.h"
#include "platform/testing/wait_until.h"
#include "platform/ui/browser.h"
#include "platform/ui/qt_text.h"
#include "radar/ui/radar_window.h"
#include "shell/app/mode_registry.h"
#include "shell/base/settings.h"
#include "shell/app/startup.h"

#include <QDir>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLineEdit>
#include <QPainter>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

#include <gtest/gtest.h>

namespace tsr {
namespace {

using testing_wait::waitUntil;

namespace fs = std::filesystem;
using namespace testing_fixture;

/// The dark pixels of a label's text drawn in black on white at a size, as the label draws it.
int inkPixels(const Label& l, QSize size)
{
    QLabel copy;
    copy.setFont(l.font());
    copy.setAlignment(l.alignment());
    copy.setWordWrap(l.wordWrap());
    copy.setText(l.text());
    QPalette pal = copy.palette();
    pal.setColor(QPalette::WindowText, Qt::black);
    copy.setPalette(pal);
    copy.resize(size);
    QImage img(size, QImage::Format_RGB32);
    img.fill(Qt::white);
    copy.render(&img, QPoint(), QRegion(), QWidget::DrawChildren);
    int dark = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) dark += qGray(img.pixel(x, y)) < 160;
    return dark;
}

/// Nothing of the label's text is cut: drawn with room to spare (wrapped lines keep their width) it shows no
/// more ink than in the label's own text area.
void expectTextFits(const Form* w, const Label* l)
{
    const QSize area = l->contentsRect().size();
    const QSize roomy = l->wordWrap() ? area + QSize(0, 200) : area + QSize(400, 200);
    EXPECT_EQ(inkPixels(*l, area), inkPixels(*l, roomy))
        << w->objectName().toStdString() << "." << l->objectName().toStdString() << " cuts \"" << l->text().toStdString() << "\"";
    if (l->isVisible() && w->rect().contains(l->givenGeometry().topLeft())) {
        EXPECT_TRUE(w->rect().united(l->givenGeometry()).contains(l->geometry()))  // grown, it stays in the window
            << w->objectName().toStdString() << "." << l->objectName().toStdString() << " leaves its window";
    }
}

/// A text the window sets at run time, at its longest.
struct Longest {
    const char* window;
    const char* control;
    QString text;
};

std::vector<Longest> longestTexts()
{
    std::vector<Longest> rows = {
        {"WinRadar", "lblOwnCurs", QStringLiteral("Course:359.9°")},
        {"WinRadar", "lblOwnCurs", QStringLiteral("Course: -0.1°")},
        {"WinRadar", "lblOwnSp", QStringLiteral("Speed: 99.9")},
        {"WinRadar", "lblTime", QStringLiteral("88:88:88")},
        {"WinRadar", "imgAlarm", QStringLiteral("ALARM OFF")},
        {"WinRadar", "imgEcho", QStringLiteral("ECHO OFF")},
        {"WinRadar", "lblOrient", QStringLiteral("Course Up")},
        {"WinRadar", "lblPel", QStringLiteral("BRG: 359.9°")},
        {"WinRadar", "lblDist", QStringLiteral("DTG: 99.9")},
        {"WinRadar", "lblNom", QStringLiteral("№5")},
        {"WinRadar", "lblZoneA", QStringLiteral("12.0")},
        {"SplShip", "lblCurs", QStringLiteral("359.9")},
        {"SplShip", "lblSetC", QStringLiteral("359.9")},
        {"SplShip", "lblV", QStringLiteral("-99.9")},
        {"WinBoard", "lblDk", QStringLiteral("Dкр=99.9")},
        {"WinBoard", "lblTk", QStringLiteral("Tкр=88:88:88")},
        {"WinBoard", "lblKc", QStringLiteral("Кц=359.9°")},
        {"WinBoard", "lblVc", QStringLiteral("Vц=99.9")},
        {"WinBoard", "lblKo", QStringLiteral("Кo=359.9°")},
        {"WinBoard", "lblVo", QStringLiteral("Vo=-99.9")},
        {"WinBoard", "lblDk2", QStringLiteral("Dкр=99.9")},
        {"WinBoard", "lblTk2", QStringLiteral("Tкр=88:88:88")},
        {"WinBoard", "lblKo2", QStringLiteral("Кo=359.99°")},
        {"WinBoard", "lblVo2", QStringLiteral("Vo=99.99")},
        {"WinTest", "lblNQ", QStringLiteral("Ваш ответ на вопрос №20")},
        {"WinTest", "lblNQ", QStringLiteral("Это неправильный ответ!")},
    };
    ManoeuvreSample widest;
    widest.time = "88:88:88";
    widest.setValue(2, 359.9);  // own course
    widest.setValue(3, 99.9);   // own speed
    rows.push_back({"frmPlan", "lblOwn", qs(ownShipLineAtOpen(widest))});
    rows.push_back({"frmPlan", "lblOwn", qs(ownShipLine(widest))});
    return rows;
}

/// What the test looks at in one window: its labels, as they are and with their longest texts, the faces of
/// its controls, and its picture.
void lookAt(Form* w)
{
    ASSERT_NE(w, nullptr);
    QApplication::processEvents();
    const QImage shot = w->grab().toImage();
    if (const char* dir = std::getenv("TSR_SHOT_DIR")) shot.save(QString::fromLocal8Bit(dir) + "/" + w->objectName() + ".png");
    for (const Label* l : w->findChildren<Label*>())
        if (!l->text().trimmed().isEmpty()) expectTextFits(w, l);
    // Every control is in a font its window or its table names (never the toolkit's own), in a face with Cyrillic.
    const QStringList named = {"Liberation Sans", "Liberation Serif", "Liberation Mono", "DejaVu Sans", "DejaVu Sans Mono"};
    for (const QWidget* c : w->findChildren<QWidget*>()) {
        if (c->objectName().startsWith("qt_") || c->inherits("QWebEngineView") || c->isWindow()) continue;
        const QString face = QFontInfo(c->font()).family();
        EXPECT_TRUE(named.contains(c->font().family()) && QFontDatabase::writingSystems(face).contains(QFontDatabase::Cyrillic))
            << w->objectName().toStdString() << "." << c->objectName().toStdString() << " (" << c->metaObject()->className()
            << "): " << c->font().family().toStdString() << " as " << face.toStdString();
    }
    for (const Longest& row : longestTexts()) {
        if (w->objectName() != row.window) continue;
        auto* l = w->get<Label>(row.control);
        ASSERT_NE(l, nullptr) << row.control;
        const QString was = l->text();
        l->setText(row.text);
        expectTextFits(w, l);
        l->setText(was);
    }
}

/// Typed on the keyboard, Cyrillic letters too.
void typeText(QWidget* box, const QString& text)
{
    for (QChar c : text) QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

/// Alt+F4 pressed on the keyboard while the window is in front.
void pressAltF4(Form* w)
{
    w->raise();
    w->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(w)) << w->objectName().toStdString();
    QTest::keyClick(w, Qt::Key_F4, Qt::AltModifier);
    QApplication::processEvents();
}

/// Runs the script's steps from a click on a start-window button, which returns when the mode has closed.
void runFromStartWindow(Script& script, const char* button)
{
    script.start(30000);
    QTest::mouseClick(Form::find("WinSpl")->control(button), Qt::LeftButton);
    EXPECT_EQ(script.done(), script.size()) << button;
}

class WindowGallery : public ::testing::Test {
protected:
    void SetUp() override
    {
        root_ = fs::temp_directory_path() / ("tsr-gallery-" + std::to_string(getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_ / "start");
        fs::create_directories(root_ / "temp");
        fs::copy(TSR_DEMO_EXERCISE, root_ / "start" / "EXERCISE", fs::copy_options::recursive);
        fs::copy_file(TSR_DEMO_TEST_BANK, root_ / "start" / "Korvane.mtd");
        setenv("TMPDIR", (root_ / "temp").c_str(), 1);
        unsetenv("TESSARON_PACKAGE_KEY");
        QDir::setCurrent(QString::fromStdString((root_ / "start").string()));
        ASSERT_TRUE(startUp(std::nullopt, true));
        registerModes();
        setEndOfExercisePause(0);
    }
    void TearDown() override
    {
        for (Form* f : Form::liveWindows()) f->release();
        QApplication::processEvents();
        fs::remove_all(root_);
    }
    fs::path root_;
    MessageRobot robot;
};

TEST_F(WindowGallery, EveryWindowShowsItsWholeTextInFacesWithCyrillicAndClosesWithAltF4)
{
    Form* start = Form::find("WinSpl");
    ASSERT_NE(start, nullptr);
    start->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(start));
    lookAt(start);

    // The exercise dialog, its package installer, a radar run long enough to keep its log.
    {
        Script script;
        script.then("frmExerc", [](Form* d) {
            lookAt(d);
            pressAltF4(d);  // the dialog has no close request of its own: it stays
            EXPECT_EQ(Form::find("frmExerc"), d);
            click(d, "ButPkg");  // returns when the installer has closed
            d->get<ListBox>("ListExerc")->setValue(1);
            typeText(d->control("txtFIO"), QStringLiteral("Петров П.П."));
            click(d, "ButGo");
        });
        script.then("Winpcg", [](Form* p) {
            lookAt(p);
            click(p, "ButCanc");
        });
        script.then("WinRadar", [](Form* r) {
            click(r, "cmdStOn");
            for (int s = 0; s < 130; ++s) TIMERRADAR();
            click(r, "cmdZoneOff");
            click(r, "cmdEcho1");
            pressAltF4(r);  // during a run the radar stays
            EXPECT_EQ(Form::find("WinRadar"), r);
            lookAt(r);
            Form* panel = Form::find("SplShip");
            ASSERT_NE(panel, nullptr);
            click(r, "cmdShip");
            lookAt(panel);
            click(r, "cmdStOff");
            pressAltF4(panel);  // in stand-by the panel's Alt+F4 closes the radar and the panel
            EXPECT_EQ(Form::find("WinRadar"), nullptr);
            EXPECT_EQ(Form::find("SplShip"), nullptr);
        });
        runFromStartWindow(script, "TitbtnR");
    }
    // The radar once more, closed from its own window in stand-by.
    {
        Script script;
        script.then("frmExerc", [](Form* d) {
            d->get<ListBox>("ListExerc")->setValue(1);
            typeText(d->control("txtFIO"), QStringLiteral("Петров П.П."));
            click(d, "ButGo");
        });
        script.then("WinRadar", [](Form* r) {
            pressAltF4(r);
            EXPECT_EQ(Form::find("WinRadar"), nullptr);
        });
        runFromStartWindow(script, "TitbtnR");
    }
    // The analysis of that log: toolbar and plot, report diagram, the report in the viewer.
    {
        Script script;
        script.then("WinAna", [](Form* bar) {
            auto* list = bar->get<ComboList>("cboMan");
            ASSERT_GE(list->count(), 1);
            EXPECT_TRUE(list->itemText(0).contains(QStringLiteral("ПЕТРОВ П П"))) << list->itemText(0).toStdString();
            list->setCurrentIndex(0);
            click(bar, "cmdStart");
            // The playback under way on the plot.
            EXPECT_TRUE(waitUntil([] { return analysisMode() && analysisMode()->s.IMANEVR >= 2; }));
            lookAt(bar);
            lookAt(Form::find("frmPlan"));
            // A step button is clearly brighter enabled than disabled: its arrow's inside, light against grey.
            for (const char* name : {"cmdHome", "cmdPrev", "cmdNext", "cmdEnd"}) {
                auto* step = bar->get<OwnerButton>(name);
                const bool was = step->isEnabled();
                step->setEnabled(true);
                const int on = step->grab().toImage().pixelColor(9, 10).lightness();
                step->setEnabled(false);
                const int off = step->grab().toImage().pixelColor(9, 10).lightness();
                step->setEnabled(was);
                EXPECT_GT(on, off + 50) << name;
            }
            click(bar, "cmdSave");  // returns when the report window has closed
            Form* plot = Form::find("frmPlan");
            pressAltF4(plot);  // the plot closes only with its toolbar
            EXPECT_EQ(Form::find("frmPlan"), plot);
            click(bar, "cmdClose");
            EXPECT_EQ(Form::find("frmPlan"), nullptr);
        });
        script.then("WinSave", [](Form* s) {
            lookAt(s);
            click(s, "ButSave");
        });
        script.then("WinBrw", [](Form* v) {
            auto* b = v->get<Browser>("Browser");
            EXPECT_TRUE(b == nullptr || b->waitFor(Browser::Complete, 8000));
            EXPECT_TRUE(b == nullptr || waitUntil([b] { return testing_page::picturesSettled(*b); }));
            lookAt(v);
            click(v, "ButCanc");
        });
        runFromStartWindow(script, "TitbtnA");
    }
    // The board after the worked example.
    {
        Script script;
        script.then("WinBoard", [](Form* b) {
            const auto type = [b](const char* box, const char* value) {
                auto* e = b->get<QLineEdit>(box);
                e->setFocus();
                e->selectAll();
                e->del();
                QTest::keyClicks(e, value);
            };
            type("txtCurs", "0");
            type("txtV", "12.0");
            b->get<QLineEdit>("txtT1")->setText("00:00");
            type("txtPel1", "45.0");
            type("txtDist1", "8.0");
            b->get<QLineEdit>("txtT2")->setText("00:06");
            type("txtPel2", "43.0");
            type("txtDist2", "7.0");
            click(b, "cmdRC");
            type("txtCurs2", "60.0");
            type("txtV2", "12.0");
            type("txtDM", "5.0");
            click(b, "cmdRM");
            lookAt(b);
            pressAltF4(b);
            EXPECT_EQ(Form::find("WinBoard"), nullptr);
        });
        runFromStartWindow(script, "TitbtnP");
    }
    // The test on the demo bank, one answer given, then its result.
    {
        Script script;
        script.then("WinTest", [](Form* t) {
            auto* b = t->get<Browser>("Browser");
            EXPECT_TRUE(b->waitFor(Browser::Complete, 8000));
            const QString description = testing_page::ask(*b, "document.body.innerText").toString();
            click(t, "BQ1");
            click(t, "LOt1");
            // The first question's page in place of the description.
            EXPECT_TRUE(waitUntil([&] {
                const QString shown = testing_page::ask(*b, "document.body.innerText").toString();
                return !shown.isEmpty() && shown != description;
            }));
            EXPECT_TRUE(waitUntil([b] { return testing_page::picturesSettled(*b); }));
            lookAt(t);
            click(t, "Cans");
        });
        script.then("WinRez", [](Form* r) {
            lookAt(r);
            click(r, "ButOk");
        });
        runFromStartWindow(script, "TitbtnT");
    }
}

} // namespace
} // namespace tsr
