#pragma once

#include <QApplication>

// The one application object of a widget test binary, made on first use and never destroyed:
// devices that the test helpers create must not outlive it at exit.
inline QApplication& QtApp() {
    static int argc = 1;
    static char name[] = "tools_dialog_tests";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}
