// The control tables of the test window WinTest, in the order of creation.
#pragma once

#include <QString>

#include "platform/ui/control_table.h"

namespace tsr {

inline constexpr int kQuestionButtons = 20;

inline constexpr Rgb kToggleOff{48, 48, 48};
inline constexpr Rgb kToggleOn{0, 128, 0};
inline constexpr Rgb kToggleHover{96, 112, 96};
/// A disabled toggle is drawn in the grey of disabled text, so that a trainee sees how many options the
/// question shown has.
inline constexpr Rgb kToggleDisabled{128, 128, 128};
inline constexpr Rgb kFrameGrey{128, 128, 128};

/// Above the browser.
inline constexpr ControlSpec kWinTestTop[] = {
    {.name = "lblTitle", .kind = Kind::Label, .row = 10, .col = 0, .width = 815, .height = 20,
     .text = "Экспресс-тестирование", .font = {"Times", 16}, .fore = Rgb{64, 64, 64}, .align = Align::Center},
};

/// Below the browser, before its frame.
inline constexpr ControlSpec kWinTestUnderBrowser[] = {
    {.name = "lblF1", .kind = Kind::Label, .row = 450, .col = 15, .width = 785, .height = 15,
     .back = Rgb{255, 255, 255}},
};

/// After the question buttons, before the option toggles.
inline constexpr ControlSpec kWinTestPrompts[] = {
    {.name = "lblQT", .kind = Kind::Label, .row = 490, .col = 20, .width = 760, .height = 20,
     .text = "---- В ы б о р   в о п р о с а ---", .font = {"Times", 12, true}, .fore = Rgb{32, 32, 32},
     .align = Align::Center},
    {.name = "lblNQ", .kind = Kind::Label, .row = 520, .col = 150, .width = 500, .height = 20,
     .font = {"Times", 14}, .fore = Rgb{0, 0, 0}, .align = Align::Center},
    {.name = "lblF2", .kind = Kind::Label, .row = 540, .col = 20, .width = 775, .height = 42,
     .back = Rgb{220, 220, 220}},
};

/// After the option toggles.
inline constexpr ControlSpec kWinTestButtons[] = {
    {.name = "OtR", .kind = Kind::OwnerButton, .row = 549, .col = 460, .width = 160, .height = 25,
     .text = " Принять ответ ", .font = {"Arial", 12}, .cargo = "1", .picture = "OK16"},
    {.name = "Cans", .kind = Kind::OwnerButton, .row = 549, .col = 625, .width = 160, .height = 25,
     .text = " Завершить тест", .font = {"Arial", 12}, .cargo = "1", .picture = "DEL"},
    {.name = "lblDescr", .kind = Kind::Label, .row = 600, .col = 10, .width = 780, .height = 20,
     .text = "Вопросы можно выбирать в произвольном порядке. После выбора варианта ответа нажать кнопку "
             "\"Принять ответ\"",
     .fore = Rgb{128, 0, 0}, .align = Align::Center},
};

/// Question button i (1..20): "BQ" + i at row 455, column 45 + 36 (i - 1), caption i.
ControlSpec questionButtonRow(int i);
/// Option toggle i (1..9): "LOt" + i at row 539, column 30 + 45 (i - 1); its glyph is set after creation.
ControlSpec optionToggleRow(int i);
/// The text of toggle i: the symbol font's character 139 + i, a filled circle with the digit i.
QString optionToggleGlyph(int i);

} // namespace tsr
