/*
 * Turns an exported bookmarks HTML file into a FavoriteNode tree. LoadBookmarksHtml reads at most
 * 64 MiB through ReadBoundedFile and hands the bytes to ParseBookmarksHtml. ParseBookmarksHtml
 * decodes them to text, rejects text with no <a, <h3 or <dl at all, and lets one Parser walk the
 * text once from start to end. The Parser keeps a single position and one pending folder heading:
 * an <H3> waits until the next <DL> takes it as its folder's list, or becomes an empty folder when
 * any other entry comes first. A tree with no entries counts as an empty file.
 */
#include "app/tools/BookmarksHtml.h"

#include "app/tools/BoundedFile.h"
#include "lang/Messages.h"

#include <QRegularExpression>
#include <QStringDecoder>

namespace tessel {

namespace {

// The limit in bytes; messages give it in MiB by shifting right 20 bits, so 64 MiB is shown as 64.
constexpr qint64 kMaxHtmlSize = qint64(64) * 1024 * 1024;

QString decodeBytes(const QByteArray& bytes) {
    // A byte-order mark decides the encoding alone; the charset declaration is then not consulted.
    if (auto bom = QStringConverter::encodingForData(bytes)) {
        QStringDecoder decoder(*bom);
        return decoder.decode(bytes);
    }
    // <META ... CONTENT="text/html; charset=...">, within the head.
    static const QRegularExpression charset(
        QStringLiteral("charset\\s*=\\s*[\"']?([A-Za-z0-9_.:-]+)"),
        QRegularExpression::CaseInsensitiveOption);
    // Only the first 4096 bytes are searched, read as Latin-1 so each byte stays one character
    // whatever the encoding; e.g. content="text/html; charset=windows-1252" captures windows-1252.
    const QRegularExpressionMatch m = charset.match(QString::fromLatin1(bytes.left(4096)));
    if (m.hasMatch()) {
        const auto named = QStringConverter::encodingForName(m.captured(1).toLatin1().constData());
        // A declared UTF-8, or a name Qt does not know, falls through to the strict UTF-8 read
        // below, so a file that claims UTF-8 but holds other bytes still gets the Latin-1
        // fallback.
        if (named && *named != QStringConverter::Utf8) {
            QStringDecoder decoder(*named);
            return decoder.decode(bytes);
        }
    }
    // Any invalid byte sets hasError, and the whole file is then taken as Latin-1, which maps
    // every byte to some character.
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    return utf8.hasError() ? QString::fromLatin1(bytes) : text;
}

// Decodes the five XML entities, &nbsp; and numeric references; anything else is kept as written.
QString decodeEntities(const QString& text) {
    if (!text.contains(QLatin1Char('&')))
        return text;
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != QLatin1Char('&')) {
            out += text[i];
            continue;
        }
        const qsizetype end = text.indexOf(QLatin1Char(';'), i + 1);
        // With no ';' after it, or a name of more than nine characters, the '&' is copied as a
        // literal and scanning goes on with the next character; e.g. "a & b" stays as it is.
        if (end < 0 || end - i > 10) {
            out += text[i];
            continue;
        }
        const QString name = text.mid(i + 1, end - i - 1);
        char32_t code = 0;
        bool ok = false;
        if (name.startsWith(QLatin1String("#x")) || name.startsWith(QLatin1String("#X")))
            code = name.mid(2).toUInt(&ok, 16);
        else if (name.startsWith(QLatin1Char('#')))
            code = name.mid(1).toUInt(&ok, 10);
        else if (name == QLatin1String("amp"))
            code = '&', ok = true;
        else if (name == QLatin1String("lt"))
            code = '<', ok = true;
        else if (name == QLatin1String("gt"))
            code = '>', ok = true;
        else if (name == QLatin1String("quot"))
            code = '"', ok = true;
        else if (name == QLatin1String("apos"))
            code = '\'', ok = true;
        else if (name == QLatin1String("nbsp"))
            code = 0xa0, ok = true;
        // A reference that is unknown, malformed, zero, beyond U+10FFFF or a surrogate keeps its
        // '&', and the rest is copied as plain text; e.g. "&#233;" becomes é while "&#xD800;"
        // stays as written.
        if (!ok || code == 0 || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff)) {
            out += text[i];
            continue;
        }
        out += QString::fromUcs4(&code, 1);
        // Moves to the ';'; the loop's ++i then steps past it.
        i = end;
    }
    return out;
}

// Walks the text with a single cursor pos_ that only moves forward; t_ refers to the caller's
// string, which must outlive the parser.
class Parser {
public:
    explicit Parser(const QString& text) : t_(text) {}

