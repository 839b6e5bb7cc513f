#include "CFavoriteItem.h"

#include <QFile>
#include <QList>
#include <QSaveFile>

namespace tessel {

namespace {

// The file's lines, each with its own line end, so that a rewrite copies the others byte for
// byte.
bool readLines(const QString& path, QList<QByteArray>& lines) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray all = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return false;
    qsizetype start = 0;
    while (start < all.size()) {
        qsizetype end = all.indexOf('\n', start);
        end = end < 0 ? all.size() : end + 1;
        lines << all.mid(start, end - start);
        start = end;
    }
    return true;
}

QByteArray withoutLineEnd(const QByteArray& line) {
    QByteArray text = line;
    while (text.endsWith('\n') || text.endsWith('\r'))
        text.chop(1);
    return text;
}

QByteArray lineEndOf(const QByteArray& line) {
    return line.mid(withoutLineEnd(line).size());
}

QString valueAfter(const QByteArray& text, qsizetype keyLength) {
    return QString::fromUtf8(text.mid(keyLength));
}

bool replaceFile(const QString& path, const QByteArray& contents) {
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    if (out.write(contents) != contents.size())
        return false;
    return out.commit();
}

} // namespace

void CFavoriteItem::setPath(const QString& path) {
    path_ = path;
    read();
}

void CFavoriteItem::read() {
    url_.clear();
    lastModified_.clear();
    lastVisit_.clear();
    QList<QByteArray> lines;
    if (!readLines(path_, lines))
        return; // an unreadable favourite is listed without an address and left alone
    bool inSection = false;
    bool visitSeen = false;
    for (const QByteArray& line : lines) {
        const QByteArray text = withoutLineEnd(line);
        if (text.startsWith("URL=")) {
            url_ = valueAfter(text, 4);
        } else if (text == kSection) {
            inSection = true;
        } else if (inSection && text.startsWith("LastModified=")) {
            lastModified_ = valueAfter(text, 13);
        } else if (inSection && text.startsWith("LastVisit=")) {
            const QString visit = valueAfter(text, 10);
            if (!visitSeen) {
                lastVisit_ = visit;
                visitSeen = true;
            } else if (visit != lastVisit_) {
                // Two differing visit marks: keep the first everywhere and read no further.
                rewriteKey(QStringLiteral("LastVisit"), lastVisit_);
                return;
            }
        }
    }
    if (!inSection && appendSection()) {
        lastModified_ = QLatin1String(kNotAvailable);
        lastVisit_ = QLatin1String(kNotAvailable);
    }
}

bool CFavoriteItem::appendSection() {
    QList<QByteArray> lines;
    if (!readLines(path_, lines))
        return false;
    QByteArray contents = lines.join();
    contents += QByteArrayLiteral("\r\n") + kSection + "\r\nLastModified=" + kNotAvailable +
                "\r\nLastVisit=" + kNotAvailable + "\r\n";
    return replaceFile(path_, contents);
}

bool CFavoriteItem::rewriteKey(const QString& key, const QString& value) {
    QList<QByteArray> lines;
    if (!readLines(path_, lines))
        return false;
    const QByteArray prefix = key.toUtf8() + '=';
    QByteArray contents;
    for (const QByteArray& line : lines) {
        if (line.startsWith(prefix))
            contents += prefix + value.toUtf8() + lineEndOf(line);
        else
            contents += line;
    }
    return replaceFile(path_, contents);
}

bool CFavoriteItem::setURL(const QString& value) {
    if (!rewriteKey(QStringLiteral("URL"), value))
        return false;
    url_ = value;
    return true;
}

bool CFavoriteItem::setLastModified(const QString& value) {
    if (!rewriteKey(QStringLiteral("LastModified"), value))
        return false;
    lastModified_ = value;
    return true;
}

bool CFavoriteItem::setLastVisit(const QString& value) {
    if (!rewriteKey(QStringLiteral("LastVisit"), value))
        return false;
    lastVisit_ = value;
    return true;
}

} // namespace tessel
