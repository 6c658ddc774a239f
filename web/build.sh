#!/usr/bin/env bash
# Builds the browser version into build/web/site (used by ./play --web and
# ./test): the desktop build generates the content pack and the icons,
# emscripten compiles the game against the pack, and the service worker is
# stamped with the build. Prints the download size.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/packages.sh
ensure_packages $PUPPY_BUILD_PACKAGES $PUPPY_WEB_PACKAGES
jobs=${PUPPY_JOBS:-$(puppy_jobs)}

# Debian's emscripten wants Debian's python3 and node first on PATH (not a
# pyenv or nvm one), and finds its acorn through NODE_PATH.
export PATH=/usr/bin:$PATH
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
# Its system libraries come prebuilt in a frozen, read-only cache, so any
# user can build (EM_CACHE must not point elsewhere).
unset EM_CACHE

echo "== web: the content pack (desktop build)"
[ -f build/release/CMakeCache.txt ] || cmake --preset release >/dev/null
cmake --build build/release -j "$jobs" --target assets >/dev/null

echo "== web: compile"
# Linked to .js with our own page: emscripten's HTML output runs a minifier
# that Debian does not ship.
emcmake cmake -S . -B build/web -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DPUPPY_WERROR="${PUPPY_WERROR:-OFF}" -DPUPPY_WEB_ASSETS="$PWD/build/release/assets" >/dev/null
cmake --build build/web -j "$jobs"

site=build/web/site
echo "== web: page, service worker, manifest, icons"
cp web/index.html web/sw.js web/manifest.webmanifest "$site/"
for n in 192 512; do
    build/release/tools/assetgen/assetgen --app-icon "$site/icon-$n.png" --size "$n"
done
version=$(web/stamp_site.sh "$site")

# Everything the first visit fetches.
total=0
for f in index.html sw.js manifest.webmanifest icon-192.png icon-512.png puppycare.js puppycare.wasm puppycare.data; do
    n=$(stat -c %s "$site/$f")
    total=$((total + n))
    awk -v f="$f" -v n="$n" 'BEGIN { printf "   %-22s %10d bytes %6.2f MB\n", f, n, n / 1048576 }'
done
awk -v n="$total" -v v="$version" 'BEGIN { printf "== web: build %s, download size %d bytes (%.2f MB)\n", v, n, n / 1048576 }'
