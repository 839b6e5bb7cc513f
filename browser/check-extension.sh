#!/usr/bin/env bash
# Checks that the unpacked Chromium extension loads without errors in Debian's Chromium:
# a fresh profile under Xvfb, the extension given with --load-extension, then
#  1. its service worker must be running under the fixed extension identifier (asked through
#     the browser's DevTools endpoint on the loopback address), and
#  2. the browser's log must hold no manifest or load error.
# The extensions page is photographed (developer mode on) to the folder given by
# ORVIK_SCREEN_DIR (default /tmp). Installs chromium when it is missing.
#   browser/check-extension.sh [unpacked-extension-folder]
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
ext="$(cd "${1:-$root/build/bin/extension/chromium}" && pwd)"
shots="${ORVIK_SCREEN_DIR:-/tmp}"
id="oeldgobmmekfbehmnbgeanlbokdhncnl"

SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
need=()
command -v chromium >/dev/null || need+=(chromium)
command -v Xvfb >/dev/null || need+=(xvfb)
command -v import >/dev/null || need+=(imagemagick)
if [ ${#need[@]} -gt 0 ]; then
  $SUDO apt-get update -q
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q --no-install-recommends "${need[@]}"
fi

work="$(mktemp -d)"
display=":$((90 + RANDOM % 9))"
port=$((19000 + RANDOM % 1000))
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
sleep 1

# Developer mode shows each extension's identifier and its errors on the extensions page.
mkdir -p "$work/profile/Default"
echo '{"extensions":{"ui":{"developer_mode":true}}}' >"$work/profile/Default/Preferences"

DISPLAY="$display" chromium \
  --user-data-dir="$work/profile" --load-extension="$ext" \
  --disable-features=DisableLoadExtensionCommandLineSwitch \
  --no-sandbox --disable-gpu --no-first-run --disable-background-networking \
  --disable-component-update --disable-sync --no-default-browser-check \
  --enable-logging=stderr --v=0 --remote-debugging-address=127.0.0.1 \
  --remote-debugging-port="$port" --window-position=0,0 --window-size=1280,1000 \
  chrome://extensions >"$work/stdout.log" 2>"$work/chromium.log" &
pids+=($!)

worker=""
for _ in $(seq 60); do
  sleep 0.5
  worker="$(python3 - "$port" "$id" <<'PY' 2>/dev/null || true
import json, sys, urllib.request
port, ext = sys.argv[1], sys.argv[2]
targets = json.load(urllib.request.urlopen(f"http://127.0.0.1:{port}/json/list", timeout=2))
for t in targets:
    if t.get("type") == "service_worker" and t.get("url", "").startswith(f"chrome-extension://{ext}/"):
        print(t["url"])
PY
)"
  [ -n "$worker" ] && break
done

# The page given on the command line may be refused; open it through DevTools instead.
python3 - "$port" <<'PY' >/dev/null 2>&1 || true
import sys, urllib.request
req = urllib.request.Request(f"http://127.0.0.1:{sys.argv[1]}/json/new?chrome://extensions", method="PUT")
urllib.request.urlopen(req, timeout=5).read()
PY
sleep 3
DISPLAY="$display" import -window root "$shots/orvik-chrome-extensions.png" || true

status=0
if [ -n "$worker" ]; then
  echo "OK: service worker running: $worker"
else
  echo "FAIL: no service worker of extension $id appeared"
  status=1
fi
if grep -Ei "manifest|failed to load extension|could not load|extension error|background.js" \
     "$work/chromium.log" >"$work/errors.log"; then
  echo "FAIL: the browser logged extension errors:"
  cat "$work/errors.log"
  status=1
else
  echo "OK: no manifest or load error in the browser's log"
fi
echo "Screenshot: $shots/orvik-chrome-extensions.png"
exit $status
