#!/usr/bin/env bash
# Times mppdump against the floor (read_floor: every stream read once with
# libgsf, and as many bytes written in records of 199 formatted numbers) on
# generated schedules of both versions, and gives each run's peak memory.
# Run it on a quiet machine: each figure is one run.
#   bash bench/converter_bench.sh BUILD_DIR [COUNTS...]   (default 10000 100000 300000)
# BUILD_DIR is a Release build with -DMPP_BUILD_BENCH=ON.
set -euo pipefail
build=${1:?usage: converter_bench.sh BUILD_DIR [COUNTS...]}
shift
if [ $# -gt 0 ]; then counts=("$@"); else counts=(10000 100000 300000); fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
measure() {  # prints "seconds peak-MiB" of the command
    /usr/bin/time -f "%e %M" -o "$work/time" "$@" > "$work/out" 2> /dev/null || true
    read -r seconds kib < "$work/time"
    echo "$seconds $((kib / 1024))"
}
printf "%-5s %8s %-28s %9s %9s %8s\n" version tasks run seconds "peak MiB" "x floor"
for version in 98 2000; do
    for n in "${counts[@]}"; do
        file="$work/tasks-$version-$n.mpp"
        "$build/tools/make_large" "$version" tasks "$n" "$file"
        for run in "json:--format json" "csv:--format csv --section tasks" "text:--format text --all-fields"; do
            name=${run%%:*}
            read -r seconds peak <<< "$(measure "$build/converter/mppdump" ${run#*:} "$file")"
            bytes=$(stat -c %s "$work/out")
            read -r floor floorPeak <<< "$(measure "$build/bench/read_floor" "$file" "$n" "$bytes")"
            ratio=$(awk -v a="$seconds" -v b="$floor" 'BEGIN { printf "%.1f", (b > 0 ? a / b : 0) }')
            printf "%-5s %8s %-28s %9s %9s %8s\n" "$version" "$n" "mppdump $name" "$seconds" "$peak" "$ratio"
            printf "%-5s %8s %-28s %9s %9s\n" "$version" "$n" "floor ($bytes bytes)" "$floor" "$floorPeak"
        done
    done
done
