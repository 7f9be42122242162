// The control table of WinBoard, row by row; positions (row, column) include the panels' offsets.
#pragma once

#include "platform/ui/control_table.h"

namespace tsr {

inline constexpr Rgb kLineColour{0, 70, 60};    // ACLRLINE: panel frames and titles
inline constexpr Rgb kResultColour{128, 0, 0};  // result labels and their frames
inline constexpr Rgb kBoxGround{220, 220, 220}; // ACLR[1]
inline constexpr Rgb kPanelGround{196, 196, 196}; // ACLR[2]

// Captions mix Latin and Cyrillic letters: V, T, D and o are Latin; К, н, ц, П, кр, нач are Cyrillic.
inline constexpr ControlSpec kWinBoardControls[] = {
    {.name = "img1", .kind = Kind::Picture, .row = 20, .col = 20, .width = 700, .height = 700, .picture = "PL", .smooth = false},
    {.name = "lblT1", .kind = Kind::Mark, .row = 0, .col = -10, .width = 4, .height = 4, .text = " ", .back = Rgb{255, 0, 0}},
    {.name = "lblT2", .kind = Kind::Mark, .row = 0, .col = -10, .width = 4, .height = 4, .text = " ", .back = Rgb{255, 0, 0}},
    {.name = "lblTM", .kind = Kind::Mark, .row = 30, .col = -10, .width = 4, .height = 4, .text = " ", .back = Rgb{0, 0, 0}},
    {.name = "labelP", .kind = Kind::Label, .row = 15, .col = 745, .text = " Расчет параметров цели ",
     .font = {"Arial", 10, true}, .fore = kLineColour, .back = kPanelGround},
    {.name = "label2", .kind = Kind::Label, .row = 55, .col = 755, .width = 25, .height = 24, .text = "Кн=", .back = kPanelGround},
    {.name = "txtCurs", .kind = Kind::NumberBox, .row = 50, .col = 780, .width = 50, .height = 24, .text = "0", .back = kBoxGround, .mask = "999.9"},
    {.name = "label3", .kind = Kind::Label, .row = 55, .col = 840, .width = 25, .height = 24, .text = "Vн=", .back = kPanelGround},
    {.name = "txtV", .kind = Kind::NumberBox, .row = 50, .col = 865, .width = 50, .height = 24, .text = "12", .back = kBoxGround, .mask = "99.9"},
    {.name = "shape1", .kind = Kind::GroupFrame, .row = 90, .col = 740, .width = 190, .height = 80},
    {.name = "label15", .kind = Kind::Label, .row = 100, .col = 755, .text = "Точка 1", .font = {"Arial", 10, true, true},
     .fore = kLineColour, .back = kPanelGround},
    {.name = "label10", .kind = Kind::Label, .row = 105, .col = 840, .width = 25, .height = 24, .text = "T1=", .back = kPanelGround},
    {.name = "txtT1", .kind = Kind::MaskBox, .row = 100, .col = 865, .width = 50, .height = 24, .text = "00:00", .back = kBoxGround, .mask = "99:99"},
    {.name = "label4", .kind = Kind::Label, .row = 135, .col = 755, .width = 25, .height = 24, .text = "П1=", .back = kPanelGround},
    {.name = "txtPel1", .kind = Kind::NumberBox, .row = 130, .col = 780, .width = 50, .height = 24, .text = "0", .back = kBoxGround, .mask = "999.9"},
    {.name = "label5", .kind = Kind::Label, .row = 135, .col = 840, .width = 25, .height = 24, .text = "D1=", .back = kPanelGround},
    {.name = "txtDist1", .kind = Kind::NumberBox, .row = 130, .col = 865, .width = 50, .height = 24, .text = "0", .back = kBoxGround, .mask = "99.9"},
    {.name = "shape2", .kind = Kind::GroupFrame, .row = 170, .col = 740, .width = 190, .height = 80},
    {.name = "label16", .kind = Kind::Label, .row = 180, .col = 755, .text = "Точка 2", .font = {"Arial", 10, true, true},
     .fore = kLineColour, .back = kPanelGround},
    {.name = "label11", .kind = Kind::Label, .row = 185, .col = 840, .width = 25, .height = 24, .text = "T2=", .back = kPanelGround},
    {.name = "txtT2", .kind = Kind::MaskBox, .row = 180, .col = 865, .width = 50, .height = 24, .text = "00:06", .back = kBoxGround, .mask = "99:99"},
    {.name = "label6", .kind = Kind::Label, .row = 215, .col = 755, .width = 25, .height = 24, .text = "П2=", .back = kPanelGround},
    {.name = "txtPel2", .kind = Kind::NumberBox, .row = 210, .col = 780, .width = 50, .height = 24, .text = "0", .back = kBoxGround, .mask = "999.9"},
    {.name = "label7", .kind = Kind::Label, .row = 215, .col = 840, .width = 25, .height = 24, .text = "D2=", .back = kPanelGround},
    {.name = "txtDist2", .kind = Kind::NumberBox, .row = 210, .col = 865, .width = 50, .height = 24, .text = "0", .back = kBoxGround, .mask = "99.9"},
    {.name = "cmdRC", .kind = Kind::OwnerButton, .row = 260, .col = 775, .width = 120, .height = 25, .text = "Рассчитать"},
    {.name = "lblDk", .kind = Kind::Label, .row = 305, .col = 755, .width = 80, .height = 24, .text = "Dкр=", .fore = kResultColour, .back = kPanelGround},
    {.name = "lblTk", .kind = Kind::Label, .row = 305, .col = 835, .width = 90, .height = 24, .text = "Tкр=", .fore = kResultColour, .back = kPanelGround},
    {.name = "lblKc", .kind = Kind::Label, .row = 325, .col = 755, .width = 80, .height = 24, .text = "Кц=", .fore = kResultColour, .back = kPanelGround},
    {.name = "lblVc", .kind = Kind::Label, .row = 325, .col = 835, .width = 80, .height = 24, .text = "Vц=", .fore = kResultColour, .back = kPanelGround},
    {.name = "lblKo", .kind = Kind::Label, .row = 345, .col = 755, .width = 80, .height = 24, .text = "Кo=", .fore = kResultColour, .back = kPanelGround},
    {.name = "lblVo", .kind = Kind::Label, .row = 345, .col = 835, .width = 80, .height = 24, .text = "Vo=", .fore = kResultColour, .back = kPanelGround},
    {.name = "labelM", .kind = Kind::Label, .row = 405, .col = 750, .text = " Расчет маневрирования ",
     .font = {"Arial", 10, true}, .fore = kLineColour, .back = kPanelGround},
    {.name = "shape3", .kind = Kind::GroupFrame, .row = 440, .col = 740, .width = 190, .height = 105},
    {.name = "label19", .kind = Kind::Label, .row = 455, .col = 755, .width = 25, .height = 24, .text = "Кн=", .back = kPanelGround},
    {.name = "txtCurs2", .kind = Kind::NumberBox, .row = 450, .col = 780, .width = 50, .height = 24, .text = "0", .back = kBoxGround, .mask = "999.9"},
    {.name = "label20", .kind = Kind::Label, .row = 455, .col = 840, .width = 25, .height = 24, .text = "Vн=", .back = kPanelGround},
    {.name = "txtV2", .kind = Kind::NumberBox, .row = 450, .col = 865, .width = 50, .height = 24, .text = "0", .back = kBoxGround, .mask = "99.9"},
    {.name = "rgpDT", .kind = Kind::RadioGroup, .row = 485, .col = 755, .width = 120, .height = 50,
     .text = " Dнач маневра = | Tнач маневра = ", .back = kPanelGround, .mask = "120"},
    {.name = "txtDM", .kind = Kind::NumberBox, .row = 485, .col = 875, .width = 40, .height = 24, .text = "0", .back = kBoxGround, .mask = "99.9"},
    {.name = "txtTM", .kind = Kind::NumberBox, .row = 510, .col = 875, .width = 40, .height = 24, .text = "0", .back = kBoxGround, .mask = "99"},
    {.name = "cmdRM", .kind = Kind::OwnerButton, .row = 560, .col = 775, .width = 120, .height = 25, .text = "Рассчитать"},
    {.name = "lblDk2", .kind = Kind::Label, .row = 605, .col = 755, .width = 80, .height = 24, .text = "Dкр=", .fore = kResultColour, .back = kPanelGround},
    {.name = "lblTk2", .kind = Kind::Label, .row = 605, .col = 835, .width = 90, .height = 24, .text = "Tкр=", .fore = kResultColour, .back = kPanelGround},
    {.name = "lblKo2", .kind = Kind::Label, .row = 625, .col = 755, .width = 80, .height = 24, .text = "Кo=", .fore = kResultColour, .back = kPanelGround},
    {.name = "lblVo2", .kind = Kind::Label, .row = 625, .col = 835, .width = 80, .height = 24, .text = "Vo=", .fore = kResultColour, .back = kPanelGround},
    {.name = "cmdCM", .kind = Kind::OwnerButton, .row = 690, .col = 730, .width = 100, .height = 30, .text = "Очистить", .font = {"Arial", 11}},
    {.name = "cmdClose", .kind = Kind::OwnerButton, .row = 690, .col = 840, .width = 100, .height = 30, .text = "Закрыть", .font = {"Arial", 11}},
};

} // namespace tsr
