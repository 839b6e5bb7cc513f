/*
 * Puts secrets on the clipboard and later takes only those off again. It keeps a SHA-256 digest of
 * the last secret offered, not the secret itself. A single-shot timer, started by copy, calls
 * expire, which clears the clipboard only when both the hint format and the text's digest still
 * match.
 */
#include "app/ClipboardGuard.h"

#include <QClipboard>
#include <QCryptographicHash>
#include <QMimeData>
#include <QTimer>

namespace tessel {

namespace {

QByteArray digestOf(const QString& text) {
    return QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256);
}

} // namespace

ClipboardGuard::ClipboardGuard(QClipboard* clipboard, QObject* parent)
    : QObject(parent), clipboard_(clipboard), timer_(new QTimer(this)), delay_([] { return 10; }) {
    timer_->setSingleShot(true);
    connect(timer_, &QTimer::timeout, this, &ClipboardGuard::expire);
}

void ClipboardGuard::setDelaySeconds(int seconds) {
    setDelaySource([seconds] { return seconds; });
}

void ClipboardGuard::setDelaySource(std::function<int()> seconds) {
    delay_ = std::move(seconds);
    // A delay of zero also stops a running timer, so a secret that is already waiting stays on the
    // clipboard.
    if (delaySeconds() == 0)
        timer_->stop();
}

int ClipboardGuard::delaySeconds() const {
    // A negative setting counts as zero, so no timer starts for it.
    return qMax(0, delay_());
}

void ClipboardGuard::clear() {
    clipboard_->clear(QClipboard::Clipboard);
    digest_.clear();
    timer_->stop();
}

void ClipboardGuard::copy(const QString& text) {
    auto* mime = new QMimeData;
    mime->setText(text);
    mime->setData(kHintFormat, QByteArrayLiteral("secret"));
    // The clipboard proper only: a selection would hand the secret to any middle click.
    clipboard_->setMimeData(mime, QClipboard::Clipboard);
    digest_ = digestOf(text);
    if (const int seconds = delaySeconds(); seconds > 0)
        timer_->start(seconds * 1000);
}

bool ClipboardGuard::holdsOurs() const {
    if (digest_.isEmpty())
        return false;
    const QMimeData* now = clipboard_->mimeData(QClipboard::Clipboard);
    // The same text copied elsewhere lacks the hint format, so it is not taken for ours and is
    // left in place.
    return now && now->hasFormat(kHintFormat) && digestOf(now->text()) == digest_;
}

bool ClipboardGuard::clearIfOurs() {
    timer_->stop();
    const bool ours = holdsOurs();
    if (ours)
        clipboard_->clear(QClipboard::Clipboard);
    digest_.clear();
    return ours;
}

void ClipboardGuard::expire() {
    clearIfOurs();
}

} // namespace tessel
