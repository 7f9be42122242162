// Which faces Qt draws a text with, its fallbacks included: what the user sees, whatever the font asked for.
#pragma once

#include <QFont>
#include <QGlyphRun>
#include <QRawFont>
#include <QStringList>
#include <QTextLayout>

namespace tsr::testing_fonts {

/// The families of the faces that draw the text in that font; empty when a character has no glyph in any face.
inline QStringList facesDrawing(const QString& text, const QFont& font)
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    QStringList faces;
    for (const QGlyphRun& run : layout.glyphRuns()) {
        for (quint32 index : run.glyphIndexes())
            if (index == 0) return {};
        faces << run.rawFont().familyName();
    }
    return faces;
}

} // namespace tsr::testing_fonts
