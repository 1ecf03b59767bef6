#!/usr/bin/env bash
# Runs the fuzz targets (built with clang's libFuzzer) longer than the test run does, each on a
# copy of its corpus. New inputs and the inputs that break a target stay in a temporary folder;
# an input worth keeping goes into tests/fuzz/corpus/<target>/ so every test run replays it.
#   scripts/fuzz.sh [seconds per target, default 300] [ini|filter|date|setupitems ...]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-300}
shift || true
targets=${*:-ini filter date setupitems}
./scripts/build.sh >/dev/null
if [ ! -d build/libfuzzer ]; then
  echo "clang++ not found: the fuzz targets are only replayed by the tests" >&2
  exit 2
fi
work=$(mktemp -d "${TMPDIR:-/tmp}/orvo-fuzz.XXXXXX")
export ASAN_OPTIONS=detect_leaks=0
status=0
for target in $targets; do
  mkdir -p "$work/$target/corpus" "$work/$target/found"
  cp tests/fuzz/corpus/"$target"/* "$work/$target/corpus/"
  echo "== $target: $seconds s"
  build/libfuzzer/fuzz_"$target" -max_total_time="$seconds" -max_len=4096 -print_final_stats=1 \
    -artifact_prefix="$work/$target/found/" "$work/$target/corpus" 2>"$work/$target/log" || status=1
  grep -E "^(stat::number_of_executed_units|stat::new_units_added)" "$work/$target/log" || true
done
found=$(find "$work" -path '*/found/*' -type f)
if [ -n "$found" ]; then
  echo "Inputs that broke a target (see $work/<target>/log):"
  echo "$found"
fi
echo "Work folder: $work"
exit $status
