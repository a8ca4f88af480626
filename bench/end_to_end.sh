#!/usr/bin/env bash
# Whole runs as a user waits for them: `tavro --run` against the OpenCV program doing the same
# job (bench/opencv_run.cpp), and against an earlier build of ours when one is given, in turns,
# on one 4000 x 3000 BMP (TAVRO_BENCH_SIZE=WxH for another size) and its PNG, JPEG and TIFF. Prints
# one table: median wall time and peak memory of each side.
# Every side's first output of each pipeline must hold a result (two colours at least): a run
# that writes a blank picture stops the script, since its time would measure nothing.
#   bench/end_to_end.sh BUILD_DIR [EARLIER_BUILD_DIR] [RUNS] [NAME_PATTERN]
#   bench/end_to_end.sh --check BUILD_DIR    each pipeline once on the sample picture, no timing
set -euo pipefail
check_only=
if [ "${1:-}" = --check ]; then
  check_only=1
  shift
fi
build=$1
earlier=${2:-}
runs=${3:-5}
only=${4:-}
export QT_QPA_PLATFORM=offscreen
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

size=${TAVRO_BENCH_SIZE:-4000x3000}
if [ -n "$check_only" ]; then
  pic=$build/sample.bmp
  earlier=
  runs=1
  size=64x48
  png=$work/small.png
  jpg=$work/small.jpg
  tif=$work/small.tif
else
  pic=$build/bench-$size.bmp
  png=$build/bench-$size.png
  jpg=$build/bench-$size.jpg
  tif=$build/bench-$size.tif
  [ -f "$pic" ] || "$build/bench/tavro_bench" --write-bmp="$pic" --sizes="$size" >/dev/null
fi
[ -f "$png" ] || "$build/bench/tavro_bench" --write-encoded="$png" --sizes="$size" >/dev/null
[ -f "$jpg" ] || "$build/bench/tavro_bench" --write-encoded="$jpg" --sizes="$size" >/dev/null
[ -f "$tif" ] || "$build/bench/tavro_bench" --write-encoded="$tif" --sizes="$size" >/dev/null
peer_run=$build/bench/tavro_opencv_run
[ -x "$peer_run" ] || peer_run=
# The grid of a Sobel run as a BMP: the picture the PNG writers are compared on.
grid=$work/grid.bmp
"$build/tavro" --run ID_SEG_SOBEL "$pic" --output "$grid"

# name | our arguments (after the program) | the OpenCV operation and its input
pipelines=(
  "load_and_write|--run ID_SEG_SPLITMERGE $pic --output OUT.bmp --pane 0|none $pic OUT.bmp"
  "open_png|--run ID_SEG_SPLITMERGE $png --output OUT.bmp --pane 0|none $png OUT.bmp"
  "open_jpeg|--run ID_SEG_SPLITMERGE $jpg --output OUT.bmp --pane 0|none $jpg OUT.bmp"
  "open_tiff|--run ID_SEG_SPLITMERGE $tif --output OUT.bmp --pane 0|none $tif OUT.bmp"
  "sobel|--run ID_SEG_SOBEL $pic --output OUT.bmp --pane 1|sobel $pic OUT.bmp"
  "median_rect|--run ID_SMOOTH_MEDIAN_RECT $pic --output OUT.bmp --pane 1|median $pic OUT.bmp"
  "lowpass|--run ID_SMOOTH_LOWPASS $pic --output OUT.bmp --pane 1|lowpass $pic OUT.bmp"
  "threshold_split|--run ID_SEG_THRESHOLD $pic --output OUT.bmp --pane 2|threshold $pic OUT.bmp"
  "histogram|--run ID_HIST_SHOW $pic --output OUT.bmp --pane 2|histogram $pic OUT.bmp"
  "region_grow|--run ID_SEG_REGIONGROW $pic --output OUT.bmp --pane 1|regiongrow $pic OUT.bmp"
  "line_search|--run ID_SEG_LINES $pic --output OUT.bmp --pane 2|"
  "sobel_grid_png|--run ID_SEG_SOBEL $pic --output OUT.png|"
  "grid_bmp_to_png|--run ID_SEG_SPLITMERGE $grid --output OUT.png --pane 0|png $grid OUT.png"
)

. "$(dirname "$0")/timed_run.sh"

