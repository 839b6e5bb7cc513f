#!/usr/bin/env bash
# Takes pictures of tessel and of the library's add-link dialog under Xvfb, on demand, so that
# the repository keeps none it does not show. Every run starts from fresh vaults in a throw-away
# home folder.
# Usage: scripts/screenshots.sh [OUTDIR] [DISPLAY_NUMBER]   (default build/screenshots and :97)
# Needs a build (scripts/build.sh) and Xvfb, openbox, xdotool and ImageMagick (install-deps.sh).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="$(mkdir -p "${1:-$root/build/screenshots}" && cd "${1:-$root/build/screenshots}" && pwd)"
display=":${2:-97}"
bin="$root/build/bin"
work="$(mktemp -d)"
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

export HOME="$work/home" XDG_RUNTIME_DIR="$work/run" DISPLAY="$display"
export XDG_CONFIG_HOME="$HOME/.config" XDG_DATA_HOME="$HOME/.local/share"
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$HOME" "$XDG_RUNTIME_DIR"

Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
sleep 1
openbox >/dev/null 2>&1 &
pids+=($!)
sleep 1

shot() { sleep "${2:-1}"; import -display "$display" -window root "$out/$1.png"; echo "$out/$1.png"; }
# The first visible window whose title matches, waiting up to 20 seconds for it.
window() {
  local id=""
  for _ in $(seq 1 40); do
    id="$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1 || true)"
    [ -n "$id" ] && break
    sleep 0.5
  done
  echo "$id"
}
focus() { xdotool windowactivate --sync "$1" 2>/dev/null || xdotool windowfocus "$1"; }
# A point of a window, in parts of its width and height.
click_at() { # window x-fraction y-fraction button
  eval "$(xdotool getwindowgeometry --shell "$1")"
  xdotool mousemove "$(python3 -c "print(int($X + $WIDTH * $2))")" \
    "$(python3 -c "print(int($Y + $HEIGHT * $3))")" click "$4"
}

# name, place in the first-start language list
for language in "en 0" "de 3" "zh 1"; do
  set -- $language
  name="$1" place="$2"
  vault="$work/$name.ovk"
  "$bin/tessel" --vault "$vault" >/dev/null 2>&1 &
  pid=$!
  chooser="$(window '^Language$')"
  focus "$chooser"
  for _ in $(seq 1 "$place"); do xdotool key Down; done
  shot "$name-first-start-language"
  xdotool key Tab key space
  sleep 2
  main="$(window '^Orvik ')"
  shot "$name-logged-out"
  focus "$main"
  xdotool type 468
  xdotool key Return
  shot "$name-logged-in" 2
  # The group menu over the empty tree, then a new group.
  click_at "$main" 0.5 0.3 3
  shot "$name-group-menu"
  xdotool key Escape
  # The main menu from the tool strip's right-hand button.
  click_at "$main" 0.82 0.66 1
  shot "$name-main-menu"
  xdotool key Escape
  kill "$pid"
  wait "$pid" 2>/dev/null || true
done

# The library's add-link dialog, as the browser bridge opens it.
message='{"request":"ShowInfo","PageTITLE":"Example page","PageURL":"https://example.org/","URL":"","LinkType":"","SelText":"An example"}'
python3 - "$message" <<'PY' | ORVIK_VAULT="$work/en.ovk" "$bin/orvik-host" >/dev/null 2>&1 &
import struct, sys
body = sys.argv[1].encode()
sys.stdout.buffer.write(struct.pack("<I", len(body)) + body)
sys.stdout.flush()
import time; time.sleep(30)
PY
pids+=($!)
window 'Add' >/dev/null || true
shot "library-add-link-dialog" 3
