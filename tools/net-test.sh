#!/usr/bin/env bash
# make net-test: online play over a network as a player meets it, in two network namespaces this
# script makes and removes: their own addresses (10.199.0.1 and 10.199.0.2), each joined to a VDE
# switch through a tap, the switches linked by vde2's wirefilter with 150 ms +/- 30 ms of delay each
# way, and nftables dropping 5 % of what each side receives (this kernel has no netem).
# The relay and the host run in the first namespace, the guest in the second. Needs root.
#   tools/net-test.sh [BUILD]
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
    for pidfile in "$work"/*.pid; do
        [ -f "$pidfile" ] && kill "$(cat "$pidfile")" 2>/dev/null || true
    done
    ip netns del "$nsA" 2>/dev/null || true
    ip netns del "$nsB" 2>/dev/null || true
    rm -rf "$work"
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
    ip netns exec "$ns" vde_switch --sock "$work/sw$side" --tap "tap$side" --daemon --pidfile "$work/sw$side.pid"
    for _ in $(seq 50); do ip netns exec "$ns" ip link show "tap$side" >/dev/null 2>&1 && break; sleep 0.1; done
    ip netns exec "$ns" ip addr add "10.199.0.$n/24" dev "tap$side"
    ip netns exec "$ns" ip link set "tap$side" up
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
wirefilter --vde-plug "$work/swa:$work/swb" --delay 150+30 --daemon --pidfile "$work/wire.pid"

# The relay, then the two ends; every wait is bounded by timeout.
inA timeout 200 "$build/discup-server" --bind 10.199.0.1 --port 7777 2>"$work/server.log" &
echo $! >"$work/server.pid"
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
echo "net-test: both ends agree over 150 ms +/- 30 ms and 5 % loss ($dropped packets dropped): $(cat "$work/host.out")"
