// Windows font names mapped to installed metric-compatible fonts.
#pragma once

#include <QFont>
#include <QString>

namespace tsr {

struct FontSpec {
    const char* family = "Arial";  ///< Windows family name as the windows name it
    int points = 10;                ///< size in points at 96 dpi
    bool bold = false;
    bool underline = false;
    bool italic = false;
};

/// Gives fontconfig a small configuration of its own (the font folders, their caches and the usual rendering
/// rules) before Qt first needs a font, unless the user names one in FONTCONFIG_FILE. Loading the system's full
/// configuration parses dozens of rule files at every start, which costs more than everything else the start
/// window does. Call before the QApplication is made.
void prepareFontConfiguration();

/// The installed family standing in for a Windows family (Arial -> Liberation Sans, ...).
QString installedFamily(const QString& windowsFamily);
/// A font of the given Windows family and size; the pixel size is points * 96 / 72.
QFont makeFont(const FontSpec& font);
/// The Unicode text of one character of a symbol font (Symbol, Wingdings); other fonts: the Windows-1251 character.
QString symbolGlyph(const QString& windowsFamily, unsigned char code);

} // namespace tsr
