#!/bin/sh
# Runs the whole round with two builds of the program and compares the files each leaves after
# every command and every step, byte for byte (by SHA-256): prints the first differences and exits
# 1 when the two differ, 0 when every file of every step is the same.
#   bench/compare_round_files.sh <old build folder> <new build folder> [benchmark filter]
set -eu
old=$1
new=$2
filter=${3:-WholeRound}
lists=$(mktemp -d)
trap 'rm -rf "$lists"' EXIT
for build in old new; do
    eval folder=\$$build
    KALVENROD_ROUND_FILES="$lists/$build.txt" QT_QPA_PLATFORM=offscreen \
        "$folder/bench/whole_round_bench" --benchmark_filter="$filter" >"$lists/$build.out" 2>&1
done
if diff "$lists/old.txt" "$lists/new.txt" >"$lists/diff.txt"; then
    echo "the same: $(wc -l <"$lists/new.txt") file versions over every step of the round"
    exit 0
fi
head -40 "$lists/diff.txt"
exit 1
