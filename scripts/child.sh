#!/usr/bin/env bash
# The child player on several seeds at once.
#
#   scripts/child.sh ACTIVITIES SEED...
#
# Each seed plays ACTIVITIES activities as a young child does (--child, see
# docs/robustness.md) in its own fresh data folder and prints one line when
# it ends:
#   seed 3: 8 of 8 finished, 0 stalls, 0 errors, 1 launches, 1712 s, 655 touches
# then, over every seed, each activity's finished count and the median game
# time and touches of its finished runs, and a total. Exit status 0 when
# every seed finished every activity with no stall and no error, 1 otherwise,
# 2 for bad arguments.
#
# CHILD_ARGS adds options to every run (default "--scene LevelScreen
# --banner-height 100": from the hub, under the banner); CHILD_BUILD=asan
# plays on the sanitizer build (default release); PUPPYCARE=path runs that
# binary instead (its content pack beside it) and builds nothing;
# CHILD_JOBS=N seeds at a time (default: half the cores). The report line,
# the output and the log of each seed stay in the work folder printed at the
# start.
set -uo pipefail
cd "$(dirname "$0")/.."
. scripts/packages.sh
. scripts/seeds.sh

usage() { echo "usage: scripts/child.sh ACTIVITIES SEED..." >&2; exit 2; }
[ $# -ge 2 ] || usage
activities=$1
shift
isNumber() { case $1 in '' | *[!0-9]*) return 1 ;; esac; }
isNumber "$activities" && [ "$activities" -ge 1 ] ||
    { echo "child.sh: ACTIVITIES must be a whole number >= 1, got '$activities'" >&2; exit 2; }
for s in "$@"; do isNumber "$s" || { echo "child.sh: a seed must be a whole number, got '$s'" >&2; exit 2; }; done

build=${CHILD_BUILD:-release}
case $build in release | asan) ;; *) echo "child.sh: CHILD_BUILD is release or asan, got '$build'" >&2; exit 2 ;; esac
if [ -n "${PUPPYCARE:-}" ]; then
    bin=$PUPPYCARE
else
    ensure_packages $PUPPY_BUILD_PACKAGES || exit 1
    cmake --preset "$build" >/dev/null || { echo "child.sh: configure failed" >&2; exit 1; }
    cmake --build "build/$build" -j "$(puppy_jobs)" --target puppycare assets >/dev/null ||
        { echo "child.sh: the $build build failed" >&2; exit 1; }
    bin=build/$build/tools/puppycare/puppycare
fi
[ -x "$bin" ] || { echo "child.sh: no program at $bin" >&2; exit 2; }
assets=$(cd "$(dirname "$bin")/../.." && pwd)/assets
jobs=${CHILD_JOBS:-$(( ($(puppy_jobs) + 1) / 2 ))}
isNumber "$jobs" && [ "$jobs" -ge 1 ] || jobs=1
args=${CHILD_ARGS:---scene LevelScreen --banner-height 100}
work=$(mktemp -d "${TMPDIR:-/tmp}/child.XXXXXX")
echo "child.sh: $activities activities on seeds $*, $jobs at a time ($args); reports and logs in $work"

# One seed: the report is the program's last line on stdout.
play() {
    local seed=$1 dir=$work/seed-$1
    # shellcheck disable=SC2086
    run_seed "$seed" "$dir" "$bin" --headless --assets "$assets" --data-dir "$dir/data" --seed "$seed" \
        --child "$activities" $args
    tail -n 1 "$dir/out.txt" >"$dir/report.json"
    summary "$seed"
}

field() { sed -n "s/.*\"$2\":\([0-9.]*\).*/\1/p" "$1" | tail -n 1; }
count() { grep -o "$2" "$1" | wc -l; }

# Each activity of a report, one line each: name finished game_time touches.
activityLines() {
    grep -o '{"activity":[0-9]*,"finished":[a-z]*,"game_time":[0-9.]*,"name":"[^"]*","scene":"[^"]*","scenes":\[[^]]*\],"touches":[0-9]*}' "$1" |
        sed 's/.*"finished":\([a-z]*\),"game_time":\([0-9.]*\),"name":"\([^"]*\)".*"touches":\([0-9]*\)}/\3 \1 \2 \4/'
}

summary() {
    local seed=$1 r=$work/seed-$1/report.json status
    status=$(cat "$work/seed-$seed/status")
    if ! grep -q '"asked"' "$r"; then
        echo "seed $seed: no report (exit status $status; see $work/seed-$seed/log.txt)"
        return
    fi
    local finished stalls errors launches time touches
    finished=$(activityLines "$r" | grep -c ' true ')
    stalls=$(count "$r" '"why":')
    errors=$(sed -n 's/.*"error_count":\([0-9]*\).*/\1/p' "$r")
    launches=$(sed -n 's/.*"launches":\([0-9]*\).*/\1/p' "$r")
    time=$(sed -n 's/.*"frames":[0-9]*,"game_time":\([0-9.]*\),.*/\1/p' "$r")
    touches=$(sed -n 's/.*"strays":[0-9]*,"touches":\([0-9]*\)}$/\1/p' "$r")
    echo "seed $seed: $finished of $activities finished, $stalls stalls, ${errors:-?} errors, ${launches:-?} launches," \
        "${time:-?} s, ${touches:-?} touches"
}

for_each_seed "$jobs" play "$@"

median() { sort -n | awk '{ v[NR] = $1 } END { if (NR == 0) print "-"; else if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

all=$work/activities.txt
: >"$all"
bad=0
for seed in "$@"; do
    r=$work/seed-$seed/report.json
    activityLines "$r" >>"$all"
    finished=$(activityLines "$r" | grep -c ' true ')
    if [ "$(cat "$work/seed-$seed/status")" != 0 ] || [ "$finished" != "$activities" ]; then
        bad=$((bad + 1))
    fi
done
echo "per activity (finished runs): median game time, median touches"
for name in $(awk '{ print $1 }' "$all" | awk '!seen[$0]++'); do
    runs=$(awk -v n="$name" '$1 == n' "$all" | wc -l)
    done=$(awk -v n="$name" '$1 == n && $2 == "true"' "$all" | wc -l)
    t=$(awk -v n="$name" '$1 == n && $2 == "true" { print $3 }' "$all" | median)
    k=$(awk -v n="$name" '$1 == n && $2 == "true" { print $4 }' "$all" | median)
    echo "  $name: $done of $runs finished, ${t} s, ${k} touches"
done
echo "total: $# seeds, $bad with an unfinished activity, a stall or an error"
[ "$bad" -eq 0 ]
