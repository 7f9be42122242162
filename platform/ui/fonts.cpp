// Font mapping: Liberation for the metric-compatible Windows core fonts, DejaVu for the rest.
#include "platform/ui/fonts.h"

#include "platform/cp1251.h"

#include <cmath>
#include <fontconfig/fontconfig.h>
#include <map>

namespace tsr {

namespace {

// The font folders and caches of a Debian system and the rendering rules it ships by default:
// slight hinting, antialiasing, the default LCD filter.
constexpr const char* kFontConfiguration = R"(<?xml version="1.0"?>
<fontconfig>
  <dir>/usr/share/fonts</dir>
  <dir>/usr/local/share/fonts</dir>
  <dir prefix="xdg">fonts</dir>
  <cachedir>/var/cache/fontconfig</cachedir>
  <cachedir prefix="xdg">fontconfig</cachedir>
  <match target="pattern"><edit name="hinting" mode="append"><bool>true</bool></edit></match>
  <match target="pattern"><edit name="hintstyle" mode="append"><const>hintslight</const></edit></match>
  <match target="pattern"><edit name="antialias" mode="append"><bool>true</bool></edit></match>
  <match target="pattern"><edit name="lcdfilter" mode="append"><const>lcddefault</const></edit></match>
</fontconfig>
)";

} // namespace

void prepareFontConfiguration()
{
    if (qEnvironmentVariableIsSet("FONTCONFIG_FILE")) return;
    FcConfig* config = FcConfigCreate();
    if (!config) return;
    if (FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(kFontConfiguration), FcFalse) &&
        FcConfigBuildFonts(config) && FcConfigSetCurrent(config))
        return;  // fontconfig keeps the configuration until the program ends
    FcConfigDestroy(config);
}

QString installedFamily(const QString& windowsFamily)
{
    static const std::map<QString, QString> kMap = {
        {"arial", "Liberation Sans"},       {"times", "Liberation Serif"},
        {"times new roman", "Liberation Serif"}, {"courier new", "Liberation Mono"},
        {"courier", "Liberation Mono"},     {"verdana", "DejaVu Sans"},
        {"lucida console", "DejaVu Sans Mono"}, {"symbol", "DejaVu Sans"},
        {"wingdings", "DejaVu Sans"},       {"ms sans serif", "Liberation Sans"},
        {"tahoma", "DejaVu Sans"},
    };
    const auto it = kMap.find(windowsFamily.toLower());
    return it != kMap.end() ? it->second : QStringLiteral("Liberation Sans");
}

QFont makeFont(const FontSpec& font)
{
    QFont f(installedFamily(QString::fromLatin1(font.family)));
    f.setPixelSize(static_cast<int>(std::lround(font.points * 96.0 / 72.0)));
    f.setBold(font.bold);
    f.setUnderline(font.underline);
    f.setItalic(font.italic);
    return f;
}

QString symbolGlyph(const QString& windowsFamily, unsigned char code)
{
    const QString fam = windowsFamily.toLower();
    if (fam == "symbol") {
        // The Symbol font's letters are Greek and its upper half mathematical signs.
        static const std::map<unsigned char, char16_t> kSymbol = {
            {0xB4, 0x00D7}, {0xB0, 0x00B0}, {0xB1, 0x00B1}, {0xAE, 0x2192}, {0xAC, 0x2190},
            {0xAD, 0x2191}, {0xAF, 0x2193}, {0xB7, 0x2022}, {0xD6, 0x221A}, {0xA5, 0x221E},
        };
        if (const auto it = kSymbol.find(code); it != kSymbol.end()) return QString(QChar(it->second));
    } else if (fam == "wingdings") {
        static const std::map<unsigned char, char16_t> kWing = {
            {0xE0, 0x2190}, {0xE8, 0x2192}, {0xE1, 0x2191}, {0xE2, 0x2193}, {0x6C, 0x25CF},
            {0x6E, 0x25A0}, {0xFB, 0x2717}, {0xFC, 0x2713}, {0x9F, 0x2022}, {0xA1, 0x25CB},
        };
        if (const auto it = kWing.find(code); it != kWing.end()) return QString(QChar(it->second));
        // 140..148: the digits 1 to 9 in black circles.
        if (code >= 0x8C && code <= 0x94) return QString(QChar(static_cast<char16_t>(0x2776 + (code - 0x8C))));
    }
    return QString(QChar(static_cast<char16_t>(cp1251ToUnicode(code))));
}

} // namespace tsr
