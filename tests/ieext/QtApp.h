#pragma once

#include <QApplication>
#include <QString>

#include <ostream>

// Widget tests need one application object for the whole test binary. It is never destroyed:
// at exit Qt's own globals may already be gone, and tearing the application down after them
// crashes.
inline QApplication& QtApp() {
    static int argc = 1;
    static char name[] = "ieext_tests";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

// Readable failure messages for texts.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}
