/*
 * A masked password line edit that watches the window system's selection and clears it whenever
 * this program owns it and it holds the box's selected text.
 */
#include "app/SecretBox.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace tessel {

SecretBox::SecretBox(QWidget* parent) : QLineEdit(parent) {
    setEchoMode(QLineEdit::Password);
    connect(QGuiApplication::clipboard(), &QClipboard::selectionChanged, this,
            &SecretBox::withdrawSelection);
}

void SecretBox::setShown(bool shown) {
    setEchoMode(shown ? QLineEdit::Normal : QLineEdit::Password);
}

void SecretBox::withdrawSelection() {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard->supportsSelection() || !clipboard->ownsSelection())
        return;
    const QMimeData* offered = clipboard->mimeData(QClipboard::Selection);
    // Empty text never matches, so a box with nothing selected never clears a selection made
    // elsewhere.
    if (offered && !offered->text().isEmpty() && offered->text() == selectedText())
        clipboard->clear(QClipboard::Selection);
}

} // namespace tessel
