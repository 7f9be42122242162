// Windows are defined by tables of controls, one row per control, and built by one builder.
#pragma once

#include "platform/rgb.h"
#include "platform/ui/fonts.h"

#include <optional>
#include <span>

namespace tsr {

class Form;

enum class Kind {
    Label,        ///< text, coloured rectangle, line or dot
    OwnerButton,  ///< painted by the owner-draw hook
    PushButton,   ///< plain toolkit button
    ComboList,    ///< drop-down list, not editable
    ListBox,
    TextBox,
    NumberBox,    ///< numeric mask such as "999.9"
    MaskBox,      ///< character mask such as "99:99"
    RadioGroup,   ///< options separated by "|" in text
    Spinner,      ///< whole numbers; mask "min:max"
    Slider,       ///< horizontal; mask "min:max"
    GroupFrame,
    Picture,
    Mark,         ///< a coloured rectangle of the window's drawing surface (a dot or a marker), `back` its colour
};

enum class Align { Left, Center, Right };

/// One control of a window. Positions are (row, column) of the top-left corner in window pixels.
struct ControlSpec {
    const char* name = "";
    Kind kind = Kind::Label;
    int row = 0;
    int col = 0;
    int width = 0;    ///< 0: sized to its text
    int height = 0;   ///< 0: sized to its text (labels) or the default of 24 px
    const char* text = "";       ///< caption, initial text or value (UTF-8)
    FontSpec font{nullptr, 0};   ///< family nullptr: the window's default font
    std::optional<Rgb> fore{};   ///< font colour
    std::optional<Rgb> back{};   ///< background; none: transparent
    Align align = Align::Left;
    const char* mask = "";       ///< NumberBox / MaskBox mask; RadioGroup: option width
    const char* cargo = "";      ///< OwnerButton style text
    const char* picture = "";    ///< picture name (OwnerButton, Picture)
    int options = 8;             ///< OwnerButton option bits (hover tracking by default)
    const char* tooltip = "";
    bool stretch = true;         ///< Picture: stretched to the size
    bool smooth = true;          ///< Picture: stretched smoothly; false: pixel by pixel, two colours stay two
};

/// Makes the controls of the rows in the window, in row order. A picture that lies within the window's drawing
/// surface becomes part of the surface's picture instead of a control.
void buildControls(Form& form, std::span<const ControlSpec> rows, const FontSpec& windowFont);

} // namespace tsr
