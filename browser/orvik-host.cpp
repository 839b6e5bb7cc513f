// orvik-host: the native-messaging host of the Orvik extension, and its registration command.
#include "browser/HostProgram.h"

int main(int argc, char** argv) {
    return orvik::RunHost(argc, argv, orvik::LibraryBesideProgram(argv[0]));
}
