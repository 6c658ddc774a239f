// The service worker: keeps one whole build of the game (the page, the
// program, the pack, the manifest and icons) in a cache of its own version,
// so the game opens with no network. web/stamp_site.sh writes VERSION and
// FILES (each file's SHA-256) when the site is built.
//
// A newer build is fetched whole and checked file by file against its
// hashes before it is kept (a server caught between two builds fails the
// check, and the build in use stays). It waits until a page that has not
// yet loaded the game asks it to take over (web/index.html: a page opened
// from the kept build asks the server's sw.js for its version first, and
// fetches a newer build before it starts); then the older build's cache is
// deleted. Pages are never served files of two builds.
'use strict';
const VERSION = 'unstamped';
const FILES = {};
const CACHE = 'puppycare-' + VERSION;
const PREFIX = 'puppycare-';

const hex = (buffer) => Array.from(new Uint8Array(buffer), (b) => b.toString(16).padStart(2, '0')).join('');

async function fetchChecked(name) {
  const response = await fetch(name, { cache: 'reload' });
  if (!response.ok) throw new Error(`${name}: HTTP ${response.status}`);
  const bytes = await response.arrayBuffer();
  if (hex(await crypto.subtle.digest('SHA-256', bytes)) !== FILES[name])
    throw new Error(`${name} is not this build's (the server holds another)`);
  const headers = new Headers(response.headers);
  return new Response(bytes, { status: 200, headers });
}

// All or nothing: every file fetched and checked before any is kept.
async function keepTheBuild() {
  const names = Object.keys(FILES);
  try {
    const responses = await Promise.all(names.map(fetchChecked));
    const cache = await caches.open(CACHE);
    await Promise.all(names.map((name, i) => cache.put(name, responses[i])));
  } catch (e) {
    await caches.delete(CACHE);
    console.warn(`puppycare: build ${VERSION} not kept: ${e.message}`);
    throw e;
  }
}

self.addEventListener('install', (event) => event.waitUntil(keepTheBuild()));

self.addEventListener('message', (event) => {
  if (event.data === 'take-over') self.skipWaiting();
  if (event.data === 'version' && event.ports[0]) event.ports[0].postMessage(VERSION);
});

self.addEventListener('activate', (event) => event.waitUntil((async () => {
  for (const name of await caches.keys())
    if (name.startsWith(PREFIX) && name !== CACHE) await caches.delete(name);
  // The first visit's page loads the game through this worker.
  await self.clients.claim();
})()));

// The scope's path, to name a request by its file.
const scope = new URL(self.registration.scope).pathname;

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  if (url.origin !== location.origin || !url.pathname.startsWith(scope)) return;
  const name = request.mode === 'navigate' ? 'index.html' : url.pathname.slice(scope.length) || 'index.html';
  if (!(name in FILES)) return;
  event.respondWith((async () => {
    const kept = await (await caches.open(CACHE)).match(name);
    return kept || fetch(request);
  })());
});