# Stops the script when a measured output is blank.
filled() {
  "$build/bench/tavro_output_check" "$1" || { echo "end_to_end: $2 wrote a blank picture" >&2; exit 1; }
}

if [ -n "$check_only" ]; then
  for p in "${pipelines[@]}"; do
    IFS='|' read -r name ours peer <<<"$p"
    ext=${ours##*OUT.}; ext=${ext%% *}
    # shellcheck disable=SC2086
    "$build/tavro" ${ours//OUT/$work/o} >/dev/null 2>"$work/err" || { cat "$work/err" >&2; exit 1; }
    filled "$work/o.$ext" "ours, $name"
    if [ -n "$peer" ] && [ -n "$peer_run" ]; then
      # shellcheck disable=SC2086
      "$peer_run" ${peer//OUT/$work/p} >/dev/null 2>"$work/err" || { cat "$work/err" >&2; exit 1; }
      filled "$work/p.$ext" "the peer, $name"
    fi
    echo "$name: every output holds a result"
  done
  exit 0
fi

median() { sort -n | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2}'; }

printf '%-16s %10s %8s %10s %8s %7s %10s %8s %7s %s\n' pipeline ours_ms ours_MB peer_ms peer_MB ratio earlier_ms earl_MB ratio size_vs_peer
for p in "${pipelines[@]}"; do
  IFS='|' read -r name ours peer <<<"$p"
  [[ -z "$only" || "$name" =~ $only ]] || continue
  : >"$work/ours"; : >"$work/peer"; : >"$work/earlier"
  for ((i = 0; i < runs; ++i)); do
    ext=${ours##*OUT.}; ext=${ext%% *}
    # shellcheck disable=SC2086
    timed "$work/o.$ext" "$build/tavro" ${ours//OUT/$work/o} >>"$work/ours"
    ((i > 0)) || filled "$work/o.$ext" "ours, $name"
    if [ -n "$peer" ] && [ -n "$peer_run" ]; then
      # shellcheck disable=SC2086
      timed "$work/p.$ext" "$peer_run" ${peer//OUT/$work/p} >>"$work/peer"
      ((i > 0)) || filled "$work/p.$ext" "the peer, $name"
    fi
    if [ -n "$earlier" ]; then
      # shellcheck disable=SC2086
      timed "$work/e.$ext" "$earlier/tavro" ${ours//OUT/$work/e} >>"$work/earlier"
      ((i > 0)) || filled "$work/e.$ext" "the earlier build, $name"
    fi
  done
  o_ms=$(cut -d' ' -f1 "$work/ours" | median); o_kb=$(cut -d' ' -f2 "$work/ours" | median)
  o_size=$(cut -d' ' -f3 "$work/ours" | median)
  line=$(awk -v t="$o_ms" -v m="$o_kb" -v n="$name" 'BEGIN {printf "%-16s %10.0f %8.0f", n, t / 1000, m / 1024}')
  if [ -s "$work/peer" ]; then
    p_ms=$(cut -d' ' -f1 "$work/peer" | median); p_kb=$(cut -d' ' -f2 "$work/peer" | median)
    p_size=$(cut -d' ' -f3 "$work/peer" | median)
    line+=$(awk -v t="$p_ms" -v m="$p_kb" -v o="$o_ms" 'BEGIN {printf " %10.0f %8.0f %7.2f", t / 1000, m / 1024, o / t}')
  else
    line+=$(printf ' %10s %8s %7s' - - -)
  fi
  if [ -s "$work/earlier" ]; then
    e_ms=$(cut -d' ' -f1 "$work/earlier" | median); e_kb=$(cut -d' ' -f2 "$work/earlier" | median)
    line+=$(awk -v t="$e_ms" -v m="$e_kb" -v o="$o_ms" 'BEGIN {printf " %10.0f %8.0f %7.2f", t / 1000, m / 1024, o / t}')
  else
    line+=$(printf ' %10s %8s %7s' - - -)
  fi
  if [ -s "$work/peer" ]; then
    line+=$(awk -v a="$o_size" -v b="$p_size" 'BEGIN {printf " %.2f", a / b}')
  fi
  echo "$line"
done
echo "(medians of $runs runs each, taken in turns; ratio = ours / the column's side; pictures of $size pixels)"
