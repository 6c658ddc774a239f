#!/usr/bin/env bash
# Builds the browser version and serves it on 127.0.0.1 (./play --web runs
# this). --port N picks the port (default 8080); --no-serve only builds.
set -euo pipefail
cd "$(dirname "$0")/.."
port=8080
serve=1
while [ $# -gt 0 ]; do
    case "$1" in
        --port) port=$2; shift 2 ;;
        --no-serve) serve=0; shift ;;
        *) echo "usage: ./play --web [--port N] [--no-serve]" >&2; exit 2 ;;
    esac
done
web/build.sh
[ "$serve" = 1 ] || exit 0
echo "== web: serving build/web/site at http://127.0.0.1:$port/ (Ctrl-C stops)"
exec /usr/bin/python3 -m http.server "$port" --bind 127.0.0.1 --directory build/web/site
