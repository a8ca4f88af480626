#!/usr/bin/env bash
# Whole runs against libvips (the `vips` command, all cores, on a one-channel uncompressed TIFF
# in and out: its best case), in turns: low-pass convolution, Sobel and the 3 x 3 median. Ours
# reads the colour BMP of the same picture and writes the pane as a BMP. Prints the median wall
# time of each side and their ratio.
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
  "lowpass|--run ID_SMOOTH_LOWPASS $pic --output $work/o.bmp --pane 1|conv $work/grey.tif $work/v.tif $work/lowpass.mat --precision integer"
  "sobel|--run ID_SEG_SOBEL $pic --output $work/o.bmp --pane 1|sobel $work/grey.tif $work/v.tif"
  "median_3x3|--run ID_SMOOTH_MEDIAN_RECT $pic --output $work/o.bmp --pane 1|rank $work/grey.tif $work/v.tif 3 3 4"
)

millis() {
  local t0 t1
  t0=$(date +%s%N)
  "$@" >/dev/null 2>&1
  t1=$(date +%s%N)
  echo $(( (t1 - t0) / 1000000 ))
}
median() { sort -n | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2}'; }

printf '%-12s %8s %8s %7s\n' pipeline ours_ms vips_ms ratio
for p in "${pipelines[@]}"; do
  IFS='|' read -r name ours peer <<<"$p"
  : >"$work/ours"; : >"$work/peer"
  for ((i = 0; i < runs; ++i)); do
    # shellcheck disable=SC2086
    millis "$build/tavro" $ours >>"$work/ours"
    # shellcheck disable=SC2086
    millis vips $peer >>"$work/peer"
  done
  o=$(median <"$work/ours"); v=$(median <"$work/peer")
  awk -v n="$name" -v o="$o" -v v="$v" 'BEGIN {printf "%-12s %8.0f %8.0f %7.2f\n", n, o, v, o / v}'
done
echo "(medians of $runs runs each, in turns; pictures of $size pixels; both on all cores)"
