// The control table of the result window WinRez.
#pragma once

#include "platform/ui/control_table.h"

namespace tsr {

inline constexpr Rgb kResultGrey{64, 64, 64};

inline constexpr ControlSpec kWinRezControls[] = {
    {.name = "lblTit", .kind = Kind::Label, .row = 20, .col = 1, .width = 350, .height = 30,
     .text = "Результат тестирования", .font = {"Arial", 16}, .fore = Rgb{0, 0, 0}, .align = Align::Center},
    {.name = "lbl2", .kind = Kind::Label, .row = 60, .col = 1, .width = 350, .height = 70,
     .font = {"Lucida Console", 12}, .fore = kResultGrey, .align = Align::Center},
    {.name = "lblTime", .kind = Kind::Label, .row = 140, .col = 1, .width = 350, .height = 50,
     .fore = kResultGrey, .align = Align::Center},
    {.name = "ButOk", .kind = Kind::OwnerButton, .row = 210, .col = 125, .width = 100, .height = 25, .text = "Ok",
     .font = {"Arial", 14}, .cargo = "1"},
};

} // namespace tsr
