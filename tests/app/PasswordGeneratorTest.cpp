// The generator: what it draws meets the options, its strength figure is log2(pool) x length,
// and the word list that ships beside the program is whole.
#include "app/PasswordGenerator.h"
#include "app/PasswordGeneratorDialog.h"
#include "lang/LanguageBase.h"
#include "lang/Messages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QSpinBox>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

using tessel::GeneratorOptions;

namespace {

// The word list in the build's binary directory, used by the tests that need the full list.
const QString kShippedWords = QStringLiteral(TESSEL_BIN_DIR "/words/words.txt");

// Builds options with only the chosen groups switched on. avoidLookAlike defaults to off and
// length to 20.
GeneratorOptions only(bool lower, bool upper, bool digits, bool symbols, bool avoid = false,
                      int length = 20) {
    GeneratorOptions o;
    o.lower = lower;
    o.upper = upper;
    o.digits = digits;
    o.symbols = symbols;
    o.avoidLookAlike = avoid;
    o.length = length;
    return o;
}

struct Case {
    const char* name;
    GeneratorOptions options;
    // The expected character count of the pool for these options, checked before any drawing.
    int poolSize;
};

TEST(PasswordGenerator, ManyDrawsMeetTheOptions) {
    // The pool holds 26 lower-case letters, 26 upper-case letters, 10 digits and 32 symbols, 94 in
    // all. Avoiding look-alikes removes 7 characters from the full pool, 2 of them lower-case
    // letters and 2 of them digits.
    const Case cases[] = {
        {"all four", only(true, true, true, true), 26 + 26 + 10 + 32},
        {"letters", only(true, true, false, false), 52},
        {"digits only", only(false, false, true, false, false, 6), 10},
        {"symbols only", only(false, false, false, true), 32},
        {"all four, no look-alikes", only(true, true, true, true, true), 94 - 7},
        {"lower and digits, no look-alikes, shortest", only(true, false, true, false, true, 4),
         26 - 2 + 10 - 2},
        {"longest", only(true, true, true, true, false, 128), 94},
    };
    tessel::SystemRandom random;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every drawn character must come from this pool, and 500 draws should cover all of it.
        const QString pool = tessel::CharacterPool(c.options);
        ASSERT_EQ(pool.size(), c.poolSize);
        // The enabled groups; each password must contain at least one character from every one of
        // them.
        const QStringList groups = tessel::CharacterGroups(c.options);
        QSet<QChar> seen;
        // Each draw is checked for length, pool membership, look-alikes and group coverage.
        for (int draw = 0; draw < 500; ++draw) {
            const QString p = tessel::GeneratePassword(c.options, random);
            ASSERT_EQ(p.size(), c.options.length);
            for (QChar ch : p) {
                ASSERT_TRUE(pool.contains(ch)) << p.toStdString();
                seen.insert(ch);
            }
            if (c.options.avoidLookAlike) {
                for (QChar ch : tessel::kLookAlikes)
                    ASSERT_FALSE(p.contains(ch)) << p.toStdString();
            }
            for (const QString& group : groups) {
                bool found = false;
                for (QChar ch : p)
                    found = found || group.contains(ch);
                ASSERT_TRUE(found) << "a chosen group is missing from " << p.toStdString();
            }
        }
        // Over 500 draws every character of the pool turns up: none is left out by the draw.
        EXPECT_EQ(seen.size(), pool.size());
    }
}

// With no group chosen, the pool is empty and no password is produced. An empty pool scores 0 bits
// instead of log2(0).
TEST(PasswordGenerator, NoGroupGivesNothing) {
    tessel::SystemRandom random;
    const GeneratorOptions none = only(false, false, false, false);
    EXPECT_TRUE(tessel::CharacterPool(none).isEmpty());
    EXPECT_TRUE(tessel::GeneratePassword(none, random).isEmpty());
    EXPECT_EQ(tessel::StrengthBits(0, 20), 0);
}

