#!/usr/bin/env bash
# Builds the browser version and serves it (./play --web runs this): on
# 127.0.0.1 by default; --lan serves on this computer's network address, for
# a phone or tablet on the same network (everyone on that network can open
# it). --port N picks the port (default 8080); --no-serve only builds.
set -euo pipefail
cd "$(dirname "$0")/.."
port=8080
serve=1
lan=0
while [ $# -gt 0 ]; do
    case "$1" in
        --port)
            [[ "${2:-}" =~ ^[0-9]+$ ]] && [ "$2" -ge 1 ] && [ "$2" -le 65535 ] ||
                { echo "./play --web: --port needs a number 1..65535" >&2; exit 2; }
            port=$2; shift 2 ;;
        --no-serve) serve=0; shift ;;
        --lan) lan=1; shift ;;
        *) echo "usage: ./play --web [--lan] [--port N] [--no-serve]" >&2; exit 2 ;;
    esac
done

# The address other machines reach this one at: the source of the default
# route, else the first address the host has.
network_address() {
    local a
    a=$(ip -4 route get 1.1.1.1 2>/dev/null | sed -n 's/.* src \([0-9.]*\).*/\1/p' | head -n 1) || true
    [ -n "$a" ] || a=$(hostname -I 2>/dev/null | awk '{ print $1 }') || true
    printf '%s' "$a"
}

address=127.0.0.1
if [ "$lan" = 1 ]; then
    address=$(network_address)
    [ -n "$address" ] || { echo "./play --web --lan: this computer has no network address (is it connected?)" >&2; exit 1; }
fi
web/build.sh
[ "$serve" = 1 ] || exit 0
if [ "$lan" = 1 ]; then
    echo "== web: serving build/web/site to this computer's network at http://$address:$port/"
    echo "   On a phone or tablet on the same network, open  http://$address:$port/"
    echo "   Anyone on this network can open it. A plain http address on the network is not a secure"
    echo "   context: the browser plays the game but neither installs it nor keeps it for offline use."
    echo "   (Ctrl-C stops)"
else
    echo "== web: serving build/web/site at http://127.0.0.1:$port/ (Ctrl-C stops)"
fi
exec /usr/bin/python3 -m http.server "$port" --bind "$address" --directory build/web/site