    // Fills `folder` from the current place up to the end of its list (or of the text).
    void list(FavoriteNode& folder, int depth) {
        while (true) {
            const qsizetype open = t_.indexOf(QLatin1Char('<'), pos_);
            if (open < 0) {
                pos_ = t_.size();
                break;
            }
            pos_ = open;
            // A comment is skipped whole, so tags inside it are never read; an unclosed comment
            // ends the text.
            if (QStringView(t_).mid(pos_, 4) == QLatin1String("<!--")) {
                const qsizetype end = t_.indexOf(QLatin1String("-->"), pos_ + 4);
                pos_ = end < 0 ? t_.size() : end + 3;
                continue;
            }
            // Both are taken before dispatch: tagName reads at the '<', then tagText moves pos_
            // past the '>', so an entry's title starts right after its tag.
            const QString name = tagName();
            const QString tag = tagText();
            // The pending heading becomes an empty folder before the list ends, so a heading that
            // is the last thing in a list is kept.
            if (name == QLatin1String("/dl")) {
                flushPending(folder);
                if (depth > 0)
                    return;
                continue; // a stray end at the outermost level ends nothing
            }
            if (name == QLatin1String("h3")) {
                flushPending(folder);
                pending_ = plainText(textUntil(QLatin1String("</h3")));
                hasPending_ = true;
            } else if (name == QLatin1String("a")) {
                flushPending(folder);
                const QString title = plainText(textUntil(QLatin1String("</a")));
                AddBookmark(folder, title, attribute(tag, QLatin1String("href")));
            } else if (name == QLatin1String("dl")) {
                // Past kMaxFolderDepth the list is not built: its bookmarks only add to
                // folder.skipped and its heading is dropped, which bounds the recursion.
                if (depth >= kMaxFolderDepth) {
                    hasPending_ = false;
                    folder.skipped += skipList();
                } else if (!hasPending_) {
                    list(folder, depth + 1); // a list without a heading belongs to its folder
                } else {
                    // The key extends the parent's by '/' and the heading, e.g. root key "b.html"
                    // and heading "News" give "b.html/News".
                    FavoriteNode sub =
                        BookmarkFolder(folder.key + QLatin1Char('/') + pending_, pending_);
                    hasPending_ = false;
                    list(sub, depth + 1);
                    folder.children << sub;
                }
            }
        }
        // Reached when the text runs out, so a list whose </DL> is missing still keeps its pending
        // heading.
        flushPending(folder);
    }

private:
    // A folder heading without a list of its own is an empty folder.
    void flushPending(FavoriteNode& folder) {
        if (hasPending_)
            folder.children << BookmarkFolder(folder.key + QLatin1Char('/') + pending_, pending_);
        hasPending_ = false;
    }

    // The lower-case name of the tag at pos_ ("a", "/dl"), pos_ left on the '<'.
    QString tagName() const {
        qsizetype i = pos_ + 1;
        // Letters, digits and '/' make up the name, so "<DT><A" gives "dt" and "</DL>" gives
        // "/dl"; tags with other names are passed over by list.
        while (i < t_.size() && (t_[i].isLetterOrNumber() || t_[i] == QLatin1Char('/')))
            ++i;
        return t_.mid(pos_ + 1, i - pos_ - 1).toLower();
    }

