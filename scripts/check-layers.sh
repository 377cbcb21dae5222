#!/usr/bin/env bash
# check-layers.sh [--list] [root] : fails when a code file includes a header its folder may not include.
# Reads every #include "..." and #include <...> of the .h and .cpp files under the code folders (every
# top folder but tests/, bench/ and fuzz/) whose path is a file of the tree; other includes (the
# system's, generated files) are skipped. A quoted include is looked up beside the including file first,
# then from the root; an angle-bracket one from the root only. Each offence is reported as file:line.
# --list prints, for every folder, the folders it may include, and checks nothing.
#
# The rules above the engine (the folder table below):
# - Each row names a folder or a sub-folder, then every folder it may include besides itself and the
#   engine. Rows are not closed over each other: a row writes out the needs of its needs that its folder
#   uses, and nothing else is open to it (shop/ names lobby/, and lobby/'s garage/ stays closed to shop/).
# - A file belongs to the deepest folder of the table that holds it; a sub-folder that is not in the
#   table belongs to the folder above it. A top folder with code that is not in the table fails.
# - Naming a folder lets one include it and everything below it. A row whose folder is not in the tree
#   is skipped, and a named folder that is not in the tree stands for the folder of the table that holds
#   its files today (while app/ is flat, app/account stands for app/). The line between a folder's library
#   without UI and its UI library is drawn by sub-folder: the sub-folders without UI do not name the UI ones.
# - Ports: X/ports/ holds the interfaces X calls and the plain records they pass. Unless it has a row of
#   its own, X/ports/ may include what X may include outside X. X may include X/ports/; another folder F
#   may include X/ports/ (to implement a port) when that brings in nothing F may not include itself,
#   even when F may not include X. A row of X/ports/ may name no more than X/ports/ may include.
# - The engine includes no subsystem.
set -euo pipefail

# Engine areas (engine/<area>), each with the areas it may include besides itself.
engine_areas='
math
graphics   math
platform   math
time       platform math
objects    time math platform
input      objects time math platform
ui         input objects time graphics math platform
tween      objects time math platform
reactive   objects time math platform
audio      objects time math platform tween
web        objects time platform math
net        objects time platform math
render     objects input mesh spline time graphics math platform
content    objects time math platform web
physics    objects time math platform reactive mesh
mesh       math platform
spline     objects time math platform mesh
services   time platform
timeline   objects time math platform
'

# Files that build as libraries of their own and so may reach further than their area (path without extension).
engine_exceptions='
engine/tween/UiTweens             ui input
engine/reactive/PointerStreams    ui input
'

# The folders above the engine, each with every folder it may include ("*": all of them). Rows without
# UI come before the UI rows of their folder.
folder_table='
core/base
core/text            core/base
core/ui              core/base core/text
core/sound           core/base core/text
core                 core/base core/text core/ui core/sound

app                  app core
app/common           core/base
app/time             app/common core/base
app/tracking         app/common app/time core/base
app/account          app/common app/time app/tracking core/base
app/content          app core
app/content/ports    core/base
app/screens          app core
app/scenes           app core
app/scenes/ports     core/base
app/startup          app core

items                app/common app/time app/tracking app/account core/base
items/ui             items app core

race                 race/track items app core
race/track           items app core
race_ui              race items app core

backend              backend items app core
backend/rest         app/common core/base
backend/connection   backend/rest items app/common app/time app/tracking app/account core/base
backend/facades      backend/connection backend/rest items app/common app/time app/tracking app/account core/base
backend/bridges      backend/facades backend/connection backend/rest items app/common app/time app/tracking app/account core/base
backend/ui           backend items app core

netformat            core
multiplayer          race race_ui backend netformat items app core
garage               backend netformat items app core
lobby                race race_ui backend garage items app core
shop                 lobby backend items app core
live                 lobby backend items app core
services             backend app core
tools                race items app core
programs             *
'

# Files that may reach further than their folder (path without extension), with what they may include besides.
folder_exceptions='
'

list=0
if [ "${1:-}" = "--list" ]; then list=1; shift; fi
root="${1:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}"
cd "$root" 2>/dev/null || { echo "check-layers: no such folder: $root" >&2; exit 2; }

# The code folders: every top folder but the tests, benchmarks, fuzzers and builds.
code_dirs=()
shopt -s nullglob
for dir in */; do
  dir="${dir%/}"
  case "$dir" in tests | bench | fuzz | build*) continue ;; esac
  code_dirs+=("$dir")
done

