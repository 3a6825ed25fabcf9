#!/usr/bin/env bash
# `make bench`: every micro-benchmark, then the whole-program figures, in one table with the goals.
# Arguments: the release build directory. The window figures need xvfb-run (else they say so).
set -uo pipefail
build=${1:-build/release}
corvalin=$build/app/corvalin
soak=$build/tests/corvalin_soak
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

rows=()
row() { rows+=("$(printf '%-44s %14s   %s' "$1" "$2" "$3")"); }

# Micro-benchmarks: name and CPU time per iteration, from the console report (the game's own
# log lines go to the same stream; only the benchmark rows start with BM_).
"$build/bench/corvalin_bench" --benchmark_min_time=0.3 --benchmark_color=false >"$work/bench.txt" 2>/dev/null
goal_of() {
    case "$1" in
        BM_BuildOneFloor) echo "under 5 us" ;;
        BM_AdsFrameWithAVideo | BM_AdsFrameWithoutAVideo) echo "under 1 us" ;;
        BM_VerifySixtySecondGame) echo "under 20 ms" ;;
        *) echo "" ;;
    esac
}
while read -r name real realUnit cpu cpuUnit _; do
    [[ $name == BM_* ]] || continue
    # Benchmarks that wait on the disk are timed by the clock on the wall, the rest by the CPU.
    if [[ $name == */real_time ]]; then
        row "$name" "$real $realUnit" "$(goal_of "$name")"
    else
        row "$name" "$cpu $cpuUnit" "$(goal_of "$name")"
    fi
done <"$work/bench.txt"

# The recorder's share of a frame: its capture against a whole frame in play (every session records).
in_ns() { awk -v v="$1" -v u="$2" 'BEGIN { f = u == "ms" ? 1e6 : u == "us" ? 1e3 : 1; print v * f }'; }
capture=$(awk '$1 == "BM_RecorderCapture" { print $4, $5 }' "$work/bench.txt")
frame=$(awk '$1 == "BM_GameFramePlaying" { print $4, $5 }' "$work/bench.txt")
if [[ -n $capture && -n $frame ]]; then
    share=$(awk -v c="$(in_ns $capture)" -v f="$(in_ns $frame)" 'BEGIN { printf "%.3f", 100 * c / f }')
    row "recording's share of a frame" "$share %" "under 1 %"
fi

# Start-up of the headless game to its first frame (a whole one-frame run, best of five).
best=""
for _ in 1 2 3 4 5; do
    start=$(date +%s%N)
    "$corvalin" --headless --frames 1 --seed 1 --profile-dir "$work/startup" >/dev/null 2>&1
    ms=$(( ($(date +%s%N) - start) / 1000000 ))
    [[ -z $best || $ms -lt $best ]] && best=$ms
done
row "headless start-up to first frame" "$best ms" ""

# Peak resident memory of a 20-level headless run by the built-in player.
peak=$("$soak" memory "$corvalin" 20 2>/dev/null | sed -n 's/.*peak resident: \([0-9]*\) kB.*/\1/p')
row "peak resident memory, 20 levels headless" "${peak:-?} kB" ""

strip -o "$work/corvalin.stripped" "$corvalin"
row "stripped binary size" "$(( $(stat -c %s "$work/corvalin.stripped") / 1024 )) KiB" ""

# The window at 540 x 960 on two cores with Mesa's software renderer, the built-in player playing.
if command -v xvfb-run >/dev/null; then
    cores=$(nproc)
    pin=()
    if [ "$cores" -ge 2 ] && command -v taskset >/dev/null; then pin=(taskset -c "$((cores - 2)),$((cores - 1))"); fi
    out=$(LP_NUM_THREADS=2 "${pin[@]}" xvfb-run -a -s "-screen 0 1280x1024x24" \
        "$corvalin" --autoplay --seed 1 --frames 600 --stats --profile-dir "$work/window" 2>/dev/null)
    median=$(sed -n 's/^frame time: .*median \([0-9.]*\) ms.*/\1/p' <<<"$out")
    p95=$(sed -n 's/^frame time: .*95th percentile \([0-9.]*\) ms.*/\1/p' <<<"$out")
    first=$(sed -n 's/^first frame shown \([0-9.]*\) ms.*/\1/p' <<<"$out")
    row "window frame, median (540x960, 2 cores)" "${median:-?} ms" "under 4 ms"
    row "window frame, 95th percentile" "${p95:-?} ms" "under 6 ms"
    row "window start to first frame shown" "$(printf '%.0f' "${first:-0}") ms" "under 150 ms"
else
    row "window figures" "skipped" "xvfb-run is not installed"
fi

printf '%-44s %14s   %s\n' "figure" "value" "goal"
printf '%s\n' "$(printf '%.0s-' {1..76})"
printf '%s\n' "${rows[@]}"
