#!/usr/bin/env bash
# build.sh <debug-asan|release> : configures and builds into build/<kind> with all cores.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
kind="${1:-release}"
case "$kind" in
  debug-asan) args=(-DCMAKE_BUILD_TYPE=Debug -DDRIVORA_SANITIZE=ON) ;;
  release)    args=(-DCMAKE_BUILD_TYPE=Release -DDRIVORA_SANITIZE=OFF) ;;
  *) echo "unknown build kind: $kind" >&2; exit 2 ;;
esac
cmake -S "$root" -B "$root/build/$kind" -G Ninja "${args[@]}" >/dev/null
cmake --build "$root/build/$kind" -j "$(nproc)"
