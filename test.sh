#!/usr/bin/env bash
# ./test.sh : installs what is missing, checks the include layers, builds with AddressSanitizer and UBSan, runs every test.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
"$root/scripts/deps.sh"
"$root/scripts/check-layers.sh"
"$root/scripts/build.sh" debug-asan
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# The socket.io peer of the web and backend tests.
(cd "$root/tests/backend/node" && npm ci --no-audit --no-fund)
cd "$root/build/debug-asan"
ctest --output-on-failure -j "$(nproc)" --timeout 300
# The benchmarks must keep building in Release; they are not run here.
"$root/scripts/build.sh" release
