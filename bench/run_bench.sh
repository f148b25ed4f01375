#!/usr/bin/env bash
# Times the whole pipeline on every bundled example against the floor program
# (process start, font set-up, one label, a PNG of the same pixel size through
# the same writer), then runs synthetic wells of growing size for time and
# peak memory.
#
#   bench/run_bench.sh BUILD_DIR
#
# BENCH_RUNS (default 30) timed runs per command; BENCH_SIZES (default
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
for tool in hyperfine /usr/bin/time "$pipeline" "$floor" "$generator"; do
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

# --- Bundled examples: pipeline against the floor, same run, interleaved warm-ups.
examples_part() {
  results=()
  for example in "$root"/examples/*.json; do
    name=$(basename "$example" .json)
    dir=$work/$name
    mkdir -p "$dir"
    cp "$example" "$dir/well_data.json"
    (cd "$dir" && "$pipeline" well_data.json >/dev/null)
    read -r width height < <(png_size "$dir/well_structure_plot.png")
    (cd "$dir" && hyperfine -N --style none --warmup 3 --runs "$runs" --export-csv "$work/$name.csv" \
       -n pipeline "$pipeline well_data.json" \
       -n floor "$floor $width $height $work/floor.png" >/dev/null 2>"$work/$name.err") ||
      { cat "$work/$name.err" >&2; exit 1; }
    # Median wall time, and processor time (user + system, mean) which a
    # machine shared with other work disturbs less.
    results+=("$name ${width}x${height} $(awk -F, '$1 == "pipeline" { p = $4; pc = $5 + $6 } $1 == "floor" { f = $4; fc = $5 + $6 }
      END { printf "%.1f %.1f %.2f %.1f %.1f %.2f", p * 1000, f * 1000, p / f, pc * 1000, fc * 1000, pc / fc }' "$work/$name.csv")")
  done

  printf "%-18s %-12s %12s %9s %6s   %12s %9s %6s\n" "example" "image px" "pipeline ms" "floor ms" "ratio" \
    "pipeline cpu" "floor cpu" "ratio"
  for row in "${results[@]}"; do
    read -r name size p f r pc fc rc <<<"$row"
    printf "%-18s %-12s %12s %9s %6s   %12s %9s %6s\n" "$name" "$size" "$p" "$f" "$r" "$pc" "$fc" "$rc"
  done
  echo "(wall: medians of $runs runs each; cpu: user + system ms, mean; ratio = pipeline / floor)"
  echo
}

# --- Synthetic wells: N layers and as many fluid intervals, hole sections and
# casing strings, each string over its own layer; then the well whose strings
# all start at the surface ("N*": long walls and fillings in every band).
synthetic_part() {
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
    (cd "$dir" && /usr/bin/time -f "%e %U %S %M" -o "$dir/usage" "$pipeline" well_data.json >"$dir/log.txt")
    read -r seconds user_s system_s peak_kb <"$dir/usage"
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
  done
  echo "(one run each; peak = maximum resident set size; $surface_strings*: as many strings, all from the surface)"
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
  printf "%-10s %6s %9s %9s %9s\n" "batch" "jobs" "time s" "cpu s" "wells/s"
  for jobs in 1 "$cpus"; do
    # Median wall time; processor time (user + system of the batch and its wells) as a mean.
    sort -n "$work/batch_times_$jobs" | awk -v n="$batch_wells" -v jobs="$jobs" '
      { wall[NR] = $1; cpu += $2 + $3 }
      END { median = NR % 2 ? wall[(NR + 1) / 2] : (wall[NR / 2] + wall[NR / 2 + 1]) / 2
            printf "%-10s %6s %9.2f %9.2f %9.1f\n", n " wells", jobs, median, cpu / NR, n / median }'
  done
  echo "(wall: medians of $batch_runs runs each, the two alternating; cpu: user + system, mean)"
}

for part in ${BENCH_PARTS:-examples synthetic batch}; do
  "${part}_part"
done
