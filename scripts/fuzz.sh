#!/usr/bin/env bash
# Builds the fuzz targets (the `fuzz` preset: clang, libFuzzer, address and
# undefined-behaviour sanitizers) and runs each for a while.
#
#   scripts/fuzz.sh [SECONDS] [TARGET...]
#
# SECONDS per target (default 60); TARGET is plist, store, atlas,
# skeleton_json or script (default all). Each target's corpus grows in
# build/fuzz/corpus/<target>; a crash leaves its input in
# build/fuzz/findings/<target>/ and makes the script exit 1.
set -uo pipefail
cd "$(dirname "$0")/.."
. scripts/packages.sh

seconds=${1:-60}
shift || true
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(plist store atlas skeleton_json script)
case $seconds in '' | *[!0-9]*) echo "fuzz.sh: SECONDS must be a whole number, got '$seconds'" >&2; exit 2 ;; esac

ensure_packages $PUPPY_BUILD_PACKAGES clang libclang-rt-14-dev || exit 1
cmake --preset fuzz >/dev/null || { echo "fuzz.sh: configure failed" >&2; exit 1; }
build=build/fuzz
cmake --build "$build" -j "$(puppy_jobs)" --target fuzz_all || exit 1
# The content pack's own files make the best seeds; without the pack the
# committed seeds are enough.
cmake --build "$build" -j "$(puppy_jobs)" --target fuzz_pack_corpus >/dev/null 2>&1 ||
    echo "fuzz.sh: no content pack seeds (the pack did not build); using the committed seeds"

status=0
for t in "${targets[@]}"; do
    bin=$build/fuzz/fuzz_$t
    [ -x "$bin" ] || { echo "fuzz.sh: unknown target '$t'" >&2; status=2; continue; }
    corpus=$build/corpus/$t findings=$build/findings/$t
    mkdir -p "$corpus" "$findings"
    seeds=(fuzz/corpus/$t)
    [ -d "$build/fuzz/pack-corpus/$t" ] && seeds+=("$build/fuzz/pack-corpus/$t")
    echo "== fuzz_$t for ${seconds}s"
    if ! "$bin" -max_total_time="$seconds" -max_len=65536 -timeout=10 -rss_limit_mb=2048 \
            -artifact_prefix="$findings/" -print_final_stats=1 "$corpus" "${seeds[@]}" \
            >"$build/fuzz_$t.log" 2>&1; then
        echo "fuzz_$t: FOUND A FAULT; see $build/fuzz_$t.log and $findings/"
        status=1
    fi
    grep -E "^stat::number_of_executed_units|^#[0-9]+.*DONE" "$build/fuzz_$t.log" | tail -2
done
exit $status
