#!/usr/bin/env bash
# Makes the package and checks it as an administrator would meet it: lintian without errors,
# valid AppStream metadata and desktop entry, installed with apt, the program and the browser
# bridge's host run from the installed files, then purged with nothing of it left behind.
# Installs into this machine's system: meant for CI and throw-away machines.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
deb="$("$root/scripts/package.sh")"
echo "== $deb"
dpkg-deb --info "$deb" | sed -n '/Package:/,$p'

echo "== lintian"
lintian --fail-on error "$deb"

echo "== install"
DEBIAN_FRONTEND=noninteractive apt-get install -y -q "$deb" >/dev/null
files="$(mktemp)"
trap 'rm -f "$files"' EXIT
dpkg-query -L tessel > "$files"

appstreamcli validate --no-net /usr/share/metainfo/net.tessel.Tessel.metainfo.xml
desktop-file-validate /usr/share/applications/net.tessel.Tessel.desktop
for size in 16 22 24 32 48 64 128 256; do
  test -s "/usr/share/icons/hicolor/${size}x${size}/apps/net.tessel.Tessel.png"
done
test -s /usr/share/icons/hicolor/scalable/apps/net.tessel.Tessel.svg
man -w tessel >/dev/null 2>&1 || test -s /usr/share/man/man1/tessel.1.gz
test "$(command -v tessel)" = /usr/bin/tessel
/usr/bin/tessel --version
host="$(dirname "$(readlink -f /usr/bin/tessel)")/orvik-host"
for manifest in /etc/chromium/native-messaging-hosts/orvik.ieextension.json \
                /usr/lib/mozilla/native-messaging-hosts/orvik.ieextension.json; do
  grep -q "\"path\": \"$host\"" "$manifest" || { echo "$manifest does not name $host"; exit 1; }
done
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$host" --check

echo "== purge"
DEBIAN_FRONTEND=noninteractive apt-get purge -y -q tessel >/dev/null
if dpkg-query -W tessel >/dev/null 2>&1 && \
   [ "$(dpkg-query -W -f='${db:Status-Abbrev}' tessel)" != "un " ]; then
  echo "tessel is still known to dpkg after the purge"; exit 1
fi
left=0
while read -r path; do
  # Folders shared with other packages (/usr, /etc, ...) stay; anything of tessel's own must go.
  if [ -e "$path" ] && ! dpkg-query -S "$path" >/dev/null 2>&1; then
    echo "left behind: $path"; left=1
  fi
done < "$files"
[ "$left" -eq 0 ]
echo "package checked: installs, runs and purges cleanly"
