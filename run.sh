#!/usr/bin/env bash
# ./run.sh            builds the two programs (Release) and runs the game
# ./run.sh server ... builds and runs the dedicated room server with the given options
#
# Unless a backend is set (DRIVORA_BACKEND_SERVER, DRIVORA_HOST_API, DRIVORA_HOST_API_DEV or
# DRIVORA_HOST_API_LOCAL), the game runs against the local development backend: the fake
# backend of the tests with its clean-boot scenario, on a free loopback port, stopped when the
# game ends.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
"$root/scripts/deps.sh"
"$root/scripts/build.sh" release drivora drivora-server
if [ "${1:-}" = "server" ]; then
  shift
  exec "$root/build/release/programs/drivora-server" "$@"
fi

if [ -n "${DRIVORA_BACKEND_SERVER:-}${DRIVORA_HOST_API:-}${DRIVORA_HOST_API_DEV:-}${DRIVORA_HOST_API_LOCAL:-}" ]; then
  exec "$root/build/release/programs/drivora" "$@"
fi

node_dir="$root/tests/backend/node"
[ -d "$node_dir/node_modules/socket.io" ] || (cd "$node_dir" && npm ci --no-audit --no-fund)
backend_out="$(mktemp)"
node "$node_dir/socketio-server.js" --port 0 --quiet --serve --scenario "$node_dir/scenarios/clean-boot.json" \
  < /dev/null > "$backend_out" 2>&1 &
backend_pid=$!
trap 'kill "$backend_pid" 2>/dev/null || true; wait "$backend_pid" 2>/dev/null || true; rm -f "$backend_out"' EXIT
port=""
for _ in $(seq 1 100); do
  port="$(sed -n 's/^PORT \([0-9][0-9]*\)$/\1/p' "$backend_out" | head -n 1)"
  [ -n "$port" ] && break
  kill -0 "$backend_pid" 2>/dev/null || break
  sleep 0.1
done
if [ -z "$port" ]; then
  echo "run.sh: the local development backend did not start:" >&2
  cat "$backend_out" >&2
  exit 1
fi
echo "run.sh: local development backend on http://127.0.0.1:$port"
status=0
DRIVORA_BACKEND_SERVER=localhost DRIVORA_HOST_API_LOCAL="http://127.0.0.1:$port" \
  "$root/build/release/programs/drivora" "$@" || status=$?
exit "$status"
