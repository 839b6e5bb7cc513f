/*
 * Lays out every numbered text of both string tables, and every language caption, in Verdana. It
 * counts the glyphs that come out as index 0, and each such glyph fails the check for that text.
 * The id and the text go into the failure message so a gap can be traced to one entry.
 */
#include "lang/DisplayText.h"
#include "lang/StringTable.h"
#include "tests/common/TestApplication.h"

#include <gtest/gtest.h>

#include <QGlyphRun>
#include <QTextLayout>

namespace {

// Glyph index 0 is the font's "missing glyph" box: a text that lays out to one is unreadable.
int MissingGlyphs(const QString& text, const QFont& font) {
    QTextLayout layout(text, font);
    // beginLayout, createLine and endLayout run in this order before glyphRuns is read, so the
    // runs hold the laid-out glyphs.
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    int missing = 0;
    // A text can break into several runs, for example where a fallback font takes over, so every
    // run's glyph indexes are counted.
    for (const QGlyphRun& run : layout.glyphRuns()) {
        for (quint32 glyph : run.glyphIndexes()) {
            missing += glyph == 0 ? 1 : 0;
        }
    }
    return missing;
}

} // namespace

TEST(GlyphCoverage, EveryTextOfEveryLanguageHasGlyphsInTheFormTypeface) {
    TestApp();
    const QFont verdana(QStringLiteral("Verdana"));
    for (lang::Table table : {lang::Table::Program, lang::Table::Library}) {
        // The range covers block bases 0 to 500 with offsets 101 to 191, for example 500 + 191 =
        // 691. An id with no text gives an empty optional and is skipped.
        for (int id = 101; id <= 691; ++id) {
            if (const auto text = lang::LoadString(table, id)) {
                // The line ends are dropped and the text is trimmed, so only visible characters
                // are counted.
                const QString shown = lang::DisplayText(*text).trimmed();
                EXPECT_EQ(MissingGlyphs(shown, verdana), 0)
                    << "id " << id << ": " << shown.toStdString();
            }
        }
    }
    // The language captions are checked as well, because they are shown as they are, without a
    // table lookup.
    for (const lang::LanguageInfo& language : lang::Languages()) {
        EXPECT_EQ(MissingGlyphs(language.caption, verdana), 0) << language.caption.toStdString();
    }
}
