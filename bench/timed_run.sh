# Sourced by the whole-process benchmarks. Needs $work, a scratch folder.
# One timed run of a command that writes $1: prints "microseconds peak_kb bytes_written".
timed() {
  local out=$1; shift
  local t0 t1
  t0=$(date +%s%N)
  /usr/bin/time -f %M -o "$work/mem" "$@" >/dev/null 2>"$work/err" || { cat "$work/err" >&2; exit 1; }
  t1=$(date +%s%N)
  echo "$(( (t1 - t0) / 1000 )) $(cat "$work/mem") $(stat -c %s "$out")"
}
