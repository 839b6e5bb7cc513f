#include "widgets/AccessKey.h"

namespace widgets {

QChar AccessKey(const QString& caption) {
    const qsizetype length = caption.size();
    if (length < 2)
        return {};
    const qsizetype first = caption.indexOf(u'&');
    if (first < 0 || first >= length - 1)
        return {};
    if (caption.at(first + 1) != u'&')
        return caption.at(first + 1).toLower();
    // The first "&" was doubled: only the next marker after it may still name a letter.
    const qsizetype next = caption.indexOf(u'&', first + 2);
    if (next < 0 || next >= length - 1 || caption.at(next + 1) == u'&')
        return {};
    return caption.at(next + 1).toLower();
}

} // namespace widgets
