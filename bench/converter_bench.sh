#!/usr/bin/env bash
# Times mppdump against the floor, bench/read_floor (every stream of the
# file read once with libgsf, then as many bytes as mppdump wrote, in as
# many records of 199 formatted numbers), on generated schedules of both
# versions, and gives each run's peak memory.
#
#   bash bench/converter_bench.sh [--repeat N] [--files tasks|whole|both] [--cpus LIST]
#                                 [--runs LIST] [--to-file] BUILD_DIR [TASKS...]
#
# BUILD_DIR is a Release build with -DMPP_BUILD_BENCH=ON; TASKS are the
# sizes (default 10000 100000 300000). For each version and size
# tools/make_large makes each file once: "tasks" has TASKS tasks with two
# links each, "whole" the same tasks with TASKS / 10 resources and
# 2 × TASKS assignments. On each file every run (JSON; Project XML; the HTML
# page; CSV of each section with records; the text view with every field,
# and as the program's tables, its default) and the floor take turns N
# times (default 3), each writing the same number of bytes to /dev/null;
# the table shows the medians, and the ratio is the median of the N
# ratios of runs made side by side. After it: how the time grows with the
# size, and how the peak memory grows from the smallest size to the
# largest. Peak memory is the resident set /usr/bin/time reports. With
# --cpus, mppdump and the floor run kept to those CPUs (taskset's list,
# 0 or 0-1), as on a smaller machine or in a container. --runs keeps to
# the runs named (json,xml,html); --to-file writes each run's output to a file
# in a temporary folder, as a user's conversion does, instead of /dev/null.
set -euo pipefail
export LC_ALL=C

usage() {
    echo "usage: converter_bench.sh [--repeat N] [--files tasks|whole|both] [--cpus LIST] [--runs LIST] [--to-file]" \
        "BUILD_DIR [TASKS...]" >&2
    exit 2
}
repeat=3
files=(tasks whole)
cpus=
only=
to_file=
while [ $# -gt 0 ]; do
    case "$1" in
        --repeat) [ $# -ge 2 ] || usage; repeat=$2; shift 2 ;;
        --files)
            [ $# -ge 2 ] || usage
            case "$2" in tasks | whole) files=("$2") ;; both) files=(tasks whole) ;; *) usage ;; esac
            shift 2 ;;
        --cpus)
            [ $# -ge 2 ] && [[ "$2" =~ ^[0-9]+([-,][0-9]+)*$ ]] || usage
            cpus=$2
            shift 2 ;;
        --runs)
            [ $# -ge 2 ] && [[ "$2" =~ ^[a-z-]+(,[a-z-]+)*$ ]] || usage
            only=,$2,
            shift 2 ;;
        --to-file) to_file=1; shift ;;
        -*) usage ;;
        *) break ;;
    esac
