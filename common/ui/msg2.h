// The program's modal, captionless message box.
#pragma once

#include <QSize>
#include <QString>
#include <QStringList>
#include <optional>
#include <string>
#include <vector>

class QAbstractButton;

namespace tsr {

class Form;

/// Geometry of the box for a text and a button count (the numbers the box is built from).
struct Msg2Layout {
    int lines = 0;    ///< text lines counted (empty lines do not count)
    int width = 320;  ///< W
    int height = 70;  ///< H
};
Msg2Layout msg2Layout(const QString& text);
/// The text's lines as the box counts them: split at CR and LF, a run of them one break, empty lines dropped.
QStringList msg2Lines(const QString& text);

/// The keys of the program's message boxes: Enter or Space presses the focused button, and Enter the first button
/// while the focus is on the text (where it starts); Escape presses the last button ("Отмена"), or the only one.
void setMessageBoxKeys(Form& box, QAbstractButton* first, QAbstractButton* last);

/// Shows the box; lines separated by CR LF. No buttons given: one "Ok". Exactly two: two buttons.
/// Any other number: no button. Returns 1 when the first of two buttons closed it, otherwise 2.
int MSG2(const QString& title, const QString& text, const std::optional<QStringList>& buttons = std::nullopt);
/// The same for Windows-1251 texts.
int MSG2(const std::string& title, const std::string& text);

} // namespace tsr
