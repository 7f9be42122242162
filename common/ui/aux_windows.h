// Window utilities beside the ones the modes use: a second message box, a timed notice, a drop-down menu
// under a control, menu colours and background, the cross-hair cursor and the stop box for table locks.
#pragma once

#include "common/aux_menu.h"
#include "platform/rgb.h"

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

class QMenu;
class QWidget;

namespace tsr {

/// Geometry of the MSGMY box (client pixels).
struct MsgMyLayout {
    int style = 1;     ///< the style the box is drawn in (0 or 1)
    bool titled = false;
    int lines = 0;     ///< counted as MSG2 counts them
    int width = 300;   ///< the larger of 300 and the longest line's pixel width + 60
    int height = 80;   ///< 80 + 20·lines, 20 more with a title
    int labelRow = 20; ///< 15 in style 0; 20 in style 1, 40 with a title
};
/// Style 0 needs a title: without one, and for any style but 0 and 1, the box is drawn in style 1.
/// An empty title counts as none.
MsgMyLayout msgMyLayout(const std::optional<QString>& title, const QString& text, int style = 1);

/// The second message box `WinMsg`: style 0 with the system caption bar ("   " + title) on white, style 1
/// captionless on the palette's middle grey inside a dark frame that carries the title as a drawn caption
/// bar. Buttons as MSG2 (none given: "Ok"; exactly two: two; otherwise none), flat, lighter under the mouse.
/// Returns 1 when the first of two buttons closed it, otherwise 2.
int MSGMY(const std::optional<QString>& title, const QString& text,
          const std::optional<QStringList>& buttons = std::nullopt, int style = 1);

/// Shows the text in the control `ButMess` of the window, as wide as the text + 60 pixels; unless noWait,
/// waits up to `seconds` (ended early by a key or a left or right mouse button press, which still reaches
/// its window) and hides the control again. Nothing when the window or its `ButMess` is missing.
void MESSATIMETB(const QString& window, const QString& text, double seconds = 3, bool noWait = false);

/// Brings the window to the front and opens the menu with its top-left corner at the control's bottom-left.
void SHOWBTNDROPMENU(const QString& window, const QString& control, QMenu* menu);

/// The menu colour table as Qt's menu palettes hold it now. The entries Qt has a role for:
///   menu bars (class palette "QMenuBar"):  1 Window and Base, 2 Button, 3 WindowText, ButtonText and Text,
///                                          4 HighlightedText, 5 the same texts when disabled, 6 Highlight;
///   popup menus (class palette "QMenu"):   11 Window and Base, 12 Button, 8 WindowText, ButtonText and Text,
///                                          9 HighlightedText, 10 the same texts when disabled, 13 Highlight,
///                                          17 Mid (separators), 18 Dark (frame), 19 Shadow, 20 Light.
/// Entries 7, 14, 15, 16 and 21..28 have no Qt role; the table keeps what was last written to them.
MenuColourTable menuColours();
/// Writes the table: the entries with a role go into the palettes of every menu bar and popup menu.
void setMenuColours(const MenuColourTable& table);
/// Reads the table, sets entries 1..24 from the colour numbers c1, c2, c3 and writes it back.
void SETMENUTHEMES(const std::array<int, 3>& colours);

/// The cross-hair cursor over the window and every control of it that sets no cursor of its own.
/// (Qt has no window classes: other windows keep their cursor.)
void SETWNDCROSSCURSOR(QWidget* window);

/// A flat background colour for the window's menu bar (its first QMenuBar child), and with withSubmenus for
/// every menu under it as well; the bar is redrawn. Nothing when the window has no menu bar.
void SETMENUBACKBRUSH(QWidget* window, Rgb colour, bool withSubmenus);

/// Qt's stop message box: critical icon, the application's name as title, one Ok button.
void showStopBox(const QString& text);
/// Makes the stop box the notice of LOCKTABLE's refusal (once, at start-up, by a program that locks tables).
void installLockRefusalBox();

} // namespace tsr
