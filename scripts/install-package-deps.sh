#!/usr/bin/env bash
# Installs the Debian packages that making and checking the .deb needs beyond the build's own
# (scripts/install-deps.sh): CPack's helpers, lintian, the AppStream and desktop-entry checkers.
set -euo pipefail

packages=(dpkg-dev file fakeroot lintian appstream desktop-file-utils)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
echo "Installing: ${missing[*]}"
$SUDO apt-get update -q
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
