#!/bin/sh
# Runs every fuzz target of a fuzz build for a bounded time: tools/fuzz/run.sh BUILD SECONDS [TARGET...]
# Each target starts from a small seed corpus taken from the real assets (BUILD/fuzz-corpus/<target>,
# kept and grown between runs); what crashes, leaks or hangs lands in BUILD/fuzz-findings/<target>/.
# Prints, per target, the CPU seconds fuzzed, the runs, the coverage reached and what it found;
# exits 1 when any target found something.
set -u
BUILD=${1:?build folder}
SECONDS_EACH=${2:-60}
shift 2 2>/dev/null || shift $#
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
ASSETS=$ROOT/assets
TARGETS=${*:-"fuzz_level_file fuzz_ground_light_map fuzz_mission fuzz_cost fuzz_motor_data fuzz_template fuzz_layout fuzz_clip fuzz_curve fuzz_physic_material fuzz_input_track fuzz_sound fuzz_picture fuzz_save_store"}

# seed TARGET FILE...: copies the files into the target's corpus.
seed() {
  dir=$BUILD/fuzz-corpus/$1
  shift
  mkdir -p "$dir"
  for f in "$@"; do [ -f "$f" ] && cp "$f" "$dir/seed_$(basename "$f")"; done
}
# The smallest N files under ASSETS matching a pattern.
smallest() { find "$ASSETS" -name "$1" -type f -printf '%s %p\n' | sort -n | head -n "$2" | cut -d' ' -f2-; }

seed fuzz_level_file $(smallest 'motor*_*.txt' 4)
seed fuzz_ground_light_map $(smallest '*_txt.txt' 3)
seed fuzz_mission "$ASSETS/Mission/mission.txt"
seed fuzz_cost "$ASSETS"/Motor/Data/*Cost.txt
seed fuzz_motor_data "$ASSETS/Motor/data/motorProperty.txt" "$ASSETS"/Motor/Data/*Traits.txt
seed fuzz_template $(smallest '*.prefab.json' 12)
seed fuzz_layout $(smallest '*.layout.json' 2)
seed fuzz_clip $(smallest '*.clip.json' 8)
seed fuzz_curve "$ASSETS"/Curve/*.curve.json
seed fuzz_physic_material "$ASSETS"/Scene/Physics/*.physmat.json
seed fuzz_input_track $(find "$ROOT/content/solutions" -name '*.inputs' -size -8k | head -n 4)
seed fuzz_sound $(smallest '*.wav' 3) "$ROOT/tests/unit/audio/data/tone440.ogg"
seed fuzz_picture $(smallest '*.png' 6)
# A save of a real start: a fresh store the game itself wrote.
if [ ! -f "$BUILD/fuzz-corpus/fuzz_save_store/seed_prefs.sqlite" ]; then
  save=$(mktemp -d)
  "$BUILD/ridgeflip" --headless --level 0-0 --autoplay --max-time 2 --save-dir "$save" >/dev/null 2>&1
  seed fuzz_save_store "$save/prefs.sqlite"
  rm -rf "$save"
fi

found=0
printf '%-24s %8s %10s %8s  %s\n' target cpu_s runs cov result
for t in $TARGETS; do
  findings=$BUILD/fuzz-findings/$t
  mkdir -p "$findings"
  log=$BUILD/fuzz-findings/$t.log
  # -fork 1 would isolate crashes; one process keeps the count of runs honest.
  /usr/bin/time -f '%U %S' -o "$log.time" "$BUILD/fuzz/$t" "$BUILD/fuzz-corpus/$t" -max_total_time="$SECONDS_EACH" \
    -timeout=10 -rss_limit_mb=2048 -max_len=65536 -print_final_stats=1 -artifact_prefix="$findings/" >"$log" 2>&1
  rc=$?
  cpu=$(awk '{printf "%.0f", $1 + $2}' "$log.time")
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  cov=$(grep -o 'cov: [0-9]*' "$log" | tail -1 | cut -d' ' -f2)
  if [ $rc -eq 0 ]; then result="nothing found"
  else
    found=1
    result="FOUND: $(grep -m1 -o 'ERROR: [A-Za-z]*: [^ ]*\|runtime error: .*\|ERROR: libFuzzer: [a-z-]*' "$log" | head -1) ($(ls "$findings" | head -1))"
  fi
  printf '%-24s %8s %10s %8s  %s\n' "$t" "$cpu" "${runs:-?}" "${cov:-?}" "$result"
done
exit $found
