#!/usr/bin/env bash
# Sets up the machine, builds, starts the local servers and runs the game in a window (headless
# when there is no display). Extra arguments go to the game.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${SPARVO_BUILD_DIR:-$root/build}"
bash "$root/tools/setup.sh"
bash "$root/tools/build.sh"

logs="$(mktemp -d)"
servers=()
trap 'kill "${servers[@]}" 2>/dev/null || true; rm -rf "$logs"' EXIT

# Starts a server in the background and waits until it listens; its address is then named to the
# game through the variable (host and port), so a server moved to another port still reaches it.
start_server() {
  local name=$1 variable=$2
  shift 2
  "$@" > "$logs/$name.log" 2>&1 &
  servers+=($!)
  for _ in $(seq 100); do
    if grep -q "listening on" "$logs/$name.log"; then
      export "$variable=$(sed -n 's|.*listening on http://||p' "$logs/$name.log" | head -n 1)"
      echo "$name: ${!variable}"
      return 0
    fi
    if ! kill -0 "${servers[-1]}" 2>/dev/null; then break; fi
    sleep 0.1
  done
  echo "play.sh: the $name did not start:" >&2
  cat "$logs/$name.log" >&2
  exit 1
}

# The content server (with the API and the connectivity probe).
start_server "content server" SPARVO_CONTENT_HOST \
  "$build/tools/content_server/content_server" --port "${SPARVO_CONTENT_PORT:-8642}" \
  --root "$build/packaged/ContentServer"
# The event collector: the analytics SDK's remote values, and the game's own events when its
# analytics flags are on (--analytics).
start_server "event collector" SPARVO_ANALYTICS_HOST \
  "$build/tools/event_collector/event_collector" --port "${SPARVO_COLLECTOR_PORT:-8643}" \
  --db "${SPARVO_COLLECTOR_DB:-$build/event_collector.db}"
# The key the account server shares with the game's Facebook and Google stand-ins, so that a
# provider sign-in works: SPARVO_PROVIDER_KEY_FILE names it; without one a random key is made
# once for this build folder (readable by its owner only). No key is ever part of the build.
export SPARVO_PROVIDER_KEY_FILE="${SPARVO_PROVIDER_KEY_FILE:-$build/provider_key.hex}"
if [ ! -s "$SPARVO_PROVIDER_KEY_FILE" ]; then
  (umask 077 && od -An -tx1 -N32 /dev/urandom | tr -d ' \n' > "$SPARVO_PROVIDER_KEY_FILE")
fi
start_server "account server" SPARVO_ACCOUNT_HOST \
  "$build/tools/account_server/account_server" --port "${SPARVO_ACCOUNT_PORT:-8644}" \
  --db "${SPARVO_ACCOUNT_DB:-$build/account_server.db}" --provider-key-file "$SPARVO_PROVIDER_KEY_FILE"

args=("$@")
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  args=(--headless --frames 600 "${args[@]}")
fi
"$build/app/sparvo" --data-dir "${SPARVO_DATA_DIR:-$HOME/.local/share/sparvo}" "${args[@]}"
