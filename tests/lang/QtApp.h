#pragma once

#include <QApplication>

// Widget tests need one application object for the whole test binary.
inline QApplication& QtApp() {
    static int argc = 1;
    static char name[] = "lang_tests";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
    return app;
}

#include <ostream>

// Readable failure messages for texts.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}