# Input: every file of the tree, a separator, then grep's "file:line:text" of every include.
{
  find . \( -path './build*' -o -path './.*' -o -name node_modules \) -prune -o -type f -print | sed 's|^\./||' \
    | LC_ALL=C sort
  echo '--'
  if [ "$list" = 0 ] && [ ${#code_dirs[@]} -gt 0 ]; then
    find "${code_dirs[@]}" \( -name '.*' -o -name node_modules \) -prune -o -type f \( -name '*.h' -o -name '*.cpp' \) \
      -print0 | LC_ALL=C sort -z | xargs -0 -r grep -HnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*["<]' || true
  fi
} | AREAS="$engine_areas" EXCEPTIONS="$engine_exceptions" FOLDERS="$folder_table" \
    FOLDER_EXCEPTIONS="$folder_exceptions" LIST="$list" awk '
function table(text, into, order,    lines, n, i, f, k, j) {
  n = split(text, lines, "\n")
  for (i = 1; i <= n; i++) {
    k = split(lines[i], f, " ")
    if (k == 0) continue
    into[f[1]] = " "
    for (j = 2; j <= k; j++) into[f[1]] = into[f[1]] f[j] " "
    order[++order[0]] = f[1]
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
function parent(path) { return sub(/\/[^\/]*$/, "", path) ? path : "" }
function below(unit, folder) { return unit == folder || index(unit, folder "/") == 1 }
# The folder of the table that holds folder "dir" in this tree: the deepest row that is a folder of the
# tree, or "X/ports" for a ports folder under X; "" when none does.
function owner(dir,    top) {
  for (; dir != ""; dir = parent(dir)) {
    if ((dir in rows) && (dir in dirs)) return dir
    if (dir ~ /(^|\/)ports$/) { top = owner(parent(dir)); return top == "" ? "" : top "/ports" }
  }
  return ""
}
# The layer a path belongs to: "engine/<area>", a folder of the table, "?<top>" in a code folder missing
# from the table, or "" outside the code folders.
function layer(path,    p, top, u) {
  split(path, p, "/"); top = p[1]
  if (top == "engine") return "engine/" (index(path, "/") && p[3] != "" ? p[2] : "")
  if (!(top in codeTop) && !(top in rows)) return ""
  u = owner(parent(path))
  return u == "" ? "?" top : u
}
function unknown(l) { return l ~ /^engine\// && !(substr(l, 8) in areas) }
# The folders a list of names lets one include, as " a b ".
function covered(names,    n, f, i, u, out, o) {
  n = split(names, f, " "); out = " "
  for (i = 1; i <= n; i++) {
    if (f[i] == "*" || (f[i] in dirs)) {
      for (u in units) if ((f[i] == "*" || below(u, f[i])) && !index(out, " " u " ")) out = out u " "
    } else if ((o = owner(f[i])) != "" && !index(out, " " o " ")) out = out o " "
  }
  return out
}
# What a folder of the table may include besides itself, as " a b ".
function allowed(u,    x, n, f, i, out) {
  if (u in cache) return cache[u]
  if (u in rows) return cache[u] = covered(rows[u])
  if (u !~ /\/ports$/) return cache[u] = " "
  # A ports folder without a row: what its folder may include outside that folder.
  x = substr(u, 1, length(u) - 6)
  n = split(allowed(x), f, " "); out = " "
  for (i = 1; i <= n; i++) if (!below(f[i], x)) out = out f[i] " "
  return cache[u] = out
}
# "" when every folder of set "a" is in set "b", else the first one that is not.
function beyond(a, b,    n, f, i) {
  n = split(a, f, " ")
  for (i = 1; i <= n; i++) if (!index(b, " " f[i] " ")) return f[i]
  return ""
}
# Why the file "file" of layer "from" may not include layer "to"; "" when it may.
function offence(from, to,    a, b, stem, extraAllowed) {
  if (unknown(from)) return from " is not in the engine area table of check-layers.sh"
  if (unknown(to)) return to " is not in the engine area table of check-layers.sh"
  if (from ~ /^\?/) return substr(from, 2) " is not in the folder table of check-layers.sh"
  if (to ~ /^\?/) return substr(to, 2) " is not in the folder table of check-layers.sh"
  if (from == to) return ""
  if (to == "") return from " may not include " target ": it is outside the code folders"
  stem = file; sub(/\.[^.\/]*$/, "", stem)
  if (from ~ /^engine\//) {
    if (to !~ /^engine\//) return from " may not include " to ": the engine includes no subsystem"
    a = substr(from, 8); b = " " substr(to, 8) " "
    if (index(areas[a], b) || ((stem in extra) && index(extra[stem], b))) return ""
    return from " may not include " to
  }
  if (to ~ /^engine\// || to == from "/ports" || index(allowed(from), " " to " ")) return ""
  if ((stem in folderExtra) && index(covered(folderExtra[stem]), " " to " ")) return ""
  if (to ~ /\/ports$/) {
    a = beyond(allowed(to), allowed(from))
    if (a == "") return ""
    return from " may not include " to ": " to " may include " a
  }
  return from " may not include " to
}
function words(set,    n, f, i, out) {
  n = split(set, f, " "); out = ""
  for (i = 1; i <= n; i++) out = out " " f[i]
  return out == "" ? " -" : out
}
# The names of a row as this tree has them: a folder that is not in the tree as the folder holding it.
function resolved(names,    n, f, i, o, out) {
  n = split(names, f, " "); out = " "
  for (i = 1; i <= n; i++) {
    o = (f[i] == "*" || (f[i] in dirs)) ? f[i] : owner(f[i])
    if (o != "" && !index(out, " " o " ")) out = out o " "
  }
  return words(out)
}
function listing(    i, j, n, f, u, k, p, x, ports) {
  print "Every folder above the engine may include the engine, its own files and its own ports/ folder."
  print "The engine areas (engine/<area>), with the areas each may include:"
  for (i = 1; i <= areaOrder[0]; i++) printf "  %-20s%s\n", areaOrder[i], words(areas[areaOrder[i]])
  print "The folders, with the folders each may include:"
  for (i = 1; i <= folderOrder[0]; i++) {
    u = folderOrder[i]
    if (!(u in dirs)) { printf "  %-20s%s  (not in this tree)\n", u, words(rows[u]); continue }
    printf "  %-20s%s\n", u, words(rows[u])
    if (resolved(rows[u]) != words(rows[u])) printf "  %-20s  in this tree:%s\n", "", resolved(rows[u])
  }
  k = 0
  for (u in units) if (u ~ /\/ports$/ && !(u in rows)) {
    for (i = ++k; i > 1 && ports[i - 1] > u; i--) ports[i] = ports[i - 1]
    ports[i] = u
  }
  if (k) print "The ports folders, with the folders each may include (those of their folder outside it):"
  for (i = 1; i <= k; i++) {
    x = substr(ports[i], 1, length(ports[i]) - 6); n = split(rows[owner(x)], f, " "); p = " "
    for (j = 1; j <= n; j++) if (!below(f[j], x)) p = p f[j] " "
    printf "  %-20s%s\n", ports[i], resolved(p)
  }
  if (folderExtraOrder[0]) print "The files that may include more than their folder (path without extension):"
  for (i = 1; i <= folderExtraOrder[0]; i++) printf "  %s:%s\n", folderExtraOrder[i], words(folderExtra[folderExtraOrder[i]])
}
BEGIN {
  table(ENVIRON["AREAS"], areas, areaOrder)
  table(ENVIRON["EXCEPTIONS"], extra, extraOrder)
  table(ENVIRON["FOLDERS"], rows, folderOrder)
  table(ENVIRON["FOLDER_EXCEPTIONS"], folderExtra, folderExtraOrder)
  reading = 1
}
reading && $0 == "--" {
  reading = 0
  # The folders of the table that hold code, and the code files of each top folder.
  for (i = 1; i <= nfiles; i++) {
    f = files[i]
    if (f !~ /\//) continue
    top = f; sub(/\/.*/, "", top)
    if (top == "tests" || top == "bench" || top == "fuzz" || f !~ /\.(h|cpp)$/) continue
    codeTop[top] = 1; code[++ncode] = f
  }
  for (u in rows) if (u in dirs) units[u] = 1
  for (i = 1; i <= ncode; i++) if (code[i] !~ /^engine\// && (u = owner(parent(code[i]))) != "") units[u] = 1
  # A row of a ports folder names no more than the ports folder may include.
  for (u in rows) {
    if (u !~ /\/ports$/ || !(u in dirs)) continue
    x = substr(u, 1, length(u) - 6); delete cache[u]; saved = rows[u]; delete rows[u]
    wider = beyond(covered(saved), allowed(u)); rows[u] = saved
    for (k in cache) delete cache[k]
    if (wider != "") { printf "check-layers: the row of %s names %s, which %s may not include\n", u, wider, x; bad++ }
  }
  if (ENVIRON["LIST"] == "1") { listing(); exit 0 }
  next
}
reading { files[++nfiles] = $0; exists[$0] = 1; for (d = parent($0); d != "" && !(d in dirs); d = parent(d)) dirs[d] = 1; next }
{
  # file:line:text; the included path is the text between the quotes or the angle brackets.
  c = index($0, ":"); file = substr($0, 1, c - 1); rest = substr($0, c + 1)
  line = substr(rest, 1, index(rest, ":") - 1)
  text = substr(rest, index(rest, ":") + 1)
  angle = match(text, /</) && (!match(text, /"/) || index(text, "<") < index(text, "\""))
  if (angle) { path = substr(text, index(text, "<") + 1); sub(/>.*/, "", path) }
  else { split(text, q, "\""); path = q[2] }
  dir = parent(file)
  target = angle ? "" : normal(dir "/" path)
  if (!(target in exists)) target = normal(path)
  if (!(target in exists)) next
  includes++
  if (!(file in seen)) { seen[file] = 1; nseen++ }
  why = offence(layer(file), layer(target))
  if (why != "") { printf "%s:%s: includes %s — %s\n", file, line, target, why; bad++ }
}
END {
  if (ENVIRON["LIST"] == "1") exit 0
  # A file of a folder missing from the table that includes nothing of the tree.
  for (i = 1; i <= ncode; i++) {
    if ((code[i] in seen) || (l = layer(code[i])) !~ /^\?/) continue
    printf "%s:1: %s is not in the folder table of check-layers.sh\n", code[i], substr(l, 2); bad++
  }
  if (bad) { printf "check-layers: %d offence(s) against the layer table\n", bad; exit 1 }
  printf "check-layers: %d includes in %d files follow the layer order\n", includes, nseen
}
'
