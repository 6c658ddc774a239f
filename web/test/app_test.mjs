// The browser version as an app on a family's phone: installable (no
// installability errors, a clean manifest with its icons), the whole
// first-visit download and its size, playing with the network gone, a newer
// build taken whole (and a half-deployed one refused), a phone's slow CPU
// (the splash's first frame, game time kept through slow frames, a stall not
// replayed), the phone and tablet layouts with a rotation mid-activity,
// sound started by the first touch, and only the documented page options.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {
  SEED, canvasBox, check, clockAt, dump, newPage, runningIs, serveSite, sleep, tap, until,
} from './harness.mjs';

const MB = 1048576;
const DOWNLOAD_LIMIT = 5 * MB;
const STAMP = process.env.PUPPYCARE_STAMP || 'web/stamp_site.sh';

// The page's worker holds the build and controls the page.
async function kept(page) {
  await page.waitForFunction(async () => navigator.serviceWorker.controller !== null &&
    (await caches.keys()).filter((k) => k.startsWith('puppycare-')).length === 1, { timeout: 60000, polling: 100 });
  return page.evaluate(async () => (await caches.keys()).filter((k) => k.startsWith('puppycare-')));
}

// --- installable, and what the first visit downloads ----------------------------------
async function firstVisit(browser, site) {
  const server = await serveSite(site);
  const { page } = await newPage(browser);
  await page.goto(`${server.base}?seed=${SEED}`);
  await until(page, 'the splash', (d) => d.frame >= 1, 60000);
  await kept(page);
  await sleep(1500);  // the icons the browser asks for late
  const total = server.bytes();
  const byName = {};
  for (const f of server.served) byName[f.name] = (byName[f.name] || 0) + 1;
  console.log(`download: the first visit fetched ${total} bytes (${(total / MB).toFixed(2)} MB) in ` +
    `${server.served.length} requests (${Object.entries(byName).map(([n, k]) => (k > 1 ? `${n} x${k}` : n)).join(', ')})`);
  check(total <= DOWNLOAD_LIMIT, `the first visit downloads ${(total / MB).toFixed(2)} MB, at most ${DOWNLOAD_LIMIT / MB} MB`);
  check(['puppycare.js', 'puppycare.wasm', 'puppycare.data'].every((n) => byName[n] === 1),
    'the program, the wasm and the pack come down once (the game loads them through the worker)');

  const cdp = await page.createCDPSession();
  const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
  check(installabilityErrors.length === 0, `Chromium finds nothing against installing it` +
    (installabilityErrors.length ? ` (${installabilityErrors.map((e) => e.errorId).join(', ')})` : ''));
  const m = await cdp.send('Page.getAppManifest');
  check(m.errors.length === 0 && !!m.data, `the web app manifest reads without errors` +
    (m.errors.length ? ` (${m.errors.map((e) => e.message).join('; ')})` : ''));
  const manifest = JSON.parse(m.data || '{}');
  check(!!manifest.name && !!manifest.short_name && !!manifest.start_url &&
    ['fullscreen', 'standalone'].includes(manifest.display) && manifest.orientation === 'portrait' &&
    /^#[0-9a-f]{6}$/i.test(manifest.theme_color) && /^#[0-9a-f]{6}$/i.test(manifest.background_color),
  `the manifest names the app, its start page, ${manifest.display} ${manifest.orientation} and its colours`);
  const icons = await page.evaluate(async (list) => Promise.all(list.map(async (icon) => {
    const img = new Image();
    img.src = icon.src;
    await img.decode().catch(() => {});
    return `${icon.sizes}:${img.naturalWidth}x${img.naturalHeight}`;
  })), manifest.icons || []);
  check(['192x192', '512x512'].every((s) => icons.includes(`${s}:${s}`)), `icons of 192 and 512 that are that size (${icons.join(', ')})`);
  return { server, page };
}

