#!/usr/bin/env bash
# Random play on several seeds at once, on the sanitizer build.
#
#   scripts/monkey.sh EVENTS SEED...
#
# Each seed plays EVENTS events from the first scene in its own fresh data
# folder (the game is started again whenever it quits, over that folder),
# and prints one line when it ends:
#   seed 3: 100000 events, 41 launches, 7 screens, 0 errors (lodingscreen MainScreen ...;
#   shown inside them: Exit_PopUp_Ad_View ...)
# then a total. Exit status 0 when every seed played all its events without
# an error, 1 otherwise, 2 for bad arguments.
#
# PUPPYCARE=path runs that binary instead (its content pack beside it) and
# builds nothing; MONKEY_JOBS=N seeds at a time (default: half the cores);
# MONKEY_ARGS adds options to every run (e.g. "--scene LevelScreen").
# The full report line and the log of each seed stay in the work folder
# printed at the start.
set -uo pipefail
cd "$(dirname "$0")/.."
. scripts/packages.sh
. scripts/seeds.sh

usage() { echo "usage: scripts/monkey.sh EVENTS SEED..." >&2; exit 2; }
[ $# -ge 2 ] || usage
events=$1
shift
isNumber() { case $1 in '' | *[!0-9]*) return 1 ;; esac; }
isNumber "$events" || { echo "monkey.sh: EVENTS must be a whole number, got '$events'" >&2; exit 2; }
for s in "$@"; do isNumber "$s" || { echo "monkey.sh: a seed must be a whole number, got '$s'" >&2; exit 2; }; done

if [ -n "${PUPPYCARE:-}" ]; then
    bin=$PUPPYCARE
else
    ensure_packages $PUPPY_BUILD_PACKAGES || exit 1
    cmake --preset asan >/dev/null || { echo "monkey.sh: configure failed" >&2; exit 1; }
    cmake --build build/asan -j "$(puppy_jobs)" --target puppycare assets >/dev/null ||
        { echo "monkey.sh: the sanitizer build failed" >&2; exit 1; }
    bin=build/asan/tools/puppycare/puppycare
fi
[ -x "$bin" ] || { echo "monkey.sh: no program at $bin" >&2; exit 2; }
assets=$(cd "$(dirname "$bin")/../.." && pwd)/assets
jobs=${MONKEY_JOBS:-$(( ($(puppy_jobs) + 1) / 2 ))}
isNumber "$jobs" && [ "$jobs" -ge 1 ] || jobs=1
work=$(mktemp -d "${TMPDIR:-/tmp}/monkey.XXXXXX")
echo "monkey.sh: $events events on seeds $*, $jobs at a time; reports and logs in $work"

# One seed: the report is the program's last line on stdout.
play() {
    local seed=$1 dir=$work/seed-$1
    # shellcheck disable=SC2086
    run_seed "$seed" "$dir" "$bin" --headless --assets "$assets" --data-dir "$dir/data" --seed "$seed" \
        --monkey "$events" ${MONKEY_ARGS:-}
    tail -n 1 "$dir/out.txt" >"$dir/report.json"
    summary "$seed"
}

field() { sed -n "s/.*\"$2\":\([0-9]*\).*/\1/p" "$1"; }

summary() {
    local seed=$1 r=$work/seed-$1/report.json
    local played launches errors scenes status
    played=$(field "$r" events) launches=$(field "$r" launches) errors=$(field "$r" error_count)
    scenes=$(sed -n 's/.*"scenes":\[\([^]]*\)\].*/\1/p' "$r" | tr -d '"' | tr ',' ' ')
    status=$(cat "$work/seed-$seed/status")
    if [ -z "$played" ]; then
        echo "seed $seed: no report (exit status $status; see $work/seed-$seed/log.txt)"
        return
    fi
    local n parts
    n=$(echo "$scenes" | wc -w)
    parts=$(sed -n 's/.*"events_per_part":{\([^}]*\)}.*/\1/p' "$r" | sed 's/"\([^"]*\)":[0-9]*/\1/g' | tr ',' ' ')
    echo "seed $seed: $played events, ${launches:-?} launches, $n screens, ${errors:-?} errors ($scenes;" \
        "shown inside them: ${parts:-none})"
}

for_each_seed "$jobs" play "$@"

total=0 totalErrors=0 bad=0
for seed in "$@"; do
    r=$work/seed-$seed/report.json
    played=$(field "$r" events) errors=$(field "$r" error_count)
    total=$((total + ${played:-0}))
    totalErrors=$((totalErrors + ${errors:-1}))
    if [ "${played:-0}" != "$events" ] || [ "${errors:-1}" != 0 ] || [ "$(cat "$work/seed-$seed/status")" != 0 ]; then
        bad=$((bad + 1))
    fi
done
echo "total: $total events on $# seeds, $totalErrors errors, $bad seeds with a fault"
[ "$bad" -eq 0 ]
