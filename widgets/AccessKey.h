#pragma once

#include <QChar>
#include <QString>

namespace widgets {

// The access letter of a caption, lower-cased: the character after the first single "&"
// ("&&" shows a literal "&"). A null QChar when the caption has none.
QChar AccessKey(const QString& caption);

} // namespace widgets
