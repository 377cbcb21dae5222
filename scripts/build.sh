#!/usr/bin/env bash
# build.sh <debug-asan|release> [targets...] : configures and builds into build/<kind> with all cores;
# without targets it builds everything (programs, tests, benchmarks).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
kind="${1:-release}"
case "$kind" in
  debug-asan) args=(-DCMAKE_BUILD_TYPE=Debug -DDRIVORA_SANITIZE=ON) ;;
  release)    args=(-DCMAKE_BUILD_TYPE=Release -DDRIVORA_SANITIZE=OFF) ;;
  *) echo "unknown build kind: $kind" >&2; exit 2 ;;
esac
shift $(( $# > 0 ? 1 : 0 ))
if ! log=$(cmake -S "$root" -B "$root/build/$kind" -G Ninja "${args[@]}" 2>&1); then
  printf '%s\n' "$log" >&2
  echo "build.sh: configuring build/$kind failed" >&2
  exit 1
fi
build=(cmake --build "$root/build/$kind" -j "$(nproc)")
[ $# -eq 0 ] || build+=(--target "$@")
"${build[@]}"
