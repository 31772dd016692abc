#!/usr/bin/env bash
# Sets up the machine, builds, and runs the game (headless when there is no display).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${SPARVO_BUILD_DIR:-$root/build}"
bash "$root/tools/setup.sh"
bash "$root/tools/build.sh"
args=("$@")
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  args=(--headless --frames 600 "${args[@]}")
fi
exec "$build/app/sparvo" --data-dir "${SPARVO_DATA_DIR:-$HOME/.local/share/sparvo}" "${args[@]}"