    // The whole tag from '<' to its '>' (quoted values may hold '>'); pos_ moves past it.
    QString tagText() {
        const qsizetype start = pos_;
        QChar quote;
        // A '>' inside quotes does not end the tag, so HREF="a>b" stays whole; without any '>' the
        // tag runs to the end of the text.
        qsizetype i = pos_ + 1;
        for (; i < t_.size(); ++i) {
            const QChar c = t_[i];
            if (!quote.isNull()) {
                if (c == quote)
                    quote = QChar();
            } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
                quote = c;
            } else if (c == QLatin1Char('>')) {
                break;
            }
        }
        pos_ = qMin(i + 1, t_.size());
        return t_.mid(start, pos_ - start);
    }

    // The text up to the closing tag, or up to the next list or entry when the closing tag is
    // missing; pos_ moves past what was read. Each character is looked at once.
    QString textUntil(QLatin1String closing) {
        const qsizetype start = pos_;
        qsizetype i = pos_;
        bool closed = false;
        for (;; ++i) {
            // Jumps from '<' to '<', so the text between tags is never scanned character by
            // character.
            i = t_.indexOf(QLatin1Char('<'), i);
            if (i < 0) {
                i = t_.size();
                break;
            }
            const QStringView rest = QStringView(t_).mid(i, 5);
            if (rest.startsWith(closing, Qt::CaseInsensitive)) {
                closed = true;
                break;
            }
            // A missing </A> or </H3> ends the title at the next <DL>, <DT> or </DL>, and that tag
            // is left for list to read.
            if (rest.startsWith(QLatin1String("<dl"), Qt::CaseInsensitive) ||
                rest.startsWith(QLatin1String("<dt"), Qt::CaseInsensitive) ||
                rest.startsWith(QLatin1String("</dl"), Qt::CaseInsensitive))
                break;
        }
        const QString text = t_.mid(start, i - start);
        pos_ = i;
        // Only a closing tag that was found is consumed, up to its '>'.
        if (closed) {
            const qsizetype gt = t_.indexOf(QLatin1Char('>'), i);
            pos_ = gt < 0 ? t_.size() : gt + 1;
        }
        return text;
    }

    // Text with any inner tags removed, entities decoded and white space folded.
    static QString plainText(const QString& html) {
        QString text;
        bool inTag = false;
        // Tags inside a title, such as <B>, are dropped before entities are decoded, so an encoded
        // "&lt;b&gt;" survives as text.
        for (const QChar c : html) {
            if (c == QLatin1Char('<'))
                inTag = true;
            else if (c == QLatin1Char('>'))
                inTag = false;
            else if (!inTag)
                text += c;
        }
        return decodeEntities(text).simplified();
    }

    static QString attribute(const QString& tag, QLatin1String name) {
        // Matches name=value after white space, with the value in double quotes, in single quotes
        // or bare up to white space or '>'; e.g. <A HREF='x?a=1&amp;b=2'> gives x?a=1&b=2.
        static const QRegularExpression attr(QStringLiteral(
            "\\s([A-Za-z_:][-A-Za-z0-9_:.]*)\\s*=\\s*(\"([^\"]*)\"|'([^']*)'|([^\\s>]+))"));
        for (auto it = attr.globalMatch(tag); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            // The first attribute with that name, in any letter case, wins.
            if (m.captured(1).compare(name, Qt::CaseInsensitive) != 0)
                continue;
            for (int group : {3, 4, 5})
                if (m.capturedStart(group) >= 0)
                    return decodeEntities(m.captured(group));
        }
        return QString();
    }

    // Skips a list nested too deep, counting its bookmarks; no recursion.
    int skipList() {
        // Starts at one because list has already read the opening <DL>; each nested <DL> adds a
        // level, each </DL> closes one, and every <A> counts as one skipped bookmark.
        int level = 1;
        int count = 0;
        while (level > 0) {
            const qsizetype open = t_.indexOf(QLatin1Char('<'), pos_);
            if (open < 0) {
                pos_ = t_.size();
                break;
            }
            pos_ = open;
            const QString name = tagName();
            tagText();
            if (name == QLatin1String("dl"))
                ++level;
            else if (name == QLatin1String("/dl"))
                --level;
            else if (name == QLatin1String("a"))
                ++count;
        }
        return count;
    }

    const QString& t_;
    qsizetype pos_ = 0;
    // The text of an <H3> still waiting for its list; hasPending_ tells an empty heading apart
    // from none.
    QString pending_;
    bool hasPending_ = false;
};

int countEntries(const FavoriteNode& node) {
    // Folders count as entries along with bookmarks and skipped bookmarks, so a file that holds
    // only an empty folder heading is not reported empty.
    int count = node.children.size() + node.skipped;
    for (const FavoriteNode& child : node.children)
        count += countEntries(child);
    return count;
}

} // namespace

BookmarkSource ParseBookmarksHtml(const QByteArray& bytes, const QString& path,
                                  const QString& rootText) {
    FavoriteNode root = BookmarkFolder(path, rootText);
    if (bytes.trimmed().isEmpty())
        return FailedSource(root, lang::Message(lang::Msg::BookmarksEmpty).arg(path));
    const QString text = decodeBytes(bytes);
    // Text without any of the three tags, in any letter case, is reported as damaged rather than
    // empty.
    if (!text.contains(QLatin1String("<a"), Qt::CaseInsensitive) &&
        !text.contains(QLatin1String("<h3"), Qt::CaseInsensitive) &&
        !text.contains(QLatin1String("<dl"), Qt::CaseInsensitive))
        return FailedSource(root, lang::Message(lang::Msg::BookmarksDamaged).arg(path));
    Parser parser(text);
    // The outermost list is the root itself; anything after its end is read into it as well.
    parser.list(root, 0);
    if (countEntries(root) == 0)
        return FailedSource(root, lang::Message(lang::Msg::BookmarksEmpty).arg(path));
    return BookmarkSource{root, QString()};
}

BookmarkSource LoadBookmarksHtml(const QString& path, const QString& rootText) {
    // Passing true follows a symbolic link to the exported file; a FIFO, device or directory under
    // the name comes back as NotRegular.
    const BoundedRead file = ReadBoundedFile(path, kMaxHtmlSize, true);
    switch (file.status) {
    case BoundedRead::Read:
        return ParseBookmarksHtml(file.contents, path, rootText);
    case BoundedRead::TooLarge:
        return FailedSource(
            BookmarkFolder(path, rootText),
            lang::Message(lang::Msg::BookmarksTooLarge).arg(path).arg(kMaxHtmlSize >> 20));
    // Anything but a regular file is reported as a damaged file, with no system reason.
    case BoundedRead::NotRegular:
        return FailedSource(BookmarkFolder(path, rootText),
                            lang::Message(lang::Msg::BookmarksDamaged).arg(path));
    case BoundedRead::Unreadable:
        break;
    }
    return FailedSource(BookmarkFolder(path, rootText),
                        lang::Message(lang::Msg::BookmarksUnreadable).arg(path, file.reason));
}

} // namespace tessel
