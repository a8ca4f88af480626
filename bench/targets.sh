#!/usr/bin/env bash
# Every measurement of the table of targets in bench/README.md, one after another, each printed
# under its own heading (save the output: the whole run takes a quarter of an hour or more):
# the floor table on 12 MP, whole processes against OpenCV on 12 and 48 MP, against libvips on
# 12 and 48 MP, region growing on a smooth 12 MP picture against OpenCV's flood fill, the
# one-thread kernels against OpenCV, the report's peak memory on 12 MP.
#   bench/targets.sh BUILD_DIR [RUNS] [PARTS]
# PARTS picks some of: floor e2e12 e2e48 vips12 vips48 smooth kernels report (all by default).
set -euo pipefail
build=$1
runs=${2:-5}
parts=${3:-floor e2e12 e2e48 vips12 vips48 smooth kernels report}
here=$(dirname "$0")
export QT_QPA_PLATFORM=offscreen
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
. "$here/timed_run.sh"
median() { sort -n | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2}'; }

heading() { printf '\n### %s (%s, load average %s)\n' "$1" "$(date +%H:%M)" "$(cut -d' ' -f1-3 /proc/loadavg)"; }
wants() { [[ " $parts " == *" $1 "* ]]; }

# The whole-process rows the targets name: loading and writing, the opens, the kernels, region
# growing.
rows12='load_and_write|open_|sobel$|median_rect|region_grow'
rows48='load_and_write|sobel$|median_rect|region_grow'

if wants floor; then
  heading "Every command against the floor, 4000 x 3000, all cores"
  "$build/bench/tavro_bench" --floor --sizes=4000x3000 --turns=7 2>/dev/null
fi
if wants e2e12; then
  heading "Whole processes against OpenCV (one thread), 4000 x 3000"
  "$here/end_to_end.sh" "$build" "" "$runs" "$rows12"
fi
if wants e2e48; then
  heading "Whole processes against OpenCV (one thread), 8000 x 6000"
  TAVRO_BENCH_SIZE=8000x6000 "$here/end_to_end.sh" "$build" "" "$(( runs < 3 ? runs : 3 ))" "$rows48"
fi
if wants vips12; then
  heading "Whole processes against libvips (all cores), 4000 x 3000"
  "$here/vips_peer.sh" "$build" "$runs"
fi
if wants vips48; then
  heading "Whole processes against libvips (all cores), 8000 x 6000"
  TAVRO_BENCH_SIZE=8000x6000 "$here/vips_peer.sh" "$build" "$runs"
fi
if wants smooth; then
  heading "Region growing on a smooth 4000 x 3000 picture against OpenCV's flood fill (one thread)"
  smooth=$build/bench-smooth-4000x3000.bmp
  [ -f "$smooth" ] || "$build/bench/tavro_bench" --write-smooth-bmp="$smooth" --sizes=4000x3000 >/dev/null
  : >"$work/ours"; : >"$work/peer"
  for ((i = 0; i < runs; ++i)); do
    timed "$work/o.bmp" "$build/tavro" --run ID_SEG_REGIONGROW "$smooth" --output "$work/o.bmp" --pane 1 >>"$work/ours"
    timed "$work/p.bmp" "$build/bench/tavro_opencv_run" regiongrow "$smooth" "$work/p.bmp" >>"$work/peer"
    if ((i == 0)); then
      "$build/bench/tavro_output_check" "$work/o.bmp" "$work/p.bmp" || { echo "targets: a blank picture" >&2; exit 1; }
    fi
  done
  o=$(cut -d' ' -f1 "$work/ours" | median); p=$(cut -d' ' -f1 "$work/peer" | median)
  awk -v o="$o" -v p="$p" -v n="$runs" \
    'BEGIN {printf "ours %.0f ms, OpenCV %.0f ms, ours / OpenCV %.2f (medians of %d runs each, in turns)\n", o / 1000, p / 1000, o / p, n}'
fi
if wants kernels; then
  heading "One thread, in the process: the 3 x 3 median, the threshold split, low-pass against OpenCV"
  "$build/bench/tavro_bench" --sizes=4000x3000 --benchmark_repetitions="$runs" \
    --benchmark_enable_random_interleaving=true \
    --benchmark_filter='4000x3000/(ID_SMOOTH_MEDIAN_RECT|ID_SEG_THRESHOLD|ID_SMOOTH_LOWPASS)/(no_echo|peer)/real_time$' \
    2>/dev/null | sed -n '/^| command | panes/,/^$/p' | grep -E '^\|(---| (command|ID_SMOOTH_MEDIAN_RECT|ID_SEG_THRESHOLD|ID_SMOOTH_LOWPASS) )'
fi
if wants report; then
  heading "The report of 4000 x 3000 (HTML): peak resident memory"
  pic=$build/bench-4000x3000.bmp
  [ -f "$pic" ] || "$build/bench/tavro_bench" --write-bmp="$pic" --sizes=4000x3000 >/dev/null
  for limit in none 4G; do
    for ((i = 0; i < runs && i < 3; ++i)); do
      rm -f "$work/r.html"
      pre=()
      [ "$limit" = none ] || pre=(prlimit --as=$((4 << 30)))
      t0=$(date +%s%N)
      status=0
      /usr/bin/time -f %M -o "$work/mem" "${pre[@]}" "$build/tavro" --report "$pic" --output "$work/r.html" \
        >/dev/null 2>"$work/err" || status=$?
      t1=$(date +%s%N)
      printf 'limit %-4s exit %d, %s, %6.0f ms, peak %5.0f MB\n' "$limit" "$status" \
        "$([ -s "$work/r.html" ] && echo written || echo 'no file')" "$(( (t1 - t0) / 1000000 ))" \
        "$(( $(tail -1 "$work/mem") / 1024 ))"
    done
  done
fi
