#include "app/AddressUrl.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace tessel {

QUrl AddressUrl(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty())
        return {};
    if (t.startsWith(QLatin1Char('/')))
        return QUrl::fromLocalFile(t);
    if (t == QLatin1String("~") || t.startsWith(QLatin1String("~/")))
        return QUrl::fromLocalFile(QDir::homePath() + t.mid(1));
    // A scheme of two letters or more ("https:", "mailto:", "file:"); one letter would be a
    // drive of a path written elsewhere.
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:"));
    if (scheme.match(t).hasMatch())
        return QUrl(t, QUrl::TolerantMode);
    if (QFileInfo::exists(t))
        return QUrl::fromLocalFile(QFileInfo(t).absoluteFilePath());
    return QUrl::fromUserInput(t);
}

} // namespace tessel
