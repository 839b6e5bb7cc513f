#pragma once

#include <QApplication>

// One QApplication for the widget tests of this binary, made on first use. It is never
// destroyed: at exit Qt's own globals may already be gone.
inline QApplication& frameTestApp() {
    static int argc = 1;
    static char name[] = "frame_tests";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

#include <gtest/gtest.h>

// Fixtures whose members are widgets derive from this, so the application exists first.
class FrameWidgetTest : public ::testing::Test {
protected:
    FrameWidgetTest() { frameTestApp(); }
};