done
[ $# -ge 1 ] || usage
[[ "$repeat" =~ ^[1-9][0-9]*$ ]] || usage
build=$1
shift
if [ $# -gt 0 ]; then counts=("$@"); else counts=(10000 100000 300000); fi
for n in "${counts[@]}"; do [[ "$n" =~ ^[1-9][0-9]*$ ]] && [ "$n" -ge 10 ] || usage; done
for program in tools/make_large converter/mppdump bench/read_floor; do
    [ -x "$build/$program" ] || { echo "converter_bench: no $build/$program" >&2; exit 2; }
done
[ -x /usr/bin/time ] || { echo "converter_bench: no /usr/bin/time (bash scripts/install-deps --bench)" >&2; exit 2; }
# What the timed runs are started with: nothing, or taskset keeping them to
# the CPUs asked for.
kept=()
if [ -n "$cpus" ]; then
    command -v taskset > /dev/null || { echo "converter_bench: no taskset for --cpus" >&2; exit 2; }
    taskset -c "$cpus" true 2> /dev/null || { echo "converter_bench: cannot keep a process to CPUs $cpus" >&2; exit 2; }
    kept=(taskset -c "$cpus")
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
out=/dev/null
[ -z "$to_file" ] || out=$work/out

# Runs the command once, its output thrown away, and sets `seconds` (wall
# time) and `kib` (peak resident memory); a failing run stops the script.
measure() {
    local start end
    start=$EPOCHREALTIME
    if ! /usr/bin/time -f "%M" -o "$work/time" "$@" > "$out" 2> "$work/err"; then
        echo "converter_bench: failed: $* ($(tail -n 1 "$work/err"))" >&2
        exit 1
    fi
    end=$EPOCHREALTIME
    seconds=$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.4f", b - a }')
    kib=$(tail -n 1 "$work/time")
}
median() {
    sort -g | awk '{ v[NR] = $1 } END { print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'
}

source_dir=$(cd "$(dirname "$0")/.." && pwd)
commit=$(git -C "$source_dir" log -1 --format='%h %cs' 2> /dev/null || echo unknown)
echo "converter_bench $(date '+%Y-%m-%d %H:%M %Z'), $(nproc --all) cores${cpus:+ (the runs kept to CPUs $cpus)}," \
    "load $(cut -d ' ' -f 1-3 /proc/loadavg), commit $commit, median of $repeat," \
    "output to ${to_file:+a file in }$out"
echo "whole files: tasks / 10 resources, 2 x tasks assignments; µs per task of the file; MB out = 10^6 bytes"
format="%-4s %-5s %7s %-15s %8s  %8s %8s %8s  %8s %8s %8s  %7s\n"
# (µ is two bytes, which printf counts as two columns.)
printf "%-4s %-5s %7s %-15s %8s  %-26s  %s\n" "" "" "" "" "" "mppdump" "floor"
printf "%-4s %-5s %7s %-15s %8s  %8s %9s %8s  %8s %9s %8s  %7s\n" \
    ver file tasks run "MB out" seconds "µs/task" "peak MiB" seconds "µs/task" "peak MiB" "x floor"

results=$work/results  # version file tasks run seconds kib floor-seconds floor-kib ratio bytes
made=$work/made        # version file tasks file-bytes seconds kib
: > "$results"
: > "$made"
for version in 98 2000; do
    for kind in "${files[@]}"; do
        for n in "${counts[@]}"; do
            file=$work/$kind-$version-$n.mpp
            if [ "$kind" = tasks ]; then
                measure "$build/tools/make_large" "$version" tasks "$n" "$file"
                runs=("json:--format json" "xml:--format xml" "html:--format html"
                      "csv-tasks:--format csv --section tasks"
                      "text:--format text --all-fields" "text-view:--format text")
                declare -A records=([json]=$((n + 1)) [xml]=$((n + 1)) [html]=$((n + 1)) [csv-tasks]=$n
                                    [text]=$((n + 1)) [text-view]=$((n + 1)))
            else
                resources=$((n / 10)) assignments=$((2 * n))
                measure "$build/tools/make_large" "$version" whole "$n" "$resources" "$assignments" "$file"
                runs=("json:--format json" "xml:--format xml" "html:--format html"
                      "csv-tasks:--format csv --section tasks"
                      "csv-resources:--format csv --section resources"
                      "csv-assignments:--format csv --section assignments"
                      "text:--format text --all-fields" "text-view:--format text")
                all=$((1 + n + resources + assignments))
                declare -A records=([json]=$all [xml]=$all [html]=$all [csv-tasks]=$n [csv-resources]=$resources
                                    [csv-assignments]=$assignments [text]=$all [text-view]=$all)
            fi
            echo "$version $kind $n $(stat -c %s "$file") $seconds $kib" >> "$made"
            for run in "${runs[@]}"; do
                name=${run%%:*}
                [ -z "$only" ] || [[ "$only" == *",$name,"* ]] || continue
                read -r -a arguments <<< "${run#*:}"
                # A first run, not timed, gives the bytes to write and checks
                # that a CSV section has a row for every record.
                read -r lines bytes < <({ "$build/converter/mppdump" "${arguments[@]}" "$file" 2> "$work/err"
                                          echo $? > "$work/status"; } | wc -lc)
                # The generated files keep no calendars: the XML says so in its one
                # note, and writes the program's standard calendar.
                if [ "$name" = xml ]; then
                    grep -v '^mppdump: note: .* gives no calendar; ' "$work/err" > "$work/err.left" || true
                    mv "$work/err.left" "$work/err"
                fi
                if [ "$(cat "$work/status")" != 0 ] || [ -s "$work/err" ]; then
                    echo "converter_bench: mppdump ${run#*:} $file: $(head -n 1 "$work/err")" >&2
                    exit 1
                fi
                if [[ "$name" == csv-* ]] && [ "$lines" -ne $((records[$name] + 1)) ]; then
                    echo "converter_bench: $name of $file has $((lines - 1)) rows, not ${records[$name]}" >&2
                    exit 1
                fi
                : > "$work/samples"
                for ((r = 0; r < repeat; ++r)); do
                    measure "${kept[@]}" "$build/converter/mppdump" "${arguments[@]}" "$file"
                    ms=$seconds mk=$kib
                    measure "${kept[@]}" "$build/bench/read_floor" "$file" "${records[$name]}" "$bytes"
                    grep -q " $bytes written" "$work/err" ||
                        { echo "converter_bench: the floor wrote: $(cat "$work/err")" >&2; exit 1; }
                    echo "$ms $mk $seconds $kib" >> "$work/samples"
                done
                m=$(awk '{ print $1 }' "$work/samples" | median)
                mk=$(awk '{ print $2 }' "$work/samples" | median)
                f=$(awk '{ print $3 }' "$work/samples" | median)
                fk=$(awk '{ print $4 }' "$work/samples" | median)
                ratio=$(awk '{ print ($3 > 0 ? $1 / $3 : 0) }' "$work/samples" | median)
                echo "$version $kind $n $name $m $mk $f $fk $ratio $bytes" >> "$results"
                awk -v v="$version" -v k="$kind" -v n="$n" -v run="$name" -v m="$m" -v mk="$mk" \
                    -v f="$f" -v fk="$fk" -v ratio="$ratio" -v bytes="$bytes" -v format="$format" 'BEGIN {
                    printf format, v, k, n, run, sprintf("%.1f", bytes / 1e6),
                        sprintf("%.3f", m), sprintf("%.2f", m * 1e6 / n), sprintf("%.1f", mk / 1024),
                        sprintf("%.3f", f), sprintf("%.2f", f * 1e6 / n), sprintf("%.1f", fk / 1024),
                        sprintf("%.2f", ratio)
                }'
            done
            unset records
            rm -f "$file"
        done
    done
done

echo
echo "Growth with the size: t(n2)/t(n1) and, in brackets, t(10n)/t(n) = (t(n2)/t(n1))^(1/log10(n2/n1));"
echo "peak memory from the smallest size to the largest (mppdump; the floor's for the JSON run)"
awk -v sizes="${counts[*]}" '
    { key = $1 " " $2 " " $4; if (!(key in seen)) { seen[key] = 1; keys[++nk] = key }
      t[key, $3] = $5; k[key, $3] = $6; ft[key, $3] = $7; fk[key, $3] = $8 }
    function grow(a, b, na, nb) {
        if (a <= 0 || b <= 0) return sprintf("%15s", "-")
        return sprintf("%6.2f (%5.2f)", b / a, exp(log(b / a) / (log(nb / na) / log(10))))
    }
    function row(name, times, peaks, key,    i, line, first, last) {
        first = size[1]; last = size[ns]
        line = sprintf("%-4s %-5s %-15s", substr(key, 1, index(key, " ") - 1), kindOf(key), name)
        for (i = 1; i < ns; ++i) line = line "  " grow(times[key, size[i]], times[key, size[i + 1]], size[i], size[i + 1])
        if (ns > 2) line = line "  " grow(times[key, first], times[key, last], first, last)
        line = line sprintf("  %7.1f -> %7.1f  %+7.1f (%+.1f MB)", peaks[key, first] / 1024, peaks[key, last] / 1024,
                            (peaks[key, last] - peaks[key, first]) / 1024,
                            (peaks[key, last] - peaks[key, first]) * 1024 / 1e6)
        print line
    }
    function kindOf(key,    words) { split(key, words, " "); return words[2] }
    function runOf(key,    words) { split(key, words, " "); return words[3] }
    END {
        ns = split(sizes, size, " ")
        if (ns < 2) exit
        header = sprintf("%-4s %-5s %-15s", "ver", "file", "run")
        for (i = 1; i < ns; ++i) header = header sprintf("  %15s", size[i] "->" size[i + 1])
        if (ns > 2) header = header sprintf("  %15s", size[1] "->" size[ns])
        print header sprintf("  %24s", "peak MiB")
        for (j = 1; j <= nk; ++j) {
            row(runOf(keys[j]), t, k, keys[j])
            if (runOf(keys[j]) == "json") row("floor (json)", ft, fk, keys[j])
        }
    }' "$results"

echo
echo "The files (made once each by tools/make_large)"
awk '{ printf "%-4s %-5s %7s  %8.1f MiB  made in %6.2f s, peak %7.1f MiB\n", $1, $2, $3, $4 / 1048576, $5, $6 / 1024 }' "$made"
