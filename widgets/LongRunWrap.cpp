#include "widgets/LongRunWrap.h"

#include <QPlainTextEdit>
#include <QTextBoundaryFinder>
#include <QTextDocument>

namespace widgets {

namespace {

// True when text has more than `limit` characters in a row without a blank, tab or line break:
// a cheap first look, since a run without a place to break lies within such a run.
bool HasLongSpaceFreeRun(QStringView text, qsizetype limit) {
    qsizetype run = 0;
    for (const QChar c : text) {
        const bool breaks = c == u' ' || c == u'\t' || c == u'\n' || c == QChar::ParagraphSeparator;
        run = breaks ? 0 : run + 1;
        if (run > limit)
            return true;
    }
    return false;
}

} // namespace

QTextOption::WrapMode LongRunWrap::FittingMode(QStringView text) {
    if (!HasLongSpaceFreeRun(text, kLongestWordRun))
        return QTextOption::WrapAtWordBoundaryOrAnywhere;
    // The places where the layout may break a line (after "/" or "-" in an address, too).
    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, text.data(), text.size());
    qsizetype last = 0;
    for (qsizetype next = breaks.toNextBoundary(); next != -1; next = breaks.toNextBoundary()) {
        if (next - last > kLongestWordRun)
            return QTextOption::WrapAnywhere;
        last = next;
    }
    return QTextOption::WrapAtWordBoundaryOrAnywhere;
}

LongRunWrap::LongRunWrap(QPlainTextEdit* box) : QObject(box), box_(box) {
    // Lines are wrapped to the box's width, so nothing is ever to the side of it; a glyph that
    // overhangs the width by a pixel must not bring up a scroll bar.
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The document announces a change before its layout takes it in, so the mode chosen here
    // is the one the new text is laid out with.
    connect(box->document(), &QTextDocument::contentsChange, this, &LongRunWrap::follow);
    follow();
}

void LongRunWrap::SetPlainText(QPlainTextEdit* box, const QString& text) {
    const QTextOption::WrapMode mode = FittingMode(text);
    // The box's own follower would otherwise switch to the mode of the empty box that
    // setPlainText passes through, and back, laying the text out twice.
    auto* follower = box->findChild<LongRunWrap*>(QString(), Qt::FindDirectChildrenOnly);
    if (follower)
        follower->following_ = false;
    if (box->wordWrapMode() != mode) {
        box->clear(); // the old text is not laid out again in the new mode
        box->setWordWrapMode(mode);
    }
    box->setPlainText(text);
    if (follower)
        follower->following_ = true;
}

void LongRunWrap::follow() {
    if (!following_)
        return;
    const QTextOption::WrapMode mode = FittingMode(box_->document()->toPlainText());
    if (box_->wordWrapMode() != mode)
        box_->setWordWrapMode(mode);
}

} // namespace widgets
