// Windows font names mapped to installed metric-compatible fonts.
#pragma once

#include <QFont>
#include <QString>
#include <vector>

namespace tsr {

struct FontSpec {
    const char* family = "Arial";  ///< Windows family name as the windows name it
    int points = 10;                ///< size in points at 96 dpi
    bool bold = false;
    bool underline = false;
    bool italic = false;
};

/// Loads the system's font configuration (its aliases map Arial, Times New Roman, Courier New and Verdana to their
/// metric-compatible Liberation and DejaVu faces) and adds the program's aliases for the Windows families it leaves
/// out. Call before the QApplication is made.
void prepareFontConfiguration();

/// The installed family standing in for a Windows family (Arial -> Liberation Sans, ...).
QString installedFamily(const QString& windowsFamily);
/// Every Windows family the program knows (in lower case), each standing on its installed family.
std::vector<QString> windowsFamilies();
/// A font of the given Windows family and size; the pixel size is points * 96 / 72.
QFont makeFont(const FontSpec& font);
/// One character of a symbol font and the Unicode character that stands for it.
struct SymbolGlyph {
    const char* family;  ///< "Symbol" or "Wingdings"
    unsigned char code;
    char32_t unicode;
};
/// Every symbol-font character the program draws.
const std::vector<SymbolGlyph>& symbolGlyphs();
/// The Unicode text of one character of a symbol font (Symbol, Wingdings); other fonts: the Windows-1251 character.
QString symbolGlyph(const QString& windowsFamily, unsigned char code);

} // namespace tsr
