#include "LongRunWrap.h"

#include <QPlainTextEdit>
#include <QTextDocument>

namespace widgets {

QTextOption::WrapMode LongRunWrap::FittingMode(QStringView text) {
    qsizetype run = 0;
    for (const QChar c : text) {
        run = c.isSpace() ? 0 : run + 1;
        if (run > kLongestWordRun)
            return QTextOption::WrapAnywhere;
    }
    return QTextOption::WrapAtWordBoundaryOrAnywhere;
}

LongRunWrap::LongRunWrap(QPlainTextEdit* box) : QObject(box), box_(box) {
    // The document announces a change before its layout takes it in, so the mode chosen here
    // is the one the new text is laid out with.
    connect(box->document(), &QTextDocument::contentsChange, this, &LongRunWrap::follow);
    follow();
}

void LongRunWrap::follow() {
    const QTextOption::WrapMode mode = FittingMode(box_->document()->toPlainText());
    if (box_->wordWrapMode() != mode)
        box_->setWordWrapMode(mode);
}

} // namespace widgets
