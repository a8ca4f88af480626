#!/usr/bin/env bash
# The lab report of a 12 MP picture as HTML and as PDF, in turns: median wall time and peak
# memory of each, and the PDF's time as times the HTML's (the PDF should stay within 1.5x).
# The report keeps within 1.5 GB (peak resident memory): the script fails when a median peak
# is above it.
#   bench/report_formats.sh BUILD_DIR [RUNS] [PICTURE] [EXTRA REPORT ARGUMENTS...]
#   TAVRO_BENCH_AS=BYTES ...   each run under that limit of address space (prlimit --as)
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
limit=()
[ -n "${TAVRO_BENCH_AS:-}" ] && limit=(prlimit "--as=$TAVRO_BENCH_AS")
for ((i = 0; i < runs; ++i)); do
  timed "$work/r.html" "${limit[@]}" "$build/tavro" --report "$pic" --output "$work/r.html" "$@" >>"$work/html"
  timed "$work/r.pdf" "${limit[@]}" "$build/tavro" --report "$pic" --output "$work/r.pdf" "$@" >>"$work/pdf"
done
printf '%-6s %10s %8s %10s\n' format ms peak_MB size_MB
for f in html pdf; do
  awk -v n=$f -v t="$(cut -d' ' -f1 "$work/$f" | median)" -v m="$(cut -d' ' -f2 "$work/$f" | median)" \
      -v s="$(cut -d' ' -f3 "$work/$f" | median)" 'BEGIN {printf "%-6s %10.0f %8.0f %10.1f\n", n, t / 1000, m / 1024, s / 1048576}'
done
awk -v p="$(cut -d' ' -f1 "$work/pdf" | median)" -v h="$(cut -d' ' -f1 "$work/html" | median)" \
    'BEGIN {printf "pdf / html time: %.2f (medians of '"$runs"' runs each, in turns)\n", p / h}'
over=0
for f in html pdf; do
  kb=$(cut -d' ' -f2 "$work/$f" | median)
  if awk -v kb="$kb" 'BEGIN {exit !(kb * 1024 > 1.5e9)}'; then
    echo "$f: peak $((${kb%.*} / 1024)) MiB is above 1.5 GB" >&2
    over=1
  fi
done
exit $over
