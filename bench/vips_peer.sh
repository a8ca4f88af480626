#!/usr/bin/env bash
# Whole runs against libvips (the `vips` command, all cores, on a one-channel uncompressed TIFF
# in and out: its best case), in turns: low-pass convolution, Sobel and the 3 x 3 median. Ours
# runs twice a pipeline: on the very TIFF the peer reads (the comparison row) and on the colour
# BMP of the same picture; either way it writes the pane as a BMP. Prints the median wall time
# of each side and their ratio, and stops if a pane is blank or the two inputs give different
# panes.
#   bench/vips_peer.sh BUILD_DIR [RUNS]      (TAVRO_BENCH_SIZE=WxH for another size than 4000x3000)
set -euo pipefail
build=$1
runs=${2:-5}
size=${TAVRO_BENCH_SIZE:-4000x3000}
command -v vips >/dev/null || { echo "vips_peer: no vips (scripts/install-deps bench)" >&2; exit 1; }
export QT_QPA_PLATFORM=offscreen
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

pic=$build/bench-$size.bmp
png=$build/bench-$size.png
[ -f "$pic" ] || "$build/bench/tavro_bench" --write-bmp="$pic" --sizes="$size" >/dev/null
[ -f "$png" ] || "$build/bench/tavro_bench" --write-encoded="$png" --sizes="$size" >/dev/null
# The grey levels our commands read (the red byte) are what the peer gets.
vips extract_band "$png" "$work/grey.tif" 0
printf '3 3 9 0\n1 1 1\n1 1 1\n1 1 1\n' >"$work/lowpass.mat"

pipelines=(
  "lowpass|ID_SMOOTH_LOWPASS|conv $work/grey.tif $work/v.tif $work/lowpass.mat --precision integer"
  "sobel|ID_SEG_SOBEL|sobel $work/grey.tif $work/v.tif"
  "median_3x3|ID_SMOOTH_MEDIAN_RECT|rank $work/grey.tif $work/v.tif 3 3 4"
)

millis() {
  local t0 t1
  t0=$(date +%s%N)
  "$@" >/dev/null 2>&1
  t1=$(date +%s%N)
  echo $(( (t1 - t0) / 1000000 ))
}
median() { sort -n | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2}'; }

printf '%-18s %8s %8s %7s\n' pipeline ours_ms vips_ms ratio
for p in "${pipelines[@]}"; do
  IFS='|' read -r name id peer <<<"$p"
  # The same pane from either input, and not a blank one: the timings below are of real work.
  "$build/tavro" --run "$id" "$work/grey.tif" --output "$work/t.bmp" --pane 1 >/dev/null 2>&1
  "$build/tavro" --run "$id" "$pic" --output "$work/b.bmp" --pane 1 >/dev/null 2>&1
  "$build/bench/tavro_output_check" "$work/t.bmp" "$work/b.bmp" || { echo "vips_peer: $name wrote a blank picture" >&2; exit 1; }
  cmp -s "$work/t.bmp" "$work/b.bmp" || { echo "vips_peer: $name differs between the TIFF and the BMP" >&2; exit 1; }
  for input in tiff bmp; do
    src=$work/grey.tif
    [ "$input" = bmp ] && src=$pic
    : >"$work/ours"; : >"$work/peer"
    for ((i = 0; i < runs; ++i)); do
      millis "$build/tavro" --run "$id" "$src" --output "$work/o.bmp" --pane 1 >>"$work/ours"
      # shellcheck disable=SC2086
      millis vips $peer >>"$work/peer"
    done
    o=$(median <"$work/ours"); v=$(median <"$work/peer")
    awk -v n="$name ($input)" -v o="$o" -v v="$v" 'BEGIN {printf "%-18s %8.0f %8.0f %7.2f\n", n, o, v, o / v}'
  done
done
echo "(medians of $runs runs each, in turns; pictures of $size pixels; both on all cores; ours"
echo " reads the peer's one-channel TIFF on the (tiff) rows, the colour BMP on the (bmp) rows)"