// --- the network gone: a reload plays on from the kept build ----------------------------
async function offline({ server, page }) {
  await page.setOfflineMode(true);
  await server.stop();
  await page.reload();
  const splash = await until(page, 'the splash offline', (d) => d.frame >= 1, 30000);
  check(splash.running === 'lodingscreen', `offline, a reload plays the splash (${splash.running})`);
  await runningIs(page, 'MainScreen', 60000);
  await clockAt(page, 10);
  await tap(page, 462, 194.7);
  const hub = await runningIs(page, 'LevelScreen', 20000);
  check(hub.running === 'LevelScreen', 'offline, the title plays into the hub');
  await clockAt(page, hub.time + 1.5);
  await tap(page, 655.2, 484.06);
  const teeth = await runningIs(page, 'Teeth_Clean_View', 20000);
  check(teeth.globals.isSelectedLevel === 6, 'offline, the hub opens the teeth');
  await page.close();
}

// --- a newer build over a kept one ----------------------------------------------------------
// Marks in each part of a build, read back from what the page actually runs.
function markBuild(dir, mark) {
  const html = path.join(dir, 'index.html');
  fs.writeFileSync(html, fs.readFileSync(html, 'utf8').replace('<head>', `<head>\n<meta name="puppycare-build" content="${mark}">`));
  fs.appendFileSync(path.join(dir, 'puppycare.js'), `\nwindow.puppycareBuildMark = '${mark}';\n`);
  appendWasmSection(path.join(dir, 'puppycare.wasm'), mark);
  // The pack: the same bytes but for a word of the credits (or the mark of the build it was copied from).
  const data = path.join(dir, 'puppycare.data');
  const bytes = fs.readFileSync(data);
  const found = /Twemoji|[A-Z]~{6}/.exec(bytes.toString('latin1'));
  if (!found) throw new Error('the pack has no credits to mark');
  const at = found.index;
  bytes.write(`${mark}`.padEnd(7, '~').slice(0, 7), at, 'latin1');
  fs.writeFileSync(data, bytes);
}
function appendWasmSection(file, mark) {
  const name = Buffer.from('puppycare-build'), payload = Buffer.from(mark);
  const body = Buffer.concat([Buffer.from([name.length]), name, payload]);
  fs.appendFileSync(file, Buffer.concat([Buffer.from([0, body.length]), body]));
}
const stamp = (dir) => execFileSync('bash', [STAMP, dir], { encoding: 'utf8' }).trim();
const copySite = (from, tag) => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), `puppycare-site-${tag}-`));
  fs.cpSync(from, dir, { recursive: true });
  return dir;
};
// What the page runs: the page's, the program's, the wasm's and the pack's marks.
function watchBuild() {
  const keep = (args, result) => {
    const module = result && result.module ? result.module : args[0] instanceof WebAssembly.Module ? args[0] : null;
    if (module) window.__wasmMarks = WebAssembly.Module.customSections(module, 'puppycare-build').map((b) => new TextDecoder().decode(b));
    return result;
  };
  for (const f of ['instantiate', 'instantiateStreaming']) {
    const original = WebAssembly[f];
    if (original) WebAssembly[f] = (...args) => original.apply(WebAssembly, args).then((r) => keep(args, r));
  }
}
async function marks(page) {
  await until(page, 'the hub', (d) => d.running === 'LevelScreen', 60000);
  return page.evaluate(() => {
    const meta = document.querySelector('meta[name=puppycare-build]');
    const credits = Module.FS.readFile('/assets/CREDITS', { encoding: 'utf8' }).slice(0, 400);
    const pack = (credits.match(/\b([A-Z])~{6}/) || [])[1] || '-';
    return [meta ? meta.content : '-', window.puppycareBuildMark || '-', (window.__wasmMarks || []).join('') || '-', pack].join('');
  });
}
async function update(browser, site, out) {
  const a = copySite(site, 'a');
  markBuild(a, 'A');
  const versionA = stamp(a);
  const server = await serveSite(a);
  const url = `${server.base}?seed=${SEED}&scene=LevelScreen`;
  const first = await newPage(browser, watchBuild);
  await first.page.goto(url);
  check(await marks(first.page) === 'AAAA', 'build A plays whole on its first visit');
  check((await kept(first.page)).join() === `puppycare-${versionA}`, `build A is kept (${versionA})`);
  await first.page.close();

  const b = copySite(site, 'b');
  markBuild(b, 'B');
  const versionB = stamp(b);
  server.root = b;
  const second = await newPage(browser, watchBuild);
  await second.page.goto(url);
  check(await marks(second.page) === 'BBBB', 'the next visit plays build B whole: page, program, wasm and pack');
  await sleep(500);
  const cachesB = await second.page.evaluate(() => caches.keys());
  check(cachesB.join() === `puppycare-${versionB}`, `build A's cache is gone once B is in use (${cachesB.join(', ')})`);
  await second.page.close();

  // A server caught mid-deploy: its worker names build C, but one file is not C's.
  const c = copySite(b, 'c');
  markBuild(c, 'C');
  stamp(c);
  appendWasmSection(path.join(c, 'puppycare.wasm'), 'D');
  server.root = c;
  const third = await newPage(browser, watchBuild);
  await third.page.goto(url);
  check(await marks(third.page) === 'BBBB', 'a half-deployed build is refused: build B plays on whole');
  await sleep(500);
  check((await third.page.evaluate(() => caches.keys())).join() === `puppycare-${versionB}`, 'and build B stays kept');
  await third.page.close();
  await server.stop();
  for (const d of [a, b, c]) fs.rmSync(d, { recursive: true, force: true });
  fs.writeFileSync(path.join(out, 'update.log'), `A ${versionA}\nB ${versionB}\n`);
}

