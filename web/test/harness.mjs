// What the browser test's parts share: a static server for a site (it counts
// what it serves, can switch to another copy of the site and can stop, for
// the offline and update checks), the browser, and the helpers that drive
// the game through window.puppycareDump() and touches.
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

// A 3:4 page: the canvas fills it, so page pixels are frame pixels.
export const VIEW = { width: 576, height: 768 };
export const DESIGN = { width: 768, height: 1024 };
export const SEED = 7;

export const failures = [];
export const check = (ok, what) => {
  if (!ok) failures.push(what);
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
};
export const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// --- a static server for a site ----------------------------------------------
const types = {
  '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.data': 'application/octet-stream',
  '.webmanifest': 'application/manifest+json', '.png': 'image/png',
};
export async function serveSite(root) {
  const site = { root: path.resolve(root), served: [], stopped: false };
  const sockets = new Set();
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, 'http://x').pathname).replace(/^\/+/, '') || 'index.html';
    const file = path.join(site.root, path.normalize(name));
    if (!file.startsWith(site.root + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404);
      res.end();
      return;
    }
    const bytes = fs.readFileSync(file);
    site.served.push({ name, bytes: bytes.length });
    res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-store' });
    res.end(bytes);
  });
  server.on('connection', (s) => { sockets.add(s); s.on('close', () => sockets.delete(s)); });
  await new Promise((r) => server.listen(0, '127.0.0.1', r));
  site.base = `http://127.0.0.1:${server.address().port}/`;
  // The network gone: nothing answers on the port any more.
  site.stop = () => new Promise((r) => {
    site.stopped = true;
    server.close(() => r());
    for (const s of sockets) s.destroy();
  });
  site.bytes = () => site.served.reduce((n, f) => n + f.bytes, 0);
  return site;
}

// --- the browser -------------------------------------------------------------
export async function launch() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'puppycare-chromium-'));
  const args = ['--headless=new', '--disable-gpu', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
    '--no-first-run', '--disable-background-networking', '--disable-component-update', '--disable-sync',
    '--disable-quic', '--disable-renderer-backgrounding', '--disable-background-timer-throttling',
    `--user-data-dir=${profile}`];
  // Chromium refuses to run as root with its sandbox; the project's users are not root.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: true, args, userDataDir: profile,
    defaultViewport: { ...VIEW, hasTouch: true }, protocolTimeout: 120000,
  });
  browser.profileDir = profile;
  return browser;
}

// The canvas is the largest 3:4 box of the page, centred.
export function canvasBox(view = VIEW) {
  const scale = Math.min(view.width / DESIGN.width, view.height / DESIGN.height);
  const width = Math.floor(DESIGN.width * scale), height = Math.floor(DESIGN.height * scale);
  return { left: (view.width - width) / 2, top: (view.height - height) / 2, width, height };
}
export const toPage = (x, y, view = VIEW) => {
  const b = canvasBox(view);
  return { x: b.left + x * (b.width / DESIGN.width), y: b.top + (DESIGN.height - y) * (b.height / DESIGN.height) };
};
export const dump = (page) => page.evaluate(() => (window.puppycareDump ? window.puppycareDump() : null));
// Until the dump passes `test`.
export async function until(page, what, test, timeoutMs = 60000) {
  const start = Date.now();
  while (Date.now() - start < timeoutMs) {
    const d = await dump(page).catch(() => null);
    if (d && test(d)) return d;
    await sleep(50);
  }
  const d = await dump(page).catch(() => null);
  throw new Error(`timed out waiting for ${what} (running: ${d && d.running}, time: ${d && d.time})`);
}
export const runningIs = (page, scene, ms) => until(page, `scene ${scene}`, (d) => d.running === scene, ms);
export const clockAt = (page, t) => until(page, `time ${t}`, (d) => d.time >= t);
export async function tap(page, x, y, view = VIEW) {
  const p = toPage(x, y, view);
  await page.touchscreen.tap(p.x, p.y);
}
// Chromium now and then refuses a new tab just after one
// that ran a service worker has closed ("Session with given id not found"):
// the browser's hiccup, not the game's, so the tab is asked for again.
async function openTab(browser) {
  for (let attempt = 1; ; ++attempt) {
    try {
      return await browser.newPage();
    } catch (e) {
      if (attempt >= 3 || !/Session with given id not found/.test(String(e && e.message))) throw e;
      console.log(`(Chromium refused a new tab: ${e.message}; asking again)`);
      await sleep(500 * attempt);
    }
  }
}
export async function newPage(browser, prepare) {
  const page = await openTab(browser);
  const log = [];
  page.on('console', (m) => log.push(`${m.type()}: ${m.text()}`));
  page.on('pageerror', (e) => log.push(`pageerror: ${e.message}`));
  if (prepare) await page.evaluateOnNewDocument(prepare);
  return { page, log };
}
