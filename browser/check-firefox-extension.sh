#!/usr/bin/env bash
# Checks that the Firefox extension installs and is active in Debian's Firefox ESR: the unpacked
# extension is zipped into a fresh profile's extensions folder (unsigned extensions are allowed
# in ESR builds by a preference), Firefox starts headless, and the profile's add-on record must
# show the extension active and not disabled by the browser. Installs firefox-esr when missing.
#   browser/check-firefox-extension.sh [unpacked-extension-folder]
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
ext="$(cd "${1:-$root/build/bin/extension/firefox}" && pwd)"
id="ieextension@orvik"

SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
need=()
command -v firefox-esr >/dev/null || need+=(firefox-esr)
command -v zip >/dev/null || need+=(zip)
if [ ${#need[@]} -gt 0 ]; then
  $SUDO apt-get update -q
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q --no-install-recommends "${need[@]}"
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/profile/extensions"
(cd "$ext" && zip -q -r "$work/profile/extensions/$id.xpi" .)
cat >"$work/profile/user.js" <<'PREFS'
user_pref("xpinstall.signatures.required", false);
user_pref("extensions.autoDisableScopes", 0);
user_pref("extensions.enabledScopes", 15);
user_pref("browser.shell.checkDefaultBrowser", false);
user_pref("datareporting.policy.dataSubmissionEnabled", false);
user_pref("app.update.enabled", false);
PREFS

# Firefox writes its add-on record at start-up; it is stopped once the record is there.
firefox-esr --headless --no-remote --profile "$work/profile" about:blank >/dev/null 2>&1 &
ff=$!
for _ in $(seq 60); do
  sleep 0.5
  grep -q "\"$id\"" "$work/profile/extensions.json" 2>/dev/null && break
done
sleep 2
kill "$ff" 2>/dev/null || true
wait "$ff" 2>/dev/null || true

python3 - "$work/profile/extensions.json" "$id" <<'PY'
import json, sys
path, ext = sys.argv[1], sys.argv[2]
try:
    addons = json.load(open(path))["addons"]
except (OSError, ValueError, KeyError):
    sys.exit("FAIL: Firefox wrote no add-on record")
mine = [a for a in addons if a.get("id") == ext]
if not mine:
    sys.exit(f"FAIL: {ext} is not installed")
a = mine[0]
if not a.get("active") or a.get("appDisabled") or a.get("userDisabled"):
    sys.exit(f"FAIL: {ext} is installed but not active: {a}")
print(f"OK: {ext} {a.get('version')} is installed and active")
PY
