#!/usr/bin/env bash
# The lab report of a 12 MP picture as HTML and as PDF, in turns: median wall time and peak
# memory of each, and the PDF's time as times the HTML's (the PDF should stay within 1.5x).
#   bench/report_formats.sh BUILD_DIR [RUNS] [PICTURE] [EXTRA REPORT ARGUMENTS...]
set -euo pipefail
build=$1
runs=${2:-3}
pic=${3:-$build/bench-4000x3000.bmp}
shift $(( $# < 3 ? $# : 3 ))
export QT_QPA_PLATFORM=offscreen
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
[ -f "$pic" ] || "$build/bench/tavro_bench" --write-bmp="$pic" --sizes=4000x3000 >/dev/null

. "$(dirname "$0")/timed_run.sh"
median() { sort -n | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2}'; }

: >"$work/html"; : >"$work/pdf"
for ((i = 0; i < runs; ++i)); do
  timed "$work/r.html" "$build/tavro" --report "$pic" --output "$work/r.html" "$@" >>"$work/html"
  timed "$work/r.pdf" "$build/tavro" --report "$pic" --output "$work/r.pdf" "$@" >>"$work/pdf"
done
printf '%-6s %10s %8s %10s\n' format ms peak_MB size_MB
for f in html pdf; do
  awk -v n=$f -v t="$(cut -d' ' -f1 "$work/$f" | median)" -v m="$(cut -d' ' -f2 "$work/$f" | median)" \
      -v s="$(cut -d' ' -f3 "$work/$f" | median)" 'BEGIN {printf "%-6s %10.0f %8.0f %10.1f\n", n, t / 1000, m / 1024, s / 1048576}'
done
awk -v p="$(cut -d' ' -f1 "$work/pdf" | median)" -v h="$(cut -d' ' -f1 "$work/html" | median)" \
    'BEGIN {printf "pdf / html time: %.2f (medians of '"$runs"' runs each, in turns)\n", p / h}'
