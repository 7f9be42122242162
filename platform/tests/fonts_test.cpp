// Fonts as the windows get them: each Windows family a face with Cyrillic letters, the symbol characters in a face
// that has them, and every part of a control in its window's font.
#include "platform/testing/faces_drawing.h"
#include "platform/ui/control_table.h"
#include "platform/ui/controls.h"
#include "platform/ui/fonts.h"
#include "platform/ui/form.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QRadioButton>
#include <fontconfig/fontconfig.h>

#include <gtest/gtest.h>

namespace tsr {
namespace {

struct FamilyCase {
    const char* windowsFamily;
    const char* face;  ///< the metric-compatible (or closest) installed face
};

// Every family the windows and the pages name.
constexpr FamilyCase kFamilies[] = {
    {"Arial", "Liberation Sans"},          {"Times", "Liberation Serif"},
    {"Times New Roman", "Liberation Serif"}, {"Courier", "Liberation Mono"},
    {"Courier New", "Liberation Mono"},    {"Verdana", "DejaVu Sans"},
    {"Lucida Console", "DejaVu Sans Mono"}, {"MS Sans Serif", "Liberation Sans"},
};

// The symbol fonts stand on DejaVu Sans, sized much as they are; what it lacks comes from a face that has it.
constexpr FamilyCase kSymbolFamilies[] = {{"Symbol", "DejaVu Sans"}, {"Wingdings", "DejaVu Sans"}};

using testing_fonts::facesDrawing;

const QString kCyrillic = QStringLiteral("ЖжЭэЯяЁё");

// The face fontconfig gives for a family name, as the embedded browser asks for it.
struct Matched {
    QString family;
    bool cyrillic = false;
};
Matched fontconfigMatch(const char* family)
{
    Matched out;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    if (match) {
        FcChar8* name = nullptr;
        if (FcPatternGetString(match, FC_FAMILY, 0, &name) == FcResultMatch) out.family = QString::fromUtf8(reinterpret_cast<char*>(name));
        FcCharSet* set = nullptr;
        if (FcPatternGetCharSet(match, FC_CHARSET, 0, &set) == FcResultMatch) {
            out.cyrillic = true;
            for (QChar c : kCyrillic) out.cyrillic = out.cyrillic && FcCharSetHasChar(set, c.unicode());
        }
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return out;
}

TEST(Fonts, EachWindowsFamilyIsItsInstalledFaceWithCyrillicLetters)
{
    for (const FamilyCase& c : kFamilies) {
        SCOPED_TRACE(c.windowsFamily);
        const QFont font = makeFont({c.windowsFamily, 10});
        EXPECT_EQ(QFontInfo(font).family(), c.face);
        EXPECT_TRUE(QFontDatabase::writingSystems(QFontInfo(font).family()).contains(QFontDatabase::Cyrillic));
        const QFontMetrics m(font);
        for (QChar ch : kCyrillic) EXPECT_TRUE(m.inFont(ch)) << QString(ch).toStdString();
        // The pages of the embedded browser name the same families and reach the same faces.
        const Matched page = fontconfigMatch(c.windowsFamily);
        EXPECT_EQ(page.family, c.face);
        EXPECT_TRUE(page.cyrillic);
    }
}

TEST(Fonts, GenericFamiliesOfThePagesHaveCyrillicLetters)
{
    for (const char* generic : {"serif", "sans-serif", "monospace"}) {
        SCOPED_TRACE(generic);
        EXPECT_TRUE(fontconfigMatch(generic).cyrillic) << fontconfigMatch(generic).family.toStdString();
    }
}

struct GlyphCase {
    const char* family;
    int code;
    char32_t unicode;
    const char* meaning;
};

// Every symbol-font character the windows draw.
constexpr GlyphCase kGlyphs[] = {
    {"Symbol", 0xB4, U'\u00D7', "close cross"},
    {"Wingdings", 128, U'\u24EA', "report diagram: own ship"},
    {"Wingdings", 129, U'\u2460', "report diagram: target 1"},
    {"Wingdings", 130, U'\u2461', "report diagram: target 2"},
    {"Wingdings", 131, U'\u2462', "report diagram: target 3"},
    {"Wingdings", 132, U'\u2463', "report diagram: target 4"},
    {"Wingdings", 133, U'\u2464', "report diagram: target 5"},
    {"Wingdings", 139, U'\u24FF', "plot: own ship"},
    {"Wingdings", 140, U'\u2776', "plot: target 1; test: option 1"},
    {"Wingdings", 141, U'\u2777', "plot: target 2; test: option 2"},
    {"Wingdings", 142, U'\u2778', "plot: target 3; test: option 3"},
    {"Wingdings", 143, U'\u2779', "plot: target 4; test: option 4"},
    {"Wingdings", 144, U'\u277A', "plot: target 5; test: option 5"},
    {"Wingdings", 145, U'\u277B', "test: option 6"},
    {"Wingdings", 146, U'\u277C', "test: option 7"},
    {"Wingdings", 147, U'\u277D', "test: option 8"},
    {"Wingdings", 148, U'\u277E', "test: option 9"},
    {"Wingdings", 216, U'\u27A2', "own-ship panel: telegraph pointer"},
    {"Wingdings", 231, U'\u2B05', "own-ship panel: rudder to port"},
    {"Wingdings", 232, U'\u27A1', "own-ship panel: rudder to starboard"},
};

TEST(Fonts, SymbolCharactersAreTheirUnicodeEquivalentsInAFaceThatHasThem)
{
    for (const FamilyCase& c : kSymbolFamilies) EXPECT_EQ(QFontInfo(makeFont({c.windowsFamily, 12})).family(), c.face);
    for (const GlyphCase& g : kGlyphs) {
        SCOPED_TRACE(g.meaning);
        const QString text = symbolGlyph(QString::fromLatin1(g.family), static_cast<unsigned char>(g.code));
        ASSERT_EQ(text.toUcs4().size(), 1);
        EXPECT_EQ(text.toUcs4()[0], g.unicode);
        EXPECT_FALSE(facesDrawing(text, makeFont({g.family, 12})).isEmpty());
    }
    // The family is named in any case, as the windows spell it.
    EXPECT_EQ(symbolGlyph(QStringLiteral("WingDings"), 140), symbolGlyph(QStringLiteral("Wingdings"), 140));
    // Every character the program knows, those above and the digits 6 to 10, has a face.
    for (const SymbolGlyph& g : symbolGlyphs()) {
        const char32_t c = g.unicode;
        EXPECT_FALSE(facesDrawing(QString::fromUcs4(&c, 1), makeFont({g.family, 12})).isEmpty()) << g.family << " " << int(g.code);
    }
}

TEST(Fonts, TheProgramsOwnCharactersOfOtherFontsStayWindows1251Letters)
{
    EXPECT_EQ(symbolGlyph(QStringLiteral("Arial"), 0xC0), QStringLiteral("А"));
    EXPECT_EQ(symbolGlyph(QStringLiteral("Arial"), 128), QStringLiteral("Ђ"));
}

constexpr ControlSpec kParts[] = {
    {.name = "optDT", .kind = Kind::RadioGroup, .row = 10, .col = 10, .width = 150, .height = 50, .text = " Dнач маневра = | Tнач маневра = "},
    {.name = "cboX", .kind = Kind::ComboList, .row = 70, .col = 10, .width = 150, .height = 24},
    {.name = "txtX", .kind = Kind::TextBox, .row = 100, .col = 10, .width = 150, .height = 24, .font = {"Courier New", 12}},
};

TEST(Fonts, EveryPartOfAControlKeepsItsFontThroughTheWindowsLife)
{
    auto* f = new Form("WinParts", 300, 200, {196, 196, 196});
    buildControls(*f, kParts, {"Arial", 10});
    f->setTopMost(true);  // remakes the window before it is first shown
    f->show();
    QApplication::processEvents();
    const QFont window = makeFont({"Arial", 10});
    const auto radios = f->control("optDT")->findChildren<QRadioButton*>();
    ASSERT_EQ(radios.size(), 2);
    for (QRadioButton* r : radios) {
        EXPECT_EQ(QFontInfo(r->font()).family(), "Liberation Sans");
        EXPECT_EQ(r->font().pixelSize(), window.pixelSize());
        EXPECT_LE(QFontMetrics(r->font()).horizontalAdvance(r->text()) + 20, 150) << r->text().toStdString();
    }
    EXPECT_EQ(f->get<QComboBox>("cboX")->view()->font().pixelSize(), window.pixelSize());
    EXPECT_EQ(QFontInfo(f->control("txtX")->font()).family(), "Liberation Mono");
    // The tool-tips' look comes without a style sheet, which would give parts and remade windows the toolkit's font.
    EXPECT_TRUE(qApp->styleSheet().isEmpty());
    f->release();
    QApplication::processEvents();
}

} // namespace
} // namespace tsr
