// The control tables of WinRadar: the scope side, then the right panel. The scope face "KRUG" is part of the scope
// side's picture (its drawing surface); the 82 small marks (antenna dots, echo-trail dots and target markers) are
// marks of that picture, made in code between the two tables, in their own order.
#pragma once

#include "platform/ui/control_table.h"

namespace tsr {

inline constexpr Rgb kRadarBack{0, 0, 0};        // ACLRBACK
inline constexpr Rgb kRadarGreen{0, 255, 0};
inline constexpr Rgb kRadarMess{0, 196, 0};      // CLRMESS
inline constexpr Rgb kRadarGrey{196, 196, 196};
inline constexpr Rgb kRadarWhite{255, 255, 255};
inline constexpr FontSpec kRadarDefaultFont{"Arial", 9};

inline constexpr ControlSpec kRadarScopeControls[] = {
    {.name = "imgKrug", .kind = Kind::Picture, .row = 40, .col = 70, .width = 680, .height = 680, .picture = "KRUG"},
    {.name = "lblRC", .kind = Kind::Label, .row = 0, .col = 825, .width = 1, .height = 768, .back = kRadarGrey},
    {.name = "lblRange", .kind = Kind::Label, .row = 20, .col = 30, .width = 60, .height = 24, .text = "12",
     .font = {"Arial", 14}, .fore = kRadarGreen, .back = kRadarBack},
    {.name = "lblVRM", .kind = Kind::Label, .row = 20, .col = 100, .width = 120, .height = 24, .text = "VRM ",
     .font = {"Arial", 14}, .fore = kRadarGreen, .back = kRadarBack},
    {.name = "lblOrient", .kind = Kind::Label, .row = 50, .col = 30, .width = 120, .height = 24, .text = "North Up",
     .font = {"Arial", 12, true}, .fore = kRadarGreen, .back = kRadarBack},
    {.name = "imgAlarm", .kind = Kind::Label, .row = 85, .col = 40, .width = 60, .height = 16,
     .font = {"Arial", 8}, .fore = kRadarMess, .back = kRadarBack},
    {.name = "imgEcho", .kind = Kind::Label, .row = 105, .col = 40, .width = 60, .height = 16,
     .font = {"Arial", 8}, .fore = kRadarMess, .back = kRadarBack},
    {.name = "lblTime", .kind = Kind::Label, .row = 20, .col = 740, .text = "00:00:00", .font = {"Arial", 12},
     .fore = kRadarGreen, .back = kRadarBack},
    {.name = "lblOwnCurs", .kind = Kind::Label, .row = 55, .col = 690, .text = "Course:", .font = {"Arial", 12},
     .fore = kRadarMess, .back = kRadarBack},
    {.name = "lblOwnSp", .kind = Kind::Label, .row = 80, .col = 690, .text = "Speed :", .font = {"Arial", 12},
     .fore = kRadarMess, .back = kRadarBack},
    {.name = "lblMessTit", .kind = Kind::Label, .row = 675, .col = 60, .text = "Message", .font = {"Arial", 11},
     .fore = kRadarGreen, .back = kRadarBack},
    {.name = "lblMess", .kind = Kind::Label, .row = 695, .col = 30, .width = 115, .height = 50, .font = {"Arial", 8},
     .fore = kRadarMess, .back = kRadarBack, .align = Align::Center},
    {.name = "lblNom", .kind = Kind::Label, .row = 675, .col = 690, .width = 100, .height = 20, .font = {"Arial", 12},
     .fore = kRadarGreen, .back = kRadarBack, .align = Align::Center},
    {.name = "lblPel", .kind = Kind::Label, .row = 700, .col = 690, .width = 100, .height = 20, .font = {"Arial", 12},
     .fore = kRadarMess, .back = kRadarBack},
    {.name = "lblDist", .kind = Kind::Label, .row = 720, .col = 690, .width = 100, .height = 20, .font = {"Arial", 12},
     .fore = kRadarMess, .back = kRadarBack},
};

/// The right panel's horizontal dividers and section titles.
inline constexpr int kRadarDividerRows[] = {30, 110, 190, 270, 350, 430, 545};

inline constexpr ControlSpec kRadarPanelControls[] = {
    {.name = "lblTit", .kind = Kind::Label, .row = 5, .col = 835, .width = 180, .height = 22, .text = "Radar simulator",
     .font = {"Arial", 12, true}, .fore = kRadarWhite, .back = kRadarBack, .align = Align::Center},
    {.name = "lblRang", .kind = Kind::Label, .row = 40, .col = 835, .width = 180, .height = 24, .text = "RANGE",
     .fore = kRadarGrey, .back = kRadarBack, .align = Align::Center},
    {.name = "cmdRange1", .kind = Kind::OwnerButton, .row = 70, .col = 865, .width = 50, .height = 30, .text = "-",
     .font = {"Courier", 16, true}},
    {.name = "cmdRange2", .kind = Kind::OwnerButton, .row = 70, .col = 935, .width = 50, .height = 30, .text = "+",
     .font = {"Courier", 16, true}},
    {.name = "lblRings", .kind = Kind::Label, .row = 120, .col = 835, .width = 180, .height = 24, .text = "RINGS",
     .fore = kRadarGrey, .back = kRadarBack, .align = Align::Center},
    {.name = "cmdRing1", .kind = Kind::OwnerButton, .row = 150, .col = 865, .width = 50, .height = 30, .text = "On"},
    {.name = "cmdRing2", .kind = Kind::OwnerButton, .row = 150, .col = 935, .width = 50, .height = 30, .text = "Off"},
    {.name = "lblEcho", .kind = Kind::Label, .row = 200, .col = 835, .width = 180, .height = 24, .text = "ECHO TRAILS",
     .font = {"Arial", 9}, .fore = kRadarGrey, .back = kRadarBack, .align = Align::Center},
    {.name = "cmdEcho1", .kind = Kind::OwnerButton, .row = 230, .col = 865, .width = 50, .height = 30, .text = "On"},
    {.name = "cmdEcho2", .kind = Kind::OwnerButton, .row = 230, .col = 935, .width = 50, .height = 30, .text = "Off"},
    {.name = "lblOrnt", .kind = Kind::Label, .row = 280, .col = 835, .width = 180, .height = 24, .text = "ORIENTETION",
     .fore = kRadarGrey, .back = kRadarBack, .align = Align::Center},
    {.name = "cmdOrient1", .kind = Kind::OwnerButton, .row = 310, .col = 840, .width = 50, .height = 30, .text = "North"},
    {.name = "cmdOrient2", .kind = Kind::OwnerButton, .row = 310, .col = 900, .width = 50, .height = 30, .text = "Course"},
    {.name = "cmdOrient3", .kind = Kind::OwnerButton, .row = 310, .col = 960, .width = 50, .height = 30, .text = "Head"},
    {.name = "lblAlarm", .kind = Kind::Label, .row = 360, .col = 835, .width = 180, .height = 24, .text = "ZONE ALARM",
     .fore = kRadarGrey, .back = kRadarBack, .align = Align::Center},
    {.name = "lblZoneA", .kind = Kind::Label, .row = 390, .col = 840, .width = 50, .height = 28, .text = " 3.0",
     .font = {"Arial", 14}, .fore = kRadarWhite, .back = Rgb{64, 64, 64}, .align = Align::Center},
    {.name = "spnZoneA", .kind = Kind::Spinner, .row = 390, .col = 890, .width = 20, .height = 28, .text = "30",
     .font = {"Arial", 2}, .mask = "0:120"},
    {.name = "cmdZoneOn", .kind = Kind::OwnerButton, .row = 390, .col = 925, .width = 40, .height = 30, .text = "On"},
    {.name = "cmdZoneOff", .kind = Kind::OwnerButton, .row = 390, .col = 970, .width = 40, .height = 30, .text = "Off"},
    {.name = "imgEBL", .kind = Kind::Picture, .row = 445, .col = 855, .width = 50, .height = 50, .picture = "RU_C"},
    {.name = "cmdEBL", .kind = Kind::OwnerButton, .row = 505, .col = 845, .width = 70, .height = 30, .text = "EBL"},
    {.name = "imgVRM", .kind = Kind::Picture, .row = 445, .col = 945, .width = 50, .height = 50, .picture = "RU_C"},
    {.name = "cmdVRM", .kind = Kind::OwnerButton, .row = 505, .col = 935, .width = 70, .height = 30, .text = "VRM"},
    {.name = "cmdStOn", .kind = Kind::OwnerButton, .row = 575, .col = 840, .width = 80, .height = 25, .text = "Pulse"},
    {.name = "cmdStOff", .kind = Kind::OwnerButton, .row = 575, .col = 930, .width = 80, .height = 25, .text = "Stand-By"},
    {.name = "cmdPWOff", .kind = Kind::OwnerButton, .row = 610, .col = 885, .width = 80, .height = 25, .text = "Power Off"},
    {.name = "cmdShip", .kind = Kind::OwnerButton, .row = 660, .col = 840, .width = 170, .height = 25,
     .text = "Control panel by a vessel"},
    {.name = "lblBot2", .kind = Kind::Label, .row = 700, .col = 825, .width = 200, .height = 1, .back = kRadarGrey},
    {.name = "lblExe", .kind = Kind::Label, .row = 705, .col = 830, .width = 190, .height = 50, .font = {"Arial", 9},
     .fore = kRadarWhite, .align = Align::Center},
};

} // namespace tsr
