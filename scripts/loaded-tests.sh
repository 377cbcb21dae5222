#!/usr/bin/env bash
# loaded-tests.sh <build folder> [ctest arguments...] : runs the tests of a configured and built folder
# beside a CPU load of twice the cores (stress-ng --cpu), so that every bound on wall time is seen to
# hold on a loaded machine. Without ctest arguments it runs the timing-labelled tests
# (-L timing); pass e.g. -j "$(nproc)" to run the whole suite. Installs stress-ng when it is missing.
# Not part of CI.
set -euo pipefail
build="${1:?usage: loaded-tests.sh <build folder> [ctest arguments...]}"
shift
[ -f "$build/CTestTestfile.cmake" ] || { echo "loaded-tests.sh: $build is not a configured build folder" >&2; exit 2; }
[ $# -gt 0 ] || set -- -L timing

if ! command -v stress-ng >/dev/null 2>&1; then
  install=(env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends -qq stress-ng)
  if [ "$(id -u)" -eq 0 ]; then
    sudo_cmd=()
  elif command -v sudo >/dev/null 2>&1; then
    sudo_cmd=(sudo)
  else
    echo "loaded-tests.sh: stress-ng is missing and there is no sudo here; as root: apt-get install stress-ng" >&2
    exit 1
  fi
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" "${install[@]}"
fi

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:strict_string_checks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
workers=$((2 * $(nproc)))
stress-ng --cpu "$workers" --timeout 0 --quiet &
stress=$!
trap 'kill "$stress" 2>/dev/null; wait "$stress" 2>/dev/null || true' EXIT
sleep 2  # let the load settle before the first test starts

echo "loaded-tests.sh: stress-ng --cpu $workers beside: ctest $* (in $build); load average $(cut -d' ' -f1 /proc/loadavg)"
start=$(date +%s)
status=0
(cd "$build" && ctest --output-on-failure --timeout 600 "$@") || status=$?
echo "loaded-tests.sh: ctest exited $status after $(($(date +%s) - start)) s; load average $(cut -d' ' -f1 /proc/loadavg)"
exit "$status"
