// The main of every test binary: one QApplication, offscreen unless a platform is named, made
// before any test runs.
#include "tests/common/TestApplication.h"

#include <gtest/gtest.h>

namespace {
QApplication* theApp = nullptr;
} // namespace

QApplication& TestApp() {
    return *theApp;
}

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    // Never destroyed: at exit, objects that statics still hold are released after main returns,
    // and an application torn down before them would crash the binary after all tests passed.
    theApp = new QApplication(argc, argv);
    return RUN_ALL_TESTS();
}
