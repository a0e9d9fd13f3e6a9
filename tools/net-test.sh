#!/usr/bin/env bash
# make net-test: online play over a network as a player meets it, in two network namespaces this
# script makes and removes: their own addresses (10.199.0.1 and 10.199.0.2), each joined to a VDE
# switch through a tap, the switches linked by vde2's wirefilter with 150 ms +/- 30 ms of delay each
# way, and nftables dropping 5 % of what each side receives (this kernel has no netem).
# The relay and the host run in the first namespace, the guest in the second: first two ends of a
# bare link in an exchange shaped like a match, then two headless games playing a scripted match,
# whose logs must agree on every shot, goal, turn and the final score and whose state dumps must
# agree; last a host without a relay, found from the other namespace by the guest's broadcast on its
# Online screen, listed and joined there, and the match played to its end. Needs root.
#   tools/net-test.sh [BUILD]     (KEEP_NET_TEST=1 keeps the logs and dumps)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
for tool in ip nft vde_switch wirefilter; do
    command -v "$tool" >/dev/null || { echo "net-test: $tool missing (tools/install-deps.sh installs it)" >&2; exit 1; }
done
[ "$(id -u)" -eq 0 ] || { echo "net-test: network namespaces need root" >&2; exit 1; }

tag=dq$$
nsA=${tag}a
nsB=${tag}b
work=$(mktemp -d /tmp/discup-net-test.XXXXXX)
cleanup() {
    # Every process this test started inside its namespaces, then the switches and the wire.
    for ns in "$nsA" "$nsB"; do
        pids=$(ip netns pids "$ns" 2>/dev/null || true)
        [ -n "$pids" ] && kill $pids 2>/dev/null || true
    done
    for pidfile in "$work"/*.pid; do
        [ -f "$pidfile" ] && kill "$(cat "$pidfile")" 2>/dev/null || true
    done
    ip netns del "$nsA" 2>/dev/null || true
    ip netns del "$nsB" 2>/dev/null || true
    [ -n "${KEEP_NET_TEST:-}" ] && echo "net-test: kept $work" >&2 || rm -rf "$work"
}
trap cleanup EXIT

inA() { ip netns exec "$nsA" "$@"; }
inB() { ip netns exec "$nsB" "$@"; }

ip netns add "$nsA"
ip netns add "$nsB"
n=1
for ns in "$nsA" "$nsB"; do
    side=$([ "$ns" = "$nsA" ] && echo a || echo b)
    ip netns exec "$ns" ip link set lo up
    # The switch opens its tap inside the namespace it runs in.
    ip netns exec "$ns" vde_switch --sock "$work/sw$side" --tap "tap$side" --daemon --pidfile "$work/sw$side.pid" \
        </dev/null >/dev/null 2>&1
    for _ in $(seq 50); do ip netns exec "$ns" ip link show "tap$side" >/dev/null 2>&1 && break; sleep 0.1; done
    ip netns exec "$ns" ip addr add "10.199.0.$n/24" dev "tap$side"
    ip netns exec "$ns" ip link set "tap$side" up
    # The local network's broadcast (255.255.255.255, as a game nearby asks) goes out on the tap.
    ip netns exec "$ns" ip route add default dev "tap$side"
    ip netns exec "$ns" nft -f - <<NFT
table inet discup_loss {
    chain input {
        type filter hook input priority 0; policy accept;
        iifname "tap$side" numgen random mod 100 < 5 counter drop
    }
}
NFT
    n=$((n + 1))
done
wirefilter --vde-plug "$work/swa:$work/swb" --delay 150+30 --daemon --pidfile "$work/wire.pid" </dev/null >/dev/null 2>&1

# The relay, then the two ends; every wait is bounded by timeout.
inA timeout 200 "$build/discup-server" --bind 10.199.0.1 --port 7777 >/dev/null 2>"$work/server.log" &
sleep 0.5
status=0
inA timeout 180 "$build/discup_link_probe" host --server 10.199.0.1:7777 --code-file "$work/code" --turns 10 \
    >"$work/host.out" 2>"$work/host.err" &
hostPid=$!
inB timeout 180 "$build/discup_link_probe" guest --server 10.199.0.1:7777 --code-file "$work/code" \
    >"$work/guest.out" 2>"$work/guest.err" || status=1
wait "$hostPid" || status=1
cat "$work/host.err" "$work/guest.err" >&2
if [ "$status" -ne 0 ] || ! cmp -s "$work/host.out" "$work/guest.out" || [ ! -s "$work/host.out" ]; then
    echo "net-test: the two ends did not agree over the bad network" >&2
    echo "host:  $(cat "$work/host.out")" >&2
    echo "guest: $(cat "$work/guest.out")" >&2
    cat "$work/server.log" >&2
    exit 1
fi
dropped=$(for ns in "$nsA" "$nsB"; do ip netns exec "$ns" nft list table inet discup_loss; done |
          grep -o 'packets [0-9]*' | awk '{ s += $2 } END { print s + 0 }')
echo "net-test: the link's two ends agree over 150 ms +/- 30 ms and 5 % loss ($dropped packets dropped): $(cat "$work/host.out")"

# A scripted match between two games.
cat >"$work/host.txt" <<'SCRIPT'
1.5 flick PlayerUnit-3 -1.6 -0.4
8.0 flick PlayerUnit-4 -2.2 0.8 0.2
SCRIPT
cat >"$work/guest.txt" <<'SCRIPT'
4.5 flick Player2Unit-3 1.6 0.4
11.0 flick Player2Unit-2 2.0 -0.3
SCRIPT
game() {
    local ns=$1 name=$2
    shift 2
    ip netns exec "$ns" timeout 120 "$build/discup" --headless --prefs "$work/$name.sqlite3" --script "$work/$name.txt" \
        --match-seconds 16 --run-seconds 24 --seed 7 --dump-state "$work/$name.json" "$@" 2>"$work/$name.log"
}
game "$nsA" host --host --server 10.199.0.1:7777 &
hostPid=$!
code=
for _ in $(seq 150); do
    code=$(grep -o 'Room code: [0-9A-Z]*' "$work/host.log" 2>/dev/null | cut -d' ' -f3 || true)
    [ -n "$code" ] && break
    sleep 0.1
done
[ -n "$code" ] || { echo "net-test: the host got no room code" >&2; cat "$work/host.log" >&2; exit 1; }
status=0
game "$nsB" guest --join "$code" --server 10.199.0.1:7777 || status=1
wait "$hostPid" || status=1
lines() { grep -E 'Online: (shot|goal|side|final|result)' "$1" || true; }
if [ "$status" -ne 0 ] || ! diff <(lines "$work/host.log") <(lines "$work/guest.log") >&2 ||
    ! grep -q 'Online: final score' "$work/host.log" ||
    ! "$build/discup_link_probe" compare "$work/host.json" "$work/guest.json"; then
    echo "net-test: the two games did not agree over the bad network" >&2
    tail -n 20 "$work/host.log" "$work/guest.log" >&2
    exit 1
fi
echo "net-test: a scripted match agrees on both ends: $(grep -o 'Online: final score.*' "$work/host.log")"

# A game nearby: a host without a relay answers the broadcast of a guest in the other namespace,
# whose Online screen lists it and joins it; the match is played to its end on both.
cat >"$work/lan-guest.txt" <<'SCRIPT'
1.0 tap Online-Search
5.0 tap Online-Game-1
SCRIPT
ip netns exec "$nsA" timeout 60 "$build/discup" --headless --prefs "$work/lan-host.sqlite3" --host --match-seconds 8 \
    --run-seconds 14 --seed 7 2>"$work/lan-host.log" &
hostPid=$!
for _ in $(seq 100); do grep -q 'Hosting on port' "$work/lan-host.log" 2>/dev/null && break; sleep 0.1; done
status=0
ip netns exec "$nsB" timeout 60 "$build/discup" --headless --real-time --prefs "$work/lan-guest.sqlite3" \
    --scene Online --script "$work/lan-guest.txt" --run-seconds 22 --seed 7 2>"$work/lan-guest.log" || status=1
wait "$hostPid" || status=1
if [ "$status" -ne 0 ] || ! grep -q 'Online: joined the host' "$work/lan-guest.log" ||
    ! grep -q 'Online: final score' "$work/lan-host.log" ||
    ! diff <(lines "$work/lan-host.log") <(lines "$work/lan-guest.log") >&2; then
    echo "net-test: the guest did not find, join and play the game nearby" >&2
    tail -n 20 "$work/lan-host.log" "$work/lan-guest.log" >&2
    exit 1
fi
echo "net-test: a game nearby found by broadcast, joined and played: $(grep -o 'Online: final score.*' "$work/lan-host.log")"
