#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>

class QClipboard;
class QTimer;

namespace tessel {

// Puts a user ID or password on the clipboard and takes it off again. Both are offered with
// the hint that tells clipboard managers not to keep them, and only to the clipboard proper:
// never to the window system's selection. After the set delay, at log-off and at exit the
// clipboard is emptied, but only while it still holds what was put there: anything the user
// copied since is left alone.
class ClipboardGuard : public QObject {
    Q_OBJECT
public:
    static inline const QString kHintFormat = QStringLiteral("x-kde-passwordManagerHint");

    explicit ClipboardGuard(QClipboard* clipboard, QObject* parent = nullptr);

    // Seconds before a copied secret leaves the clipboard; 0 keeps it there. Either fixed, or
    // read at every copy from where the setting lives, so a changed setting applies at once.
    void setDelaySeconds(int seconds);
    void setDelaySource(std::function<int()> seconds);
    int delaySeconds() const;

    // Empties the clipboard, as every click on an editor caption first does.
    void clear();
    // Offers `text` as a secret and starts the delay.
    void copy(const QString& text);
    // Empties the clipboard if it still holds the last secret offered; true when it did.
    bool clearIfOurs();

    // The delay's timer: running while a secret waits to be taken off.
    QTimer* timer() const { return timer_; }

public slots:
    // The delay ran out.
    void expire();

private:
    bool holdsOurs() const;

    QClipboard* clipboard_;
    QTimer* timer_;
    std::function<int()> delay_;
    QByteArray digest_; // of the last secret offered; the secret itself is not kept
};

} // namespace tessel
