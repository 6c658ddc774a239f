#!/usr/bin/env bash
# Stamps a built site's service worker with the build: each file's SHA-256
# and a version made of them (web/sw.js says why). Prints the version.
# web/build.sh runs it; the browser test runs it on a changed copy of the
# site to serve a newer build.
#
#   web/stamp_site.sh SITE_DIR
set -euo pipefail
site=${1:?usage: web/stamp_site.sh SITE_DIR}
# Every file the first visit fetches (sw.js aside: the browser keeps that one itself).
files=(index.html manifest.webmanifest icon-192.png icon-512.png puppycare.js puppycare.wasm puppycare.data)
entries=
for f in "${files[@]}"; do
    [ -f "$site/$f" ] || { echo "stamp_site: $site/$f is missing" >&2; exit 1; }
    entries+="'$f': '$(sha256sum "$site/$f" | cut -d' ' -f1)', "
done
entries=${entries%, }
# The worker's own code counts too, without the two lines written here.
code=$(grep -v -e '^const VERSION = ' -e '^const FILES = ' "$site/sw.js" | sha256sum | cut -d' ' -f1)
version=$(printf '%s\n%s\n' "$entries" "$code" | sha256sum | cut -c1-16)
tmp=$(mktemp "$site/.sw.XXXXXX")
sed -e "s|^const VERSION = .*|const VERSION = '$version';|" -e "s|^const FILES = .*|const FILES = { $entries };|" \
    "$site/sw.js" >"$tmp"
grep -q "^const VERSION = '$version';" "$tmp" || { rm -f "$tmp"; echo "stamp_site: $site/sw.js has no VERSION line" >&2; exit 1; }
chmod 644 "$tmp"
mv "$tmp" "$site/sw.js"
echo "$version"
