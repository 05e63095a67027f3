#!/usr/bin/env bash
# Runs libFuzzer programs of a fuzz build, each for a given time, on a working copy of its corpus.
# Usage: scripts/run-fuzz.sh <fuzz build folder> <seconds per target> [target names...]
# Every input that crashes, hangs or runs out of memory is written into fuzz/corpus/<name>/, where the test
# build replays it from then on: commit it together with the fix.
set -eu
build=$(cd "$1" && pwd)
seconds=$2
shift 2
top=$(cd "$(dirname "$0")/.." && pwd)

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
    for program in "$build"/fuzz/*_fuzz; do
        name=$(basename "$program")
        targets+=("${name%_fuzz}")
    done
fi

status=0
for name in "${targets[@]}"; do
    program="$build/fuzz/${name}_fuzz"
    seeds="$top/fuzz/corpus/$name"
    work="$build/corpus/$name"
    if [ ! -x "$program" ]; then
        echo "No fuzz program for \"$name\"." >&2
        status=1
        continue
    fi
    mkdir -p "$work" "$seeds"
    echo "== $name: $seconds s"
    # Standard output is closed (the log writes every report there); crashes still print on standard error.
    if ! ASAN_OPTIONS=detect_leaks=1 MAPLEGROVE_NO_DIALOGS=1 ALSOFT_DRIVERS=null \
        "$program" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -close_fd_mask=1 \
        -artifact_prefix="$seeds/" -print_final_stats=1 "$work" "$seeds" 2>"$build/$name.log"; then
        status=1
    fi
    grep -E "^(Done|stat::number_of_executed_units)|ERROR|SUMMARY" "$build/$name.log" || true
done
exit $status
