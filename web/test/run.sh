#!/usr/bin/env bash
# The browser test: builds the browser version (web/build.sh), installs the
# pinned puppeteer-core into build/web/browser-test (once; it uses the
# installed Chromium and downloads none) and plays the game in headless
# Chromium. Screenshots: build/web/browser-test/shots.
set -euo pipefail
cd "$(dirname "$0")/../.."
. scripts/packages.sh
web_tools_check
web/build.sh
dir=build/web/browser-test
mkdir -p "$dir"
if ! cmp -s web/test/package-lock.json "$dir/package-lock.json" || [ ! -d "$dir/node_modules/puppeteer-core" ]; then
    cp web/test/package.json web/test/package-lock.json "$dir/"
    (cd "$dir" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
fi
cp web/test/*.mjs "$dir/"
[ -x build/release/tools/puppycare/puppycare ] || cmake --build build/release --target puppycare >/dev/null
exec node "$dir/browser_test.mjs" build/web/site "$dir/shots" build/release/tools/puppycare/puppycare
