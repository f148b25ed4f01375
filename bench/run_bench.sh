#!/usr/bin/env bash
# Times the whole pipeline on every bundled example against the floor program
# (process start, font set-up, one label, a PNG of the same pixel size through
# the same writer), then runs synthetic wells of growing size for time and
# peak memory.
#
#   bench/run_bench.sh BUILD_DIR
#
# BENCH_RUNS (default 30, at least 21) timed pairs per bundled well; BENCH_SIZES (default
# "10 100 1000 10000") the layer counts of the synthetic wells;
# BENCH_BATCH_WELLS (default 200) documents in the batch, copies of the
# bundled examples in turn, run BENCH_BATCH_RUNS (default 5) times with one
# job and with one per processor; BENCH_PARTS (default "examples synthetic
# batch") the parts to run.
# BENCH_SURFACE_STRINGS (default 1000) the layers, and as many casing strings
# all run from the surface, of the well whose long strings cross every band
# of the image (goal: under 5 s and 300 MB).
set -euo pipefail

if [ $# -ne 1 ]; then
  echo "usage: bench/run_bench.sh BUILD_DIR" >&2
  exit 2
fi
build=$(cd "$1" && pwd)
root=$(cd "$(dirname "$0")/.." && pwd)
runs=${BENCH_RUNS:-30}
sizes=${BENCH_SIZES:-"10 100 1000 10000"}
batch_wells=${BENCH_BATCH_WELLS:-200}
batch_runs=${BENCH_BATCH_RUNS:-5}
surface_strings=${BENCH_SURFACE_STRINGS:-1000}
pipeline=$build/well_structure_pipeline
floor=$build/well_structure_floor
generator=$build/make_synthetic_well
for tool in /usr/bin/time "$pipeline" "$floor" "$generator"; do
  command -v "$tool" >/dev/null || { echo "missing $tool (run make bench)" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Width and height of a PNG from its header.
png_size() {
  od -An -tu1 -j16 -N8 "$1" | awk '{ printf "%d %d\n", (($1*256+$2)*256+$3)*256+$4, (($5*256+$6)*256+$7)*256+$8 }'
}

echo "Machine: $(nproc) CPUs, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//'), \
$(awk '/MemTotal/ { printf "%.1f GiB", $2 / 1048576 }' /proc/meminfo) memory"
echo

# --- Bundled examples: pipeline against the floor, paired run against run.
# Each pair runs the pipeline and then the floor, both started the same way
# (env -C into the well's folder), so a change in the load of a shared
# machine falls on both alike; the ratio is the median of the pairs' ratios,
# the spread its interquartile range.
ratio_goal=1.2
examples_part() {
  results=()
  for example in "$root"/examples/*.json; do
    name=$(basename "$example" .json)
    dir=$work/$name
    mkdir -p "$dir"
    cp "$example" "$dir/well_data.json"
    (cd "$dir" && "$pipeline" well_data.json >/dev/null)
    read -r width height < <(png_size "$dir/well_structure_plot.png")
    for ((i = 0; i < 3; i++)); do  # warm-up: the page cache and the font cache
      env -C "$dir" "$pipeline" well_data.json >/dev/null
      env -C "$dir" "$floor" "$width" "$height" "$work/floor.png" >/dev/null
    done
    : >"$work/$name.pairs"
    for ((i = 0; i < runs; i++)); do
      t0=$(date +%s%N)
      env -C "$dir" "$pipeline" well_data.json >/dev/null
      t1=$(date +%s%N)
      env -C "$dir" "$floor" "$width" "$height" "$work/floor.png" >/dev/null
      t2=$(date +%s%N)
      echo "$((t1 - t0)) $((t2 - t1))" >>"$work/$name.pairs"
    done
    results+=("$name ${width}x${height} $(awk -v goal="$ratio_goal" '
      function median(a, n,    i, j, t) {
        for (i = 2; i <= n; i++) for (j = i; j > 1 && a[j - 1] > a[j]; j--) { t = a[j]; a[j] = a[j - 1]; a[j - 1] = t }
        return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
      }
      function quartile(a, n, q) { return a[int((n - 1) * q) + 1] }
      { p[NR] = $1 / 1e6; f[NR] = $2 / 1e6; r[NR] = $1 / $2 }
      END {
        mp = median(p, NR); mf = median(f, NR); mr = median(r, NR)
        printf "%.1f %.1f %.2f %.2f-%.2f %s", mp, mf, mr, quartile(r, NR, 0.25), quartile(r, NR, 0.75),
               mr <= goal ? "within" : "ABOVE"
      }' "$work/$name.pairs")")
  done

  printf "%-18s %-12s %12s %9s %6s %11s  %s\n" "example" "image px" "pipeline ms" "floor ms" "ratio" "spread" \
    "goal ≤ $ratio_goal"
  for row in "${results[@]}"; do
    read -r name size p f r spread verdict <<<"$row"
    printf "%-18s %-12s %12s %9s %6s %11s  %s\n" "$name" "$size" "$p" "$f" "$r" "$spread" "$verdict"
  done
  echo "($runs pairs each, pipeline then floor; ms: medians; ratio: median of the pairs' pipeline / floor;"
  echo " spread: its interquartile range)"
  echo
}

# --- Synthetic wells: N layers and as many fluid intervals, hole sections and
# casing strings, each string over its own layer; then the well whose strings
# all start at the surface ("N*": long walls and fillings in every band).
synthetic_part() {
  declare -A times peaks
  printf "%-8s %-14s %8s %8s %9s %8s\n" "layers" "image px" "time s" "cpu s" "peak MB" "PNG MB"
  for n in $sizes "$surface_strings*"; do
    if [[ $n == *\* ]]; then
      dir=$work/from_surface_${n%\*}
      mkdir -p "$dir"
      "$generator" "${n%\*}" "$dir/well_data.json" --strings-from-surface
    else
      dir=$work/synthetic_$n
      mkdir -p "$dir"
      "$generator" "$n" "$dir/well_data.json"
    fi
    # A synthetic well is no sound design: its check finds 错误 (status 3),
    # and the run still writes every file.
    status=0
    (cd "$dir" && /usr/bin/time -f "%e %U %S %M" -o "$dir/usage" "$pipeline" well_data.json >"$dir/log.txt") || status=$?
    if [[ $status -ne 0 && $status -ne 3 ]]; then
      echo "the $n-layer well's run failed (status $status):" >&2
      tail -3 "$dir/log.txt" >&2
      exit 1
    fi
    # The last line: GNU time puts "Command exited with non-zero status 3" above it.
    read -r seconds user_s system_s peak_kb < <(tail -n 1 "$dir/usage")
    cpu=$(awk -v u="$user_s" -v s="$system_s" 'BEGIN { printf "%.2f", u + s }')
    if [ -f "$dir/well_structure_plot.png" ]; then
      read -r width height < <(png_size "$dir/well_structure_plot.png")
      png_mb=$(awk -v b="$(stat -c %s "$dir/well_structure_plot.png")" 'BEGIN { printf "%.2f", b / 1048576 }')
      size="${width}x${height}"
    else
      size="no image"
      png_mb="-"
    fi
    printf "%-8s %-14s %8s %8s %9s %8s\n" "$n" "$size" "$seconds" "$cpu" \
      "$(awk -v k="$peak_kb" 'BEGIN { printf "%.0f", k / 1024 }')" "$png_mb"
    times[$n]=$seconds
    peaks[$n]=$peak_kb
  done
  echo "(one run each; peak = maximum resident set size; $surface_strings*: as many strings, all from the surface)"
  # Linear in the size of the well: ten times the layers, at most ten times the time and memory.
  if [[ -n ${times[1000]:-} && -n ${times[10000]:-} ]]; then
    awk -v t1="${times[1000]}" -v t2="${times[10000]}" -v m1="${peaks[1000]}" -v m2="${peaks[10000]}" 'BEGIN {
      printf "10000 layers against 1000: %.1f× the time, %.1f× the memory (goal ≤ 10×: %s)\n",
             t2 / t1, m2 / m1, (t2 / t1 <= 10 && m2 / m1 <= 10) ? "within" : "ABOVE" }'
  fi
  echo
}

# --- Batch: the bundled examples copied in turn, one job against one per
# processor. The two alternate run after run, so that a change in the load of
# a shared machine falls on both alike.
batch_part() {
  wells=$work/batch_wells
  mkdir -p "$wells"
  examples=("$root"/examples/*.json)
  for ((i = 0; i < batch_wells; i++)); do
    cp "${examples[i % ${#examples[@]}]}" "$(printf '%s/well_%03d.json' "$wells" "$i")"
  done
  cpus=$(nproc)
  for ((run = 0; run < batch_runs; run++)); do
    for jobs in 1 "$cpus"; do
      rm -rf "$work/batch_out"
      /usr/bin/time -a -o "$work/batch_times_$jobs" -f "%e %U %S" \
        "$pipeline" --batch -o "$work/batch_out" -j "$jobs" "$wells" >/dev/null
    done
  done
  printf "%-10s %6s %9s %9s %9s %14s\n" "batch" "jobs" "time s" "cpu s" "wells/s" "wells/s/core"
  for jobs in 1 "$cpus"; do
    # Median wall time; processor time (user + system of the batch and its wells) as a mean.
    sort -n "$work/batch_times_$jobs" | awk -v n="$batch_wells" -v jobs="$jobs" '
      { wall[NR] = $1; cpu += $2 + $3 }
      END { median = NR % 2 ? wall[(NR + 1) / 2] : (wall[NR / 2] + wall[NR / 2 + 1]) / 2
            printf "%-10s %6s %9.2f %9.2f %9.1f %14.1f\n", n " wells", jobs, median, cpu / NR, n / median, n / median / jobs }'
  done
  echo "(wall: medians of $batch_runs runs each, the two alternating; cpu: user + system, mean)"
}

for part in ${BENCH_PARTS:-examples synthetic batch}; do
  "${part}_part"
done
