// Font mapping: Liberation for the metric-compatible Windows core fonts, DejaVu for the rest.
#include "platform/ui/fonts.h"

#include "platform/cp1251.h"

#include <cmath>
#include <fontconfig/fontconfig.h>
#include <map>

namespace tsr {

namespace {

// Windows families the system's rules leave to a proportional or unrelated face: the fixed-pitch console font
// would become DejaVu Sans and the old dialog font whatever sans-serif is. Added on top of the system's rules.
constexpr const char* kExtraAliases = R"(<?xml version="1.0"?>
<fontconfig>
  <alias binding="same"><family>Lucida Console</family><prefer><family>DejaVu Sans Mono</family></prefer></alias>
  <alias binding="same"><family>MS Sans Serif</family><prefer><family>Liberation Sans</family></prefer></alias>
</fontconfig>
)";

} // namespace

void prepareFontConfiguration()
{
    // The system's own configuration (or the one FONTCONFIG_FILE names), with its aliases of the Windows core
    // fonts to their metric-compatible faces; the program's few rules come after it.
    if (!FcInit()) return;
    FcConfigParseAndLoadFromMemory(FcConfigGetCurrent(), reinterpret_cast<const FcChar8*>(kExtraAliases), FcFalse);
}

namespace {

const std::map<QString, QString>& familyMap()
{
    static const std::map<QString, QString> kMap = {
        {"arial", "Liberation Sans"},       {"times", "Liberation Serif"},
        {"times new roman", "Liberation Serif"}, {"courier new", "Liberation Mono"},
        {"courier", "Liberation Mono"},     {"verdana", "DejaVu Sans"},
        {"lucida console", "DejaVu Sans Mono"}, {"symbol", "DejaVu Sans"},
        {"wingdings", "DejaVu Sans"},      {"ms sans serif", "Liberation Sans"},
        {"tahoma", "DejaVu Sans"},
    };
    return kMap;
}

} // namespace

QString installedFamily(const QString& windowsFamily)
{
    const auto it = familyMap().find(windowsFamily.toLower());
    return it != familyMap().end() ? it->second : QStringLiteral("Liberation Sans");
}

std::vector<QString> windowsFamilies()
{
    std::vector<QString> out;
    for (const auto& [windows, installed] : familyMap()) out.push_back(windows);
    return out;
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

const std::vector<SymbolGlyph>& symbolGlyphs()
{
    // Every character of a symbol font the windows draw, with its Unicode equivalent.
    static const std::vector<SymbolGlyph> kGlyphs = [] {
        std::vector<SymbolGlyph> g = {
            {"Symbol", 0xB4, U'\u00D7'},     // multiplication sign: the close glyph
            {"Wingdings", 128, U'\u24EA'},   // circled digit zero: own ship on the report diagram
            {"Wingdings", 139, U'\u24FF'},   // negative circled digit zero: own ship on the plot
            {"Wingdings", 216, U'\u27A2'},   // three-D top-lighted rightwards arrowhead: telegraph pointer
            {"Wingdings", 231, U'\u2B05'},   // leftwards black arrow: rudder to port
            {"Wingdings", 232, U'\u27A1'},   // black rightwards arrow: rudder to starboard
        };
        for (int k = 1; k <= 10; ++k)  // circled digits 1..10: targets on the report diagram
            g.push_back({"Wingdings", static_cast<unsigned char>(128 + k), static_cast<char32_t>(0x2460 + k - 1)});
        for (int k = 1; k <= 10; ++k)  // negative circled digits 1..10: targets on the plot, the test's toggles
            g.push_back({"Wingdings", static_cast<unsigned char>(139 + k), static_cast<char32_t>(0x2776 + k - 1)});
        return g;
    }();
    return kGlyphs;
}

QString symbolGlyph(const QString& windowsFamily, unsigned char code)
{
    for (const SymbolGlyph& g : symbolGlyphs())
        if (windowsFamily.compare(QLatin1String(g.family), Qt::CaseInsensitive) == 0 && g.code == code) {
            const char32_t c = g.unicode;
            return QString::fromUcs4(&c, 1);
        }
    return QString(QChar(static_cast<char16_t>(cp1251ToUnicode(code))));
}

} // namespace tsr
