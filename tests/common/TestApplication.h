#pragma once

#include <QApplication>
#include <QString>

#include <ostream>

// The one application object of a test binary. The test main makes it before the first test and
// keeps it to the very end of the process: widgets that a test helper keeps in a static must
// never outlive it.
QApplication& TestApp();

// Readable failure messages for texts.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}
