// RGB triple: a colour as three components 0..255.
#pragma once

namespace tsr {

struct Rgb {
    int r = 0;  ///< red 0..255
    int g = 0;  ///< green 0..255
    int b = 0;  ///< blue 0..255
    /// The single-number form r + 256*g + 65536*b.
    constexpr int number() const { return r + 256 * g + 65536 * b; }
    friend constexpr bool operator==(const Rgb&, const Rgb&) = default;
};

/// A point on the screen: rows grow downwards; real numbers, cut to whole pixels when drawn.
struct ScreenPoint {
    double row = 0;  ///< pixels from the top
    double col = 0;  ///< pixels from the left
};

} // namespace tsr
