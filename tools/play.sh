#!/usr/bin/env bash
# Sets up the machine, builds, starts the local content server and runs the game
# (headless when there is no display). Extra arguments go to the game.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${SPARVO_BUILD_DIR:-$root/build}"
bash "$root/tools/setup.sh"
bash "$root/tools/build.sh"

# The build configuration points the game at the content server on this port.
port="${SPARVO_CONTENT_PORT:-8642}"
"$build/tools/content_server/content_server" --port "$port" --root "$build/packaged/ContentServer" &
server=$!
# The event collector, where the build configuration's "AnalyticsHost" points (the game sends
# to it only when its analytics flags are on: --analytics).
"$build/tools/event_collector/event_collector" --port "${SPARVO_COLLECTOR_PORT:-8643}" \
  --db "${SPARVO_COLLECTOR_DB:-$build/event_collector.db}" &
collector=$!
# The key the account server shares with the game's Facebook and Google stand-ins, so that a
# provider sign-in works: SPARVO_PROVIDER_KEY_FILE names it; without one a random key is made
# once for this build folder (readable by its owner only). No key is ever part of the build.
export SPARVO_PROVIDER_KEY_FILE="${SPARVO_PROVIDER_KEY_FILE:-$build/provider_key.hex}"
if [ ! -s "$SPARVO_PROVIDER_KEY_FILE" ]; then
  (umask 077 && od -An -tx1 -N32 /dev/urandom | tr -d ' \n' > "$SPARVO_PROVIDER_KEY_FILE")
fi
# The account server, where the build configuration's "AccountHost" points.
"$build/tools/account_server/account_server" --port "${SPARVO_ACCOUNT_PORT:-8644}" \
  --db "${SPARVO_ACCOUNT_DB:-$build/account_server.db}" --provider-key-file "$SPARVO_PROVIDER_KEY_FILE" &
accounts=$!
trap 'kill "$server" "$collector" "$accounts" 2>/dev/null || true' EXIT

args=("$@")
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  args=(--headless --frames 600 "${args[@]}")
fi
"$build/app/sparvo" --data-dir "${SPARVO_DATA_DIR:-$HOME/.local/share/sparvo}" "${args[@]}"
