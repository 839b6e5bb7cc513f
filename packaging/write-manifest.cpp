// Build tool: writes the browser bridge's native-messaging manifest for one browser family,
// naming the host program where the package installs it.
//   write-manifest chromium|firefox HOST-PROGRAM OUT.json
#include "ieext/NativeHostManifest.h"

#include <QFile>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    if (argc != 4 ||
        (std::strcmp(argv[1], "chromium") != 0 && std::strcmp(argv[1], "firefox") != 0)) {
        std::fprintf(stderr, "usage: write-manifest chromium|firefox HOST-PROGRAM OUT.json\n");
        return 2;
    }
    const auto family = std::strcmp(argv[1], "chromium") == 0 ? orvik::BrowserFamily::Chromium
                                                              : orvik::BrowserFamily::Firefox;
    QFile out(QString::fromLocal8Bit(argv[3]));
    const QByteArray manifest = orvik::NativeHostManifest(family, QString::fromLocal8Bit(argv[2]));
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        out.write(manifest) != manifest.size())
        return 1;
    return 0;
}
