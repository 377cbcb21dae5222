#!/usr/bin/env bash
# check-layers.sh [root] : fails when a code file includes a header of a folder above it or beside it.
# Reads every #include "..." of the .h and .cpp files under the code folders (tests/, bench/ and fuzz/
# are not checked). Angle-bracket includes and paths that are not in the tree (generated files) are skipped.
set -euo pipefail

# Engine areas (engine/<area>), each with the areas it may include besides itself.
engine_areas='
math
platform   math
time       platform math
objects    time math platform
input      objects time math platform
ui         input objects time math platform
tween      objects time math platform
reactive   objects time math platform
audio      objects time math platform
web        objects time platform math
net        objects time platform math
render     objects time math platform
content    objects time math platform web
physics    objects time math platform reactive mesh
mesh       math platform
spline     objects time math platform mesh
services   time platform
'

# Files that build as libraries of their own and so may reach further than their area (path without extension).
engine_exceptions='
engine/tween/UiTweens             ui input
engine/reactive/PointerStreams    ui input
'

# Above the engine, lowest first: each line may include the engine and every line above it.
# Names on one line are siblings and may not include each other. A sub-folder belongs to its top
# folder (netformat/transport is netformat); a file of core/ outside the four core folders is "core".
levels='
core/base
core/text
core/ui core/sound
core
app
items
race
race_ui
backend
netformat
multiplayer
garage
lobby
shop
live
services
tools
programs
'

root="${1:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}"
cd "$root" 2>/dev/null || { echo "check-layers: no such folder: $root" >&2; exit 2; }

code_dirs=()
for name in engine $levels; do
  top="${name%%/*}"
  [ -d "$top" ] && [[ " ${code_dirs[*]} " != *" $top "* ]] && code_dirs+=("$top")
done

# Input: every file of the tree (to tell which includes exist), a separator, then grep's "file:line:text".
{
  find . \( -path ./build -o -name .git -o -name node_modules \) -prune -o -type f -print | sed 's|^\./||'
  echo '--'
  if [ ${#code_dirs[@]} -gt 0 ]; then
    find "${code_dirs[@]}" -type f \( -name '*.h' -o -name '*.cpp' \) -print0 | LC_ALL=C sort -z \
      | xargs -0 -r grep -HnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' || true
  fi
} | AREAS="$engine_areas" EXCEPTIONS="$engine_exceptions" LEVELS="$levels" awk '
function table(text, into,    lines, n, i, f, k, j) {
  n = split(text, lines, "\n")
  for (i = 1; i <= n; i++) {
    k = split(lines[i], f, " ")
    if (k == 0) continue
    into[f[1]] = " " f[1] " "
    for (j = 2; j <= k; j++) into[f[1]] = into[f[1]] f[j] " "
  }
}
# Joins path parts, resolving "." and ".."; "" when the path leaves the tree.
function normal(path,    parts, n, i, out, depth, stack) {
  n = split(path, parts, "/"); depth = 0
  for (i = 1; i <= n; i++) {
    if (parts[i] == "" || parts[i] == ".") continue
    if (parts[i] == "..") { if (depth == 0) return ""; depth--; continue }
    stack[++depth] = parts[i]
  }
  out = ""
  for (i = 1; i <= depth; i++) out = out (i > 1 ? "/" : "") stack[i]
  return out
}
# The layer a path belongs to: "engine/<area>", a name of LEVELS, or "" outside the code folders.
function layer(path,    p, top) {
  split(path, p, "/"); top = p[1]
  if (top == "engine") return "engine/" (index(path, "/") && p[3] != "" ? p[2] : "")
  if (top == "core") return ((("core/" p[2]) in rank) && p[3] != "") ? "core/" p[2] : "core"
  return (top in rank) ? top : ""
}
function unknown(l) { return l ~ /^engine\// && !(substr(l, 8) in areas) }
# Why the file "file" of layer "from" may not include layer "to"; "" when it may.
function offence(from, to,    a, b, stem) {
  if (unknown(from)) return from " is not in the engine area table of check-layers.sh"
  if (unknown(to)) return to " is not in the engine area table of check-layers.sh"
  if (from == to) return ""
  if (to == "") return from " may not include " target ": it is outside the code folders"
  if (from ~ /^engine\//) {
    if (to !~ /^engine\//) return from " may not include " to ": the engine includes no subsystem"
    a = substr(from, 8); b = " " substr(to, 8) " "
    stem = file; sub(/\.[^.\/]*$/, "", stem)
    if (index(areas[a], b) || ((stem in extra) && index(extra[stem], b))) return ""
    return from " may not include " to
  }
  if (to ~ /^engine\// || rank[to] < rank[from]) return ""
  return from " may not include " to
}
BEGIN {
  table(ENVIRON["AREAS"], areas)
  table(ENVIRON["EXCEPTIONS"], extra)
  n = split(ENVIRON["LEVELS"], lines, "\n")
  for (i = 1; i <= n; i++) {
    k = split(lines[i], f, " ")
    if (k == 0) continue
    r++
    for (j = 1; j <= k; j++) rank[f[j]] = r
  }
  listing = 1
}
listing && $0 == "--" { listing = 0; next }
listing { exists[$0] = 1; next }
{
  # file:line:text; the included path is the text between the first two quotes. A quoted include
  # is looked up beside the including file first, then from the root, as the compiler does.
  c = index($0, ":"); file = substr($0, 1, c - 1); rest = substr($0, c + 1)
  line = substr(rest, 1, index(rest, ":") - 1)
  split(rest, q, "\"")
  dir = file; sub(/\/[^\/]*$/, "", dir)
  target = normal(dir "/" q[2])
  if (!(target in exists)) target = normal(q[2])
  if (!(target in exists)) next
  includes++
  if (!(file in seen)) { seen[file] = 1; files++ }
  why = offence(layer(file), layer(target))
  if (why != "") { printf "%s:%s: includes %s — %s\n", file, line, target, why; bad++ }
}
END {
  if (bad) { printf "check-layers: %d include(s) against the layer order\n", bad; exit 1 }
  printf "check-layers: %d includes in %d files follow the layer order\n", includes, files
}
'
