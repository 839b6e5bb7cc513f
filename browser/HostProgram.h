#pragma once

#include <QString>

#include <functional>

namespace orvik {

// The host program a browser starts for the Orvik extension (native messaging), and the command
// a user runs to register the library for the browsers:
//   --register     record the class and install the browsers' host manifests
//   --unregister   remove exactly what --register installed
//   --check        load the library and try its component, without a display or a vault
// Started by a browser it reads one message from standard input, hands it to the library's
// component and answers once the add-link dialog has closed. `onApplication` runs once the
// application object exists, before the dialog opens.
int RunHost(int argc, char** argv, const QString& library,
            const std::function<void()>& onApplication = {});

// libOrvik.so in the program's own folder, as the kernel knows it.
QString LibraryBesideProgram(const char* argv0);

} // namespace orvik
