#!/usr/bin/env bash
# Fails when a project header is included without its folder from the source root
# ("vault/Connection.h", not "Connection.h"), and names the line. The build's include roots keep
# the layers apart, but the compiler still finds a bare name beside the including file.
set -euo pipefail
cd "$(dirname "$0")/.."
if git grep -n -E '^[[:space:]]*#[[:space:]]*include[[:space:]]+"[^"/]+"' -- '*.cpp' '*.h'; then
    echo "Include project headers by their folder from the source root (CONTRIBUTING.md)." >&2
    exit 1
fi
