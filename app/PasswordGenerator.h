#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace tessel {

// A source of uniformly drawn whole numbers.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    // A number from 0 to upperBound - 1, each equally likely; upperBound is at least 1.
    virtual quint32 uniform(quint32 upperBound) = 0;
};

// The system's cryptographic generator, through libsodium.
class SystemRandom : public RandomSource {
public:
    SystemRandom();
    quint32 uniform(quint32 upperBound) override;
};

struct GeneratorOptions {
    enum class Mode { Characters, Words };

    static constexpr int kMinLength = 4;
    static constexpr int kMaxLength = 128;
    static constexpr int kMinWords = 3;
    static constexpr int kMaxWords = 20;

    Mode mode = Mode::Characters;
    int length = 20;
    bool lower = true;
    bool upper = true;
    bool digits = true;
    bool symbols = true;
    bool avoidLookAlike = false;
    int words = 6;
    QString separator = QStringLiteral("-");
};

// The characters that are easily taken for one another on screen or paper.
inline const QString kLookAlikes = QStringLiteral("0Oo1lI|");

// The chosen letter groups, each without the look-alikes when they are to be avoided.
QStringList CharacterGroups(const GeneratorOptions& options);
// All the characters a password may be drawn from; empty when no group is chosen.
QString CharacterPool(const GeneratorOptions& options);

// The strength of `length` independent draws from a pool of `poolSize` symbols, in bits:
// log2(poolSize) x length. 0 for an empty pool.
double StrengthBits(qsizetype poolSize, int length);

// A password of options.length characters from the pool. Every chosen group appears at least
// once when the length allows it, since sites often demand one of each; such a password is
// drawn uniformly among all that qualify. Empty when no group is chosen.
QString GeneratePassword(const GeneratorOptions& options, RandomSource& random);

// `count` words drawn independently from `words`, joined by `separator`.
QString GeneratePassPhrase(const QStringList& words, int count, const QString& separator,
                           RandomSource& random);

// The word list: one word a line, blank lines and repeats ignored. Nothing when the file
// cannot be read or holds fewer than two distinct words; `error` then says why.
std::optional<QStringList> LoadWordList(const QString& path, QString* error = nullptr);

// The word list that ships beside the program.
QString WordListPath();

} // namespace tessel
