#!/usr/bin/env bash
# Installs those of the named Debian packages that are not installed yet, as root or through
# sudo; does nothing when all are present. The one place that knows how the project installs.
set -euo pipefail
# Everything it says goes to stderr: callers such as package.sh print their result on stdout.
exec 1>&2

missing=()
for p in "$@"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
echo "Installing: ${missing[*]}"
$SUDO apt-get update -q
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
