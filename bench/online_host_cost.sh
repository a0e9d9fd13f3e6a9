#!/usr/bin/env bash
# What an online match costs its host against the same local two-player match: the same script,
# the same 20 s of frames, headless, both paced to real time (the local run with --real-time, as an
# online run keeps to it since its peer does); the host's own user+system CPU seconds (bash's time, to the
# millisecond), and the guest's the same way; the relay apart. Prints each pair and the ratio's minimum, median and maximum.
#   bench/online_host_cost.sh [BUILD] [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
runs=${2:-5}
work=$(mktemp -d /tmp/discup-host-cost.XXXXXX)
host= guest=
trap 'kill "$server" $host $guest 2>/dev/null || true; rm -rf "$work"' EXIT
cat >"$work/host.txt" <<'SCRIPT'
1.5 flick PlayerUnit-3 -1.6 -0.4
8.0 flick PlayerUnit-4 -2.2 0.8 0.2
14.0 flick PlayerUnit-2 -2.0 0.5
SCRIPT
cat >"$work/guest.txt" <<'SCRIPT'
4.5 flick Player2Unit-3 1.6 0.4
11.0 flick Player2Unit-2 2.0 -0.3
SCRIPT
# The local match: two players on one device, the same flicks of both sides.
cat "$work/host.txt" "$work/guest.txt" >"$work/local.txt"
sqlite3 "$work/local.sqlite3" "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID;
  INSERT INTO prefs VALUES('GameMode', 1), ('HintsShown', 1), ('opened', 1), ('PA#1', 1), ('ads.consentStatus', 1);"
port=$((20000 + $$ % 20000))
"$build/discup-server" --port "$port" --bind 127.0.0.1 2>/dev/null &
server=$!
sleep 0.3
cpu() { awk '{ print $1 + $2 }' "$1"; }
TIMEFORMAT='%3U %3S'
ratios=() guest_ratios=()
for i in $(seq "$runs"); do
    { time "$build/discup" --headless --scene GameWorld --prefs "$work/local.sqlite3" --script "$work/local.txt" \
        --run-seconds 20 --real-time --seed 7 2>/dev/null; } 2>"$work/local.time"
    rm -f "$work/host.log" "$work"/h.sqlite3* "$work"/g.sqlite3*
    { time "$build/discup" --headless --prefs "$work/h.sqlite3" --host --server "127.0.0.1:$port" --match-seconds 18 \
        --script "$work/host.txt" --run-seconds 20 --seed 7 2>"$work/host.log"; } 2>"$work/host.time" &
    host=$!
    code=
    for _ in $(seq 100); do
        code=$(grep -o 'Room code: [0-9A-Z]*' "$work/host.log" | cut -d' ' -f3 || true)
        [ -n "$code" ] && break
        sleep 0.05
    done
    if [ -z "$code" ]; then
        echo "run $i: the host got no room code:" >&2
        tail -n 5 "$work/host.log" >&2
        exit 1
    fi
    { time "$build/discup" --headless --prefs "$work/g.sqlite3" --join "$code" --server "127.0.0.1:$port" \
        --match-seconds 18 --script "$work/guest.txt" --run-seconds 20 --seed 7 2>/dev/null; } 2>"$work/guest.time" &
    guest=$!
    host_ok=0
    wait "$host" || host_ok=$?
    wait "$guest" || true
    # A run whose match was not played (no code, no guest, a dropped link) measures nothing.
    if [ "$host_ok" -ne 0 ] || ! grep -q 'Online: final score' "$work/host.log"; then
        echo "run $i: the online match did not play to its end (host exit $host_ok):" >&2
        tail -n 5 "$work/host.log" >&2
        exit 1
    fi
    host= guest=
    l=$(cpu "$work/local.time")
    h=$(cpu "$work/host.time")
    g=$(cpu "$work/guest.time")
    r=$(awk -v h="$h" -v l="$l" 'BEGIN { printf "%.3f", h / l }')
    rg=$(awk -v g="$g" -v l="$l" 'BEGIN { printf "%.3f", g / l }')
    ratios+=("$r")
    guest_ratios+=("$rg")
    echo "run $i: local $l s, online host $h s, ratio $r; guest $g s, ratio $rg"
done
summary() {
    sort -n | awk -v what="$1" '{ v[NR] = $1 } END { printf "%s cost ratio (online / local): min %s, median %s, max %s over %d runs\n", what, v[1], v[int((NR + 1) / 2)], v[NR], NR }'
}
printf '%s\n' "${ratios[@]}" | summary host
printf '%s\n' "${guest_ratios[@]}" | summary guest
