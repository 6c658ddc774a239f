# Sourced by the scripts that play the game on several seeds at once
# (monkey.sh, child.sh), on the sanitizer build or the release build.

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/tests/lsan.supp:print_suppressions=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

# One seed's run of COMMAND... in DIR: a fresh DIR/data folder (the command
# names it), stdout in DIR/out.txt, stderr in DIR/log.txt, the exit status
# in DIR/status.
#
# The sanitizer's leak check runs as the program ends; now and then the
# checker itself dies ("LeakSanitizer has encountered a fatal error", after
# "Tracer caught signal 11"), which says nothing about the game. A run that
# ended so is played once more (its log kept beside); a leak found or any
# other failure stands.
run_seed() {  # SEED DIR COMMAND...
    local seed=$1 dir=$2 attempt
    shift 2
    for attempt in 1 2; do
        rm -rf "$dir/data" && mkdir -p "$dir/data"
        "$@" >"$dir/out.txt" 2>"$dir/log.txt"
        echo $? >"$dir/status"
        [ "$(cat "$dir/status")" != 0 ] && grep -q "LeakSanitizer has encountered a fatal error" "$dir/log.txt" ||
            break
        mv "$dir/log.txt" "$dir/log-leak-checker-crashed.txt"
        echo "seed $seed: the sanitizer's leak checker crashed as the program ended (not a fault of the game); playing it again"
    done
}

# PLAY SEED for every seed, JOBS at a time; back when all have ended.
for_each_seed() {  # JOBS PLAY SEED...
    local jobs=$1 play=$2 running=0 seed
    shift 2
    for seed in "$@"; do
        "$play" "$seed" &
        running=$((running + 1))
        if [ "$running" -ge "$jobs" ]; then
            wait -n
            running=$((running - 1))
        fi
    done
    wait
}
