#!/usr/bin/env bash
# Installs the Debian packages that making and checking the .deb needs beyond the build's own
# (scripts/install-deps.sh): CPack's helpers, lintian, the AppStream and desktop-entry checkers.
set -euo pipefail

packages=(dpkg-dev file fakeroot lintian appstream desktop-file-utils)

exec "$(dirname "$0")/install-missing.sh" "${packages[@]}"
