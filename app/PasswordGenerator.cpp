/*
 * Builds passwords and pass-phrases from a RandomSource and measures their strength.
 * CharacterGroups turns the options into one character set per chosen group, and CharacterPool
 * joins them. GeneratePassword draws from that pool, drawing again until every group appears.
 * GeneratePassPhrase draws words from a list that LoadWordList reads and de-duplicates from the
 * file WordListPath names. SystemRandom makes every draw with libsodium, which its constructor
 * initialises first.
 */
#include "app/PasswordGenerator.h"

#include <QCoreApplication>
#include <QFile>
#include <QSet>
#include <QTextStream>

#include <sodium.h>

#include <cmath>

namespace tessel {

SystemRandom::SystemRandom() {
    // sodium_init returns a negative value only on failure; 1, for a library already initialised,
    // passes, so several SystemRandom objects may be made.
    if (sodium_init() < 0)
        qFatal("The system's random generator cannot be used.");
}

quint32 SystemRandom::uniform(quint32 upperBound) {
    // libsodium's randombytes_uniform gives a value below upperBound without the bias a plain
    // modulo would add.
    return randombytes_uniform(upperBound);
}

QStringList CharacterGroups(const GeneratorOptions& options) {
    const QString chosen[] = {
        options.lower ? QStringLiteral("abcdefghijklmnopqrstuvwxyz") : QString(),
        options.upper ? QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ") : QString(),
        options.digits ? QStringLiteral("0123456789") : QString(),
        options.symbols ? QStringLiteral("!\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~") : QString(),
    };
    QStringList groups;
    // group is taken by value, so removing look-alikes edits a copy. With all four groups and
    // avoidLookAlike set they keep 24, 24, 8 and 31 characters, 87 in all instead of 94.
    for (QString group : chosen) {
        if (options.avoidLookAlike)
            for (QChar c : kLookAlikes)
                group.remove(c);
        // A group that is switched off arrives empty and is dropped here, so hasEveryGroup never
        // has to find a character in an empty set.
        if (!group.isEmpty())
            groups << group;
    }
    return groups;
}

QString CharacterPool(const GeneratorOptions& options) {
    return CharacterGroups(options).join(QString());
}

double StrengthBits(qsizetype poolSize, int length) {
    if (poolSize <= 0 || length <= 0)
        return 0;
    // Each character is an independent draw, so the bits add up. For example, 94 characters and
    // length 20 give log2(94) ≈ 6.555 × 20 ≈ 131.1 bits.
    return std::log2(double(poolSize)) * length;
}

namespace {

bool hasEveryGroup(const QString& password, const QStringList& groups) {
    for (const QString& group : groups) {
        bool found = false;
        for (QChar c : password)
            found = found || group.contains(c);
        if (!found)
            return false;
    }
    return true;
}

} // namespace

QString GeneratePassword(const GeneratorOptions& options, RandomSource& random) {
    const QStringList groups = CharacterGroups(options);
    const QString pool = groups.join(QString());
    if (pool.isEmpty())
        return {};
    // The length is clamped to 4..128 whatever the options hold.
    const int length =
        qBound(GeneratorOptions::kMinLength, options.length, GeneratorOptions::kMaxLength);
    // Whole passwords are drawn again until one holds every group: each qualifying password
    // stays equally likely, which filling in the missing groups afterwards would not give.
    const bool needEveryGroup = length >= groups.size();
    QString password;
    // The shortest length, 4, is never below the four possible groups, so needEveryGroup holds
    // whenever the pool is not empty. Each round throws the whole password away and draws a new
    // one.
    do {
        password.clear();
        for (int i = 0; i < length; ++i)
            password += pool.at(qsizetype(random.uniform(quint32(pool.size()))));
    } while (needEveryGroup && !hasEveryGroup(password, groups));
    return password;
}

QString GeneratePassPhrase(const QStringList& words, int count, const QString& separator,
                           RandomSource& random) {
    // An empty list gives an empty phrase. A count of zero or less also gives an empty text,
    // because the loop never runs.
    if (words.isEmpty())
        return {};
    QStringList drawn;
    // Words may repeat, because each draw is independent; this is what StrengthBits assumes for a
    // phrase.
    for (int i = 0; i < count; ++i)
        drawn << words.at(qsizetype(random.uniform(quint32(words.size()))));
    return drawn.join(separator);
}

std::optional<QStringList> LoadWordList(const QString& path, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        if (error)
            *error = QStringLiteral("%1: %2").arg(path, file.errorString());
        return std::nullopt;
    }
    QTextStream in(&file);
    QStringList words;
    QSet<QString> seen;
    while (!in.atEnd()) {
        // Lines are trimmed before the checks, so "word" and "  word " count as one word, and
        // surrounding spaces never reach a phrase.
        const QString word = in.readLine().trimmed();
        if (word.isEmpty() || seen.contains(word))
            continue;
        seen.insert(word);
        words << word;
    }
    // A single distinct word would make every phrase the same, giving log2(1) = 0 bits, so such a
    // file is refused.
    if (words.size() < 2) {
        if (error)
            *error = QStringLiteral("%1: no words").arg(path);
        return std::nullopt;
    }
    return words;
}

QString WordListPath() {
    // The path is taken relative to the executable's directory, not the working directory.
    return QCoreApplication::applicationDirPath() + QStringLiteral("/words/words.txt");
}

} // namespace tessel
