#!/usr/bin/env bash
# Configures and builds everything into build/ (or $SPARVO_BUILD_DIR).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${SPARVO_BUILD_DIR:-$root/build}"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="${SPARVO_BUILD_TYPE:-RelWithDebInfo}" >/dev/null
cmake --build "$build" -- -j"$(nproc)"
