// Any bytes as a favourite file: reading it must not fault, and whatever it does to the file
// keeps the user's lines: either the file is left alone, or the program's section is appended
// after the original bytes in the file's own line end, or (two differing visit marks) only
// "LastVisit=" lines change. CR, LF and CR LF each end a line; a file over the size limit is
// never touched.
#include "app/tools/CFavoriteItem.h"
#include "fuzz/FuzzScratch.h"

#include <QList>

#include <cstdint>
#include <cstdlib>

namespace {

QList<QByteArray> lines(const QByteArray& bytes) {
    QList<QByteArray> out;
    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype end = start;
        while (end < bytes.size() && bytes[end] != '\n' && bytes[end] != '\r')
            ++end;
        if (end < bytes.size())
            end += (bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n') ? 2 : 1;
        out << bytes.mid(start, end - start);
        start = end;
    }
    return out;
}

// The section the program appends, in the file's first line end (CR LF for a file without one).
QByteArray appended(const QByteArray& bytes) {
    QByteArray end = "\r\n";
    for (const QByteArray& line : lines(bytes)) {
        QByteArray text = line;
        while (text.endsWith('\n') || text.endsWith('\r'))
            text.chop(1);
        if (text.size() < line.size()) {
            end = line.mid(text.size());
            break;
        }
    }
    return end + "[VB FCC]" + end + "LastModified=Not available" + end + "LastVisit=Not available" +
           end;
}

bool hasSection(const QByteArray& bytes) {
    for (QByteArray line : lines(bytes)) {
        while (line.endsWith('\n') || line.endsWith('\r'))
            line.chop(1);
        if (line == tessel::CFavoriteItem::kSection)
            return true;
    }
    return false;
}

// Every line of after equals the line of before, except "LastVisit=" lines.
bool onlyVisitsChanged(const QByteArray& before, const QByteArray& after) {
    const QList<QByteArray> a = lines(before);
    const QList<QByteArray> b = lines(after);
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (a[i] != b[i] && !(a[i].startsWith("LastVisit=") && b[i].startsWith("LastVisit=")))
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray original(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString path = ScratchFile(QStringLiteral("link.url"));
    WriteScratch(path, original);

    tessel::CFavoriteItem item;
    item.setPath(path);
    const QByteArray after = ReadScratch(path);

    if (original.size() > tessel::CFavoriteItem::kMaxFileSize) {
        if (after != original || !item.URL().isEmpty())
            std::abort();
        return 0;
    }
    if (!hasSection(original)) {
        if (after != original + appended(original))
            std::abort();
        if (item.LastModified() != QLatin1String("Not available") ||
            item.LastVisit() != QLatin1String("Not available"))
            std::abort();
    } else if (after != original && !onlyVisitsChanged(original, after)) {
        std::abort();
    }
    if (item.URL().contains(QLatin1Char('\n')) || item.URL().endsWith(QLatin1Char('\r')))
        std::abort();

    // A second reading of the file as the first left it changes nothing more.
    tessel::CFavoriteItem again;
    again.setPath(path);
    const QByteArray third = ReadScratch(path);
    if (third != after && !onlyVisitsChanged(after, third))
        std::abort();
    return 0;
}
