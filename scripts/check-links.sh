#!/usr/bin/env bash
# check-links.sh <build-dir>            : lists the libraries each program links, from the build's final link lines
# check-links.sh --link-lines <file>    : the same on a file of link lines (one command a line, "-o <program>" in it)
# Fails when the room server links a library of the UI, input, tweens or audio.
set -euo pipefail

programs=(drivora drivora-server)
server_forbidden='engine_ui engine_input engine_tween engine_tween_ui engine_audio engine_reactive_ui core_ui core_sound'

usage() { echo "usage: check-links.sh <build-dir> | --link-lines <file>" >&2; exit 2; }

case "${1:-}" in
  --link-lines) [ $# -eq 2 ] && [ -f "$2" ] || usage; lines=$(cat "$2") ;;
  "" | -*) usage ;;
  *)
    [ $# -eq 1 ] || usage
    lines=""
    for p in "${programs[@]}"; do
      # ninja prints the commands that build the target in order; the program's own link comes last.
      cmds=$("${NINJA:-ninja}" -C "$1" -t commands "$p") || { echo "check-links: no target $p in $1" >&2; exit 2; }
      lines+="${cmds##*$'\n'}"$'\n'
    done
    ;;
esac

printf '%s\n' "$lines" | awk -v forbidden=" $server_forbidden " '
{
  prog = ""; libs = ""; split("", seen)
  for (i = 1; i <= NF; i++) {
    if ($i == "-o" && i < NF) { prog = $(i + 1); sub(/.*\//, "", prog) }
    if ($i !~ /\.a$/) continue
    lib = $i; sub(/.*\//, "", lib); sub(/^lib/, "", lib); sub(/\.a$/, "", lib)
    if (lib in seen) continue
    seen[lib] = 1; libs = libs " " lib
    if (index(forbidden, " " lib " ")) wrong[prog] = wrong[prog] " " lib
  }
  if (prog == "") next
  printf "%s:%s\n", prog, libs
  linked[prog] = 1
}
END {
  if (!("drivora-server" in linked)) { print "check-links: no link line for drivora-server"; exit 2 }
  if ("drivora-server" in wrong) {
    printf "check-links: drivora-server links%s — the server links no UI, input, tween or audio library\n", wrong["drivora-server"]
    exit 1
  }
  print "check-links: drivora-server links no UI, input, tween or audio library"
}
'
