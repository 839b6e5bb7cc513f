#!/usr/bin/env bash
# Installs every Debian package the project builds, tests and runs with.
# Runs as root, or through sudo; does nothing when all are present.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev
  libsqlcipher-dev sqlcipher
  libsodium-dev
  zlib1g-dev
  dbus-daemon dbus-bin
  qt6-translations-l10n
  libxcb1-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth xdotool imagemagick x11-utils
  fonts-dejavu-core fonts-noto-cjk
  clang libclang-rt-14-dev clang-format
)

exec "$(dirname "$0")/install-missing.sh" "${packages[@]}"
