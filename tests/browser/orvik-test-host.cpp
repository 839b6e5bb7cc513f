// The host program as the browser tests run it: the shipped host's code with the dialog driver
// that answers the add-link dialog in code, and the library of this build.
#include "browser/HostProgram.h"
#include "tests/browser/TestDialogDriver.h"

int main(int argc, char** argv) {
    return orvik::RunHost(argc, argv, QStringLiteral(TESSEL_BIN_DIR "/libOrvik.so"),
                          [] { orvik::TestDialogDriver::installFromEnvironment(); });
}
