#!/usr/bin/env bash
# Splits an analysis into shards run by GNU parallel, as the README's recipe does, and checks
# that their merge is byte for byte the table of one run. Skipped (77) without GNU parallel.
# Usage: parallel_shards.sh VELMORA_ANALYZE
set -euo pipefail

analyze=$1
command -v parallel >/dev/null || { echo "parallel_shards: GNU parallel is not installed"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A 20 x 15 lattice at equal spacing, so that many routes tie, with a few long chords.
awk 'BEGIN {
    cols = 20; rows = 15; n = cols * rows
    printf "{\"nodes\": ["
    for (i = 0; i < n; i++)
        printf "%s{\"id\": %d, \"x\": %d, \"y\": %d}", (i ? ", " : ""), i, (i % cols) * 25, int(i / cols) * 25
    printf "], \"links\": ["
    sep = ""
    for (i = 0; i < n; i++) {
        if (i % cols + 1 < cols && i % 7 != 3) { printf "%s{\"source\": %d, \"target\": %d}", sep, i, i + 1; sep = ", " }
        if (i + cols < n && i % 5 != 1) { printf "%s{\"source\": %d, \"target\": %d}", sep, i, i + cols; sep = ", " }
        if (i % 13 == 0) { printf "%s{\"source\": %d, \"target\": %d}", sep, i, (i * 37) % n; sep = ", " }
    }
    print "]}"
}' >"$work/net.json"

LC_ALL=C "$analyze" --jobs 2 "$work/net.json" >"$work/one.txt"
cd "$work"
parallel --will-cite --halt now,fail=1 "$analyze" --jobs 1 --rows {} net.json '>' part.{#} \
    ::: 0-74 75-149 150-224 225-299
LC_ALL=C "$analyze" --merge part.* >merged.txt
if ! cmp -s one.txt merged.txt; then
    echo "parallel_shards: the merged table differs from one run's" >&2
    diff one.txt merged.txt | head -n 5 >&2
    exit 1
fi
echo "parallel_shards: 4 shards merged to the $(wc -l <one.txt)-line table of one run"
