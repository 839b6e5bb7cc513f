#pragma once

#include <QObject>
#include <QStringView>
#include <QTextOption>

class QPlainTextEdit;

namespace widgets {

// Keeps a wrapping text box fast with text of any length. Qt's word wrap, on every line it
// lays out, measures ahead up to the next place where a line may break; a long run without
// such a place (an address, a token, a pasted blob) is measured again for each of its lines,
// which costs time growing as the square of the run's length (a 256k-character title took half
// a minute). A box whose text holds such a run wraps anywhere instead, which measures each
// character once; any other text keeps its word wrap.
class LongRunWrap : public QObject {
    Q_OBJECT
public:
    // Runs longer than this many characters make a box wrap anywhere. Far wider than a line,
    // so ordinary text never meets it; short enough that the look-ahead stays a small cost.
    static constexpr qsizetype kLongestWordRun = 256;

    // The wrap mode for text: anywhere when it holds a run of more than kLongestWordRun
    // characters without a place where a line may break (white space, or after "/" or "-" and
    // the like, by the Unicode line-breaking rules the layout follows), else at those places
    // (anywhere within a word longer than a line).
    static QTextOption::WrapMode FittingMode(QStringView text);

    // Attaches to box (as its child): the mode follows every change of the text and is set
    // before the change is laid out.
    explicit LongRunWrap(QPlainTextEdit* box);

    // Replaces box's text, its wrap mode chosen first, so that the text is laid out once, in
    // that mode, rather than once in the old mode and again in the new.
    static void SetPlainText(QPlainTextEdit* box, const QString& text);

private:
    void follow();

    QPlainTextEdit* box_;
    bool following_ = true;
};

} // namespace widgets