// Bits = log2(pool) x length. For example, log2(94) = 6.554 times 20 gives 131.09, and log2(7776)
// = 12.925 times 6 gives 77.55. A pool of 2 with length 1 gives exactly 1.
TEST(PasswordGenerator, StrengthIsLog2OfThePoolTimesTheLength) {
    const struct {
        qsizetype pool;
        int length;
        double bits;
    } cases[] = {
        {94, 20, 131.09}, {62, 20, 119.08}, {10, 6, 19.93}, {7776, 6, 77.55}, {2, 1, 1.0},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(tessel::StrengthBits(c.pool, c.length), c.bits, 0.01)
            << c.pool << " x " << c.length;
}

// The shipped list must load, hold 7776 entries and contain no entry with a space.
TEST(PasswordGenerator, TheShippedWordListIsWhole) {
    QString error;
    const auto words = tessel::LoadWordList(kShippedWords, &error);
    ASSERT_TRUE(words) << error.toStdString();
    EXPECT_EQ(words->size(), 7776); // 6^5: each word worth log2(7776) = 12.9 bits
    for (const QString& w : *words)
        ASSERT_FALSE(w.contains(QLatin1Char(' '))) << w.toStdString();
}

// Five words joined by "." must split back into five list words, and over 200 draws all three
// words appear.
TEST(PasswordGenerator, PassPhrasesAreWordsOfTheList) {
    tessel::SystemRandom random;
    const QStringList words = {QStringLiteral("apple"), QStringLiteral("birch"),
                               QStringLiteral("cedar")};
    QSet<QString> seen;
    for (int draw = 0; draw < 200; ++draw) {
        const QString phrase = tessel::GeneratePassPhrase(words, 5, QStringLiteral("."), random);
        const QStringList parts = phrase.split(QLatin1Char('.'));
        ASSERT_EQ(parts.size(), 5) << phrase.toStdString();
        for (const QString& part : parts) {
            ASSERT_TRUE(words.contains(part)) << phrase.toStdString();
            seen.insert(part);
        }
    }
    EXPECT_EQ(seen.size(), 3);
}

// A file that collapses to one distinct word and a missing file are both refused, and each error
// text names the file.
TEST(PasswordGenerator, AWordListThatCannotServeIsRefusedWithTheReason) {
    QTemporaryDir dir;
    const QString one = dir.filePath(QStringLiteral("one.txt"));
    QFile f(one);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("same\n\nsame\n  same  \n");
    f.close();
    QString error;
    EXPECT_FALSE(tessel::LoadWordList(one, &error)); // repeats count once: one word
    EXPECT_TRUE(error.contains(one));
    EXPECT_FALSE(tessel::LoadWordList(dir.filePath(QStringLiteral("missing.txt")), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("missing.txt")));
}

// A source that walks through the pool, for a password that holds every group.
class Counting : public tessel::RandomSource {
public:
    // Returns 0, 1, 2 and so on, reduced modulo the bound, so successive draws walk the pool in
    // order. next counts the draws made.
    quint32 uniform(quint32 bound) override { return next++ % bound; }
    quint32 next = 0;
};

// The pool is 36 characters. Draws 0 to 19 give "a" to "t", which has no digit, so the whole
// password is drawn again from 20. Then 20 to 25 give "u" to "z", 26 to 35 give the digits, and 36
// to 39 wrap to "a" to "d", for 40 draws in all.
TEST(PasswordGenerator, APasswordMissingAGroupIsDrawnAgainWhole) {
    // 26 lower-case letters come first in the pool, then the digits.
    Counting counting;
    const GeneratorOptions o = only(true, false, true, false, false, 20);
    // The first 20 draws give letters only; the whole password is drawn again, not patched.
    EXPECT_EQ(tessel::GeneratePassword(o, counting), QStringLiteral("uvwxyz0123456789abcd"));
    EXPECT_EQ(counting.next, 40u);
}

// The defaults are 20 characters from all four groups: log2(94) x 20 shows as 131 bits, and
// without symbols the 62 remaining characters give 119.
TEST(PasswordGeneratorDialog, FollowsTheOptionsAndShowsTheStrength) {
    tessel::SystemRandom random;
    const QStringList words = tessel::LoadWordList(kShippedWords).value_or(QStringList());
    ASSERT_FALSE(words.isEmpty());
    tessel::PasswordGeneratorDialog dialog(random, words, {});

    EXPECT_EQ(dialog.password().size(), 20);
    EXPECT_EQ(dialog.strengthLabel()->text(), QStringLiteral("Strength: 131 bits"));
    dialog.groupBox(3)->setChecked(false); // no symbols
    EXPECT_EQ(dialog.strengthLabel()->text(), QStringLiteral("Strength: 119 bits"));
    for (QChar c : dialog.password())
        EXPECT_TRUE(c.isLetterOrNumber()) << dialog.password().toStdString();
    dialog.lengthBox()->setValue(12);
    EXPECT_EQ(dialog.password().size(), 12);
    // After the length change, the strength is log2(62) x 12, about 71.45.
    EXPECT_NEAR(dialog.strengthBits(), std::log2(62.0) * 12, 1e-9);

    // With all four groups off, nothing can be drawn, so Use is disabled and the label asks for a
    // group.
    for (int i = 0; i < 4; ++i)
        dialog.groupBox(i)->setChecked(false);
    EXPECT_TRUE(dialog.password().isEmpty());
    EXPECT_FALSE(dialog.useButton()->isEnabled());
    EXPECT_EQ(dialog.strengthLabel()->text(),
              QStringLiteral("Choose at least one group of characters."));

    // Phrase mode does not use the character groups, so Use is enabled again. Separator index 0
    // joins the words with '-', and the phrase takes 6 words from the list.
    dialog.phraseMode()->setChecked(true);
    dialog.separatorBox()->setCurrentIndex(0);
    EXPECT_TRUE(dialog.useButton()->isEnabled());
    const QStringList parts = dialog.password().split(QLatin1Char('-'));
    EXPECT_GE(parts.size(), 6); // a handful of listed words hold a hyphen themselves
    // log2(7776) x 6 = 77.55 shows as 77, so the label drops the fraction instead of rounding it.
    EXPECT_NEAR(dialog.strengthBits(), std::log2(7776.0) * 6, 1e-9);
    EXPECT_EQ(dialog.strengthLabel()->text(), QStringLiteral("Strength: 77 bits"));

    const QString before = dialog.password();
    dialog.newButton()->click();
    EXPECT_NE(dialog.password(), before); // 2^-77 to fail by chance
    dialog.useButton()->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

// With no words and an error text, phrase mode is disabled and its tooltip carries the error,
// while character mode still gives 20 characters.
TEST(PasswordGeneratorDialog, WithoutTheWordListOnlyCharactersAreOffered) {
    tessel::SystemRandom random;
    tessel::PasswordGeneratorDialog dialog(random, {}, QStringLiteral("/x/words.txt: gone"));
    EXPECT_FALSE(dialog.phraseMode()->isEnabled());
    EXPECT_TRUE(dialog.phraseMode()->toolTip().contains(QStringLiteral("gone")));
    EXPECT_EQ(dialog.password().size(), 20);
}

// Builds the dialog under each of the six language bases and checks that the title and the Use
// text come from that base's messages.
TEST(PasswordGeneratorDialog, SpeaksEachLanguage) {
    tessel::SystemRandom random;
    // LanguageBase is global, so it is saved here and restored after the loop.
    const qint16 saved = lang::LanguageBase;
    for (qint16 base : {0, 100, 200, 300, 400, 500}) {
        lang::LanguageBase = base;
        tessel::PasswordGeneratorDialog dialog(random, {QStringLiteral("a"), QStringLiteral("b")},
                                               {});
        EXPECT_EQ(dialog.windowTitle(), lang::Message(lang::Msg::GeneratorTitle, base));
        EXPECT_EQ(dialog.useButton()->text(), lang::Message(lang::Msg::Use, base));
        EXPECT_FALSE(dialog.useButton()->text().isEmpty());
    }
    lang::LanguageBase = saved;
    // Each language has its own words, not English left in place.
    EXPECT_NE(lang::Message(lang::Msg::GeneratorTitle, 200),
              lang::Message(lang::Msg::GeneratorTitle, 0));
    EXPECT_NE(lang::Message(lang::Msg::Use, 300), lang::Message(lang::Msg::Use, 0));
}

} // namespace
