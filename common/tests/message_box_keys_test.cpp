// The message boxes from the keyboard, on a real X server: keys go to the box's window as the X server's would.
#include "common/ui/aux_windows.h"
#include "common/ui/msg2.h"

#include "common/palette.h"
#include "common/ui/own_button_paint.h"
#include "platform/testing/wait_until.h"
#include "platform/ui/form.h"
#include "platform/ui/owner_button.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace tsr {
namespace {

using testing_wait::waitUntil;

void prepare()
{
    static const bool done = [] {
        createPalette();
        createButtonStyles();
        installButtonPainter();
        return true;
    }();
    (void)done;
}

struct KeyCase {
    const char* what;
    bool twoButtons;
    std::vector<Qt::Key> keys;  // pressed in turn once the box is up and in front
    int result;
    const char* focusedBefore;  // the control with the focus before the last key
};

const std::vector<KeyCase>& keyCases()
{
    static const std::vector<KeyCase> cases = {
        {"Ok: Enter on the text", false, {Qt::Key_Return}, 2, "lblMess"},
        {"Ok: Enter of the keypad", false, {Qt::Key_Enter}, 2, "lblMess"},
        {"Ok: Escape", false, {Qt::Key_Escape}, 2, "lblMess"},
        {"Ok: Tab to the button, Space", false, {Qt::Key_Tab, Qt::Key_Space}, 2, "But1"},
        {"two: Enter on the text is the first button", true, {Qt::Key_Return}, 1, "lblMess"},
        {"two: Escape is the last button", true, {Qt::Key_Escape}, 2, "lblMess"},
        {"two: Tab, Space on the first", true, {Qt::Key_Tab, Qt::Key_Space}, 1, "But1"},
        {"two: Tab, Enter on the first", true, {Qt::Key_Tab, Qt::Key_Return}, 1, "But1"},
        {"two: Tab, Tab, Enter on the second", true, {Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Return}, 2, "But2"},
        {"two: Tab, Tab, Space on the second", true, {Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Space}, 2, "But2"},
        {"two: Tab, Escape while the first has the focus", true, {Qt::Key_Tab, Qt::Key_Escape}, 2, "But1"},
    };
    return cases;
}

struct Pressed {
    QString firstFocus, focusBefore;
    bool shown = false, markShown = false;
};

// Once the box is up and in front, presses the keys one after the other on its window.
void pressWhenUp(const std::vector<Qt::Key>& keys, Pressed& seen)
{
    QTimer::singleShot(0, [&seen, keys] {
        ASSERT_TRUE(waitUntil([] { return Form::find("WinMsg") && Form::find("WinMsg")->isVisible(); }));
        Form* w = Form::find("WinMsg");
        w->raise();
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        seen.shown = true;
        seen.firstFocus = QApplication::focusWidget()->objectName();
        for (std::size_t i = 0; i < keys.size(); ++i) {
            if (i + 1 == keys.size()) {
                QWidget* f = QApplication::focusWidget();
                seen.focusBefore = f ? f->objectName() : QString();
                if (auto* b = dynamic_cast<OwnerButton*>(f)) seen.markShown = b->showsFocus();
                if (const char* dir = std::getenv("TSR_SHOT_DIR"))  // a picture of the box with its focus, to look at
                    w->grab().save(QString::fromLocal8Bit(dir) + "/WinMsg-" + seen.focusBefore + ".png");
            }
            QTest::keyClick(w->windowHandle(), keys[i]);
        }
    });
}

// The two message boxes, each shown with one button or with two.
struct Box {
    const char* name;
    std::function<int(bool twoButtons)> show;
};

TEST(MessageBoxKeys, EachBoxClosesWithEnterSpaceAndEscapeOnOneAndTwoButtons)
{
    prepare();
    const Box boxes[] = {
        {"MSG2", [](bool two) {
             return two ? MSG2(QStringLiteral("Tessaron"), QStringLiteral("Удалить комплект\r\nNAV1"),
                               QStringList{QStringLiteral("Удалить"), QStringLiteral("Отмена")})
                        : MSG2(QStringLiteral("Tessaron"), QStringLiteral("Комплект уже установлен"));
         }},
        {"MSGMY", [](bool two) {
             const auto buttons = two ? std::optional<QStringList>({QStringLiteral("Да"), QStringLiteral("Нет")}) : std::nullopt;
             return MSGMY(QStringLiteral("Tessaron"), QStringLiteral("Сохранить?"), buttons, 1);
         }},
    };
    for (const Box& box : boxes)
        for (const KeyCase& c : keyCases()) {
            SCOPED_TRACE(std::string(box.name) + ": " + c.what);
            Pressed seen;
            pressWhenUp(c.keys, seen);
            EXPECT_EQ(box.show(c.twoButtons), c.result);
            EXPECT_TRUE(seen.shown);
            EXPECT_EQ(seen.firstFocus, "lblMess");  // the focus starts on the text, as the box always had it
            EXPECT_EQ(seen.focusBefore, c.focusedBefore);
            if (seen.focusBefore != "lblMess") {
                EXPECT_TRUE(seen.markShown);  // a button the Tab key reached shows it
            }
            EXPECT_EQ(Form::find("WinMsg"), nullptr);
        }
}

} // namespace
} // namespace tsr