// --- a slow phone: the CPU throttled four times ----------------------------------------------
function frameProbe() {
  window.__rafs = 0;
  const tick = () => {
    ++window.__rafs;
    if (window.__firstFrameAt === undefined && window.puppycareDump) {
      const d = window.puppycareDump();
      if (d && d.frame >= 1) window.__firstFrameAt = performance.now();
    }
    requestAnimationFrame(tick);
  };
  requestAnimationFrame(tick);
}
const sample = (page) => page.evaluate(() => {
  const d = window.puppycareDump();
  return { now: performance.now(), time: d.time, frame: d.frame, rafs: window.__rafs };
});
async function span(page, ms) {
  const a = await sample(page);
  await sleep(ms);
  const b = await sample(page);
  return { wall: (b.now - a.now) / 1000, game: b.time - a.time, steps: b.frame - a.frame, drawn: b.rafs - a.rafs };
}
const showSpan = (s) => `${s.game.toFixed(2)} s of game in ${s.wall.toFixed(2)} s, ${s.steps} steps, ${s.drawn} frames drawn`;
async function slowPhone(browser, base) {
  const { page } = await newPage(browser, frameProbe);
  const cdp = await page.createCDPSession();
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
  await page.goto(`${base}?seed=${SEED}`);
  await page.waitForFunction(() => window.__firstFrameAt !== undefined, { timeout: 30000, polling: 50 });
  const at = await page.evaluate(() => window.__firstFrameAt);
  console.log(`bench: CPU throttled 4x, the splash's first frame ${Math.round(at)} ms after the page load began`);
  check(at <= 2000, `throttled 4x, the splash's first frame within 2 s of the page load (${Math.round(at)} ms)`);

  const steady = await span(page, 3000);
  check(Math.abs(steady.game / steady.wall - 1) < 0.05, `throttled 4x, game time keeps to the clock (${showSpan(steady)})`);
  // Every frame held up a tenth of a second: frames drop, the game keeps time.
  await page.evaluate(() => {
    window.__slow = true;
    const slow = () => {
      if (!window.__slow) return;
      const t = performance.now();
      while (performance.now() - t < 100);
      requestAnimationFrame(slow);
    };
    requestAnimationFrame(slow);
  });
  const slow = await span(page, 3000);
  await page.evaluate(() => { window.__slow = false; });
  check(Math.abs(slow.game / slow.wall - 1) < 0.05 && slow.drawn * 3 < slow.steps,
    `slow frames are dropped, the game keeps time (${showSpan(slow)})`);
  // A two-second stall is not replayed afterwards.
  const stall = await page.evaluate(() => new Promise((resolve) => {
    const before = window.puppycareDump().time;
    const t = performance.now();
    while (performance.now() - t < 2000);
    requestAnimationFrame(() => requestAnimationFrame(() => resolve(window.puppycareDump().time - before)));
  }));
  check(stall <= 0.3, `a 2 s stall moves the game on by ${stall.toFixed(2)} s, not the steps it missed`);
  await page.close();
}

