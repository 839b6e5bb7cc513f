#include "app/tools/CFavoriteItem.h"

#include "app/tools/BoundedFile.h"

#include <QFile>
#include <QList>
#include <QSaveFile>

namespace tessel {

namespace {

// The file's lines, each with its own line end (CR LF, a lone LF or a lone CR alike), so that a
// rewrite copies the others byte for byte. Only a regular file of at most kMaxFileSize bytes is
// read; the path must name the file itself, not a link to it.
CFavoriteItem::Status readLines(const QString& path, QList<QByteArray>& lines) {
    const BoundedRead file = ReadBoundedFile(path, CFavoriteItem::kMaxFileSize, false);
    switch (file.status) {
    case BoundedRead::Read:
        break;
    case BoundedRead::Unreadable:
        return CFavoriteItem::Unreadable;
    case BoundedRead::NotRegular:
    case BoundedRead::TooLarge:
        return CFavoriteItem::Refused;
    }
    const QByteArray& all = file.contents;
    qsizetype start = 0;
    while (start < all.size()) {
        qsizetype end = start;
        while (end < all.size() && all[end] != '\n' && all[end] != '\r')
            ++end;
        if (end < all.size())
            end += (all[end] == '\r' && end + 1 < all.size() && all[end + 1] == '\n') ? 2 : 1;
        lines << all.mid(start, end - start);
        start = end;
    }
    return CFavoriteItem::Read;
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

// The line end that the file itself uses (its first one); CR LF for a file without any.
QByteArray lineEndOfFile(const QList<QByteArray>& lines) {
    for (const QByteArray& line : lines)
        if (const QByteArray end = lineEndOf(line); !end.isEmpty())
            return end;
    return QByteArrayLiteral("\r\n");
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
    status_ = readLines(path_, lines);
    if (status_ != Read)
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
    if (readLines(path_, lines) != Read)
        return false;
    const QByteArray end = lineEndOfFile(lines);
    QByteArray contents = lines.join();
    contents += end + kSection + end + "LastModified=" + kNotAvailable + end +
                "LastVisit=" + kNotAvailable + end;
    return replaceFile(path_, contents);
}

bool CFavoriteItem::rewriteKey(const QString& key, const QString& value) {
    QList<QByteArray> lines;
    if (readLines(path_, lines) != Read)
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
