#!/usr/bin/env bash
# ./run.sh            builds the two programs (Release) and runs the game
# ./run.sh server ... builds and runs the dedicated room server with the given options
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
"$root/scripts/deps.sh"
"$root/scripts/build.sh" release drivora drivora-server
if [ "${1:-}" = "server" ]; then
  shift
  exec "$root/build/release/programs/drivora-server" "$@"
fi
exec "$root/build/release/programs/drivora" "$@"