// --- a phone and a tablet, a rotation mid-activity, sound at the first touch --------------
async function canvasIs(page, view, dpr, what) {
  const c = await page.evaluate(() => {
    const e = document.getElementById('canvas');
    const r = e.getBoundingClientRect();
    return { left: r.left, top: r.top, width: r.width, height: r.height, w: e.width, h: e.height };
  });
  const b = canvasBox(view);
  const near = (x, y) => Math.abs(x - y) <= 1;
  check(near(c.width, b.width) && near(c.height, b.height) && near(c.left, b.left) && near(c.top, b.top) &&
    near(c.w, Math.round(b.width * dpr)) && near(c.h, Math.round(b.height * dpr)),
  `${what}: the canvas is the ${b.width}x${b.height} box at (${b.left}, ${b.top}), drawn at ${c.w}x${c.h}`);
}
function wornPieces(tree) {
  const out = {};
  const walk = (n) => {
    const f = n.file || '';
    const use = f.indexOf('_Use_');
    if (use >= 0 && f.startsWith('PDV_') && n.visible) out[f.slice(0, use + 5)] = f;
    for (const c of n.children || []) walk(c);
  };
  walk(tree);
  return out;
}
// A picture drawn: its node and every node above it visible.
function shows(node, file) {
  if (node.visible === false) return false;
  return node.file === file || (node.children || []).some((c) => shows(c, file));
}
function suspendAudio() {
  // As a phone does until the page is touched (headless Chromium does not).
  const Real = window.AudioContext;
  window.__contexts = [];
  window.AudioContext = class extends Real {
    constructor(...args) {
      super(...args);
      this.suspend();
      window.__contexts.push(this);
    }
  };
  window.webkitAudioContext = window.AudioContext;
}
// On a server of its own, so no other page's store reaches this origin's local storage.
async function devices(browser, site, out) {
  const server = await serveSite(site);
  const base = server.base;
  const phoneView = { width: 390, height: 844 };
  const phone = await newPage(browser, suspendAudio);
  await phone.page.setViewport({ ...phoneView, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
  await phone.page.goto(`${base}?ads=family&seed=${SEED}&scene=LevelScreen`);
  const hub = await until(phone.page, 'the hub on a phone', (d) => d.running === 'LevelScreen' && d.time >= 1.5);
  await canvasIs(phone.page, phoneView, 3, 'a phone, 390x844 at 3');
  const states = await phone.page.evaluate(() => window.__contexts.map((c) => c.state));
  check(states.length > 0 && states.every((s) => s === 'suspended'), `before a touch the sound is held (${states.join(', ')})`);
  await tap(phone.page, 384, 980, phoneView);  // the sky: chooses nothing
  const woke = await phone.page.waitForFunction(() => window.__contexts.every((c) => c.state === 'running'), { timeout: 5000 })
    .then(() => true, () => false);
  check(woke, 'the first touch starts the sound');
  await clockAt(phone.page, hub.time + 2);
  await tap(phone.page, 655.2, 484.06, phoneView);
  const teeth = await runningIs(phone.page, 'Teeth_Clean_View', 20000);
  check(teeth.globals.isSelectedLevel === 6, 'on a phone, a touch on the sixth frame opens the teeth');
  await phone.page.screenshot({ path: path.join(out, 'phone_teeth.png') });
  await phone.page.close();

  const landscape = { width: 1180, height: 820 }, portrait = { width: 820, height: 1180 };
  // A first day's store, where the first hat is free to wear (later days lock it behind a video).
  const tablet = await newPage(browser, () => localStorage.clear());
  await tablet.page.setViewport({ ...landscape, deviceScaleFactor: 2, isMobile: true, hasTouch: true, isLandscape: true });
  await tablet.page.goto(`${base}?ads=family&seed=${SEED}&scene=Puppy_Dresssup_View`);
  await until(tablet.page, 'the dress-up on a tablet', (d) => d.running === 'Puppy_Dresssup_View' && d.time >= 1.2);
  await canvasIs(tablet.page, landscape, 2, 'a tablet, 1180x820 at 2');
  await tablet.page.screenshot({ path: path.join(out, 'tablet_landscape.png') });
  // Turned mid-activity: the canvas follows, and touches land where they are meant.
  await tablet.page.setViewport({ ...portrait, deviceScaleFactor: 2, isMobile: true, hasTouch: true, isLandscape: false });
  await sleep(300);
  await canvasIs(tablet.page, portrait, 2, 'the tablet turned');
  // The dress-up ignores touches while its panel moves, so each touch is tried again a few times
  // until it has done what it is meant to: the hat category's items shown, then the first hat worn.
  const hatsShown = (d) => shows(d.tree, 'PDV_Hat_Thumb_2_1.png');
  const tries = async (x, y, done) => {
    let d = await dump(tablet.page);
    for (let i = 0; i < 4 && !done(d); ++i) {
      await tap(tablet.page, x, y, portrait);
      d = await clockAt(tablet.page, d.time + 1.3);
    }
    return d;
  };
  const panel = await tries(669, 662, hatsShown);  // the hat category
  const worn = await tries(660, 800, (d) => !!wornPieces(d.tree).PDV_Hat_Use_);  // the first hat
  const hat = wornPieces(worn.tree).PDV_Hat_Use_;
  check(hatsShown(panel) && hat === 'PDV_Hat_Use_2_1.png',
    `turned mid-activity, touches still land: the hats' panel opens and the puppy wears ${hat || 'no hat'}`);
  await tablet.page.screenshot({ path: path.join(out, 'tablet_turned.png') });
  await tablet.page.close();
  await server.stop();
}

// --- only the documented page options -----------------------------------------------------
async function pageOptions(browser, base) {
  const bad = await newPage(browser);
  await bad.page.goto(`${base}?seed=9&ads=off&scene=Nope&frames=abc&dump=-&script=x&data-dir=%2Ftmp`);
  const d = await until(bad.page, 'the game past the splash start', (x) => x.frame >= 90, 30000);
  const warned = (name) => bad.log.some((l) => l.startsWith('warn') && l.includes(`page option '${name}'`));
  check(d.seed === 9 && d.ads.state.mode === 'off' && d.running === 'lodingscreen',
    `good options count beside bad ones (seed ${d.seed}, ads ${d.ads.state.mode}, ${d.running})`);
  const names = ['scene', 'frames', 'dump', 'script', 'data-dir'];
  check(names.every(warned), `a console warning for each option left out (${names.filter((n) => !warned(n)).join(', ') || 'all warned'})`);
  await bad.page.close();

  const good = await newPage(browser);
  await good.page.goto(`${base}?seed=3&ads=sim&scene=LevelScreen&frames=30`);
  await until(good.page, 'frame 30', (x) => x.frame >= 30, 30000);
  await sleep(500);
  const held = await dump(good.page);
  check(held.frame === 30 && held.running === 'LevelScreen' && held.seed === 3 && held.ads.state.mode === 'sim' &&
    !good.log.some((l) => l.includes('page option')), `seed, ads, scene and frames all count (frame ${held.frame}, ${held.running})`);
  await good.page.close();
}

export async function appChecks({ browser, site, base, out }) {
  const visited = await firstVisit(browser, site);
  await offline(visited);
  await update(browser, site, out);
  await slowPhone(browser, base);
  await devices(browser, site, out);
  await pageOptions(browser, base);
}
