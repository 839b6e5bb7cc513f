#!/usr/bin/env bash
# Builds the Debian package tessel_<version>_<arch>.deb from the ordinary build in build/:
# installed under /usr, stripped, the browser bridge's manifests in the browsers' system-wide
# folders, the Depends worked out by dpkg-shlibdeps. Prints the package's path.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
"$root/scripts/install-package-deps.sh"
"$root/scripts/build.sh" >&2
rm -f "$root"/build/tessel_*.deb
cmake --build "$root/build" --target package >&2
ls "$root"/build/tessel_*.deb
