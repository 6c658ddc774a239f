// The browser build played in headless Chromium: splash, title, play, the
// hub, the teeth and the dress-up by touch, key pixels of the screenshots
// against the desktop's headless drawing of the same screens, the state
// through window.puppycareDump(), the store surviving a reload, and the bad
// cases (no WebGL 2, local storage blocked or full, a lost WebGL context, a
// touch that starts outside the canvas); then the app's own checks
// (app_test.mjs: installable, offline, updates, download size, a slow
// phone, phone and tablet layouts, page options).
//
//   node browser_test.mjs SITE_DIR OUT_DIR DESKTOP_BINARY
//
// Screenshots are left in OUT_DIR for a person to look at. Exit status 0
// when every check passed; each failure is one line on stderr.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { appChecks } from './app_test.mjs';
import {
  DESIGN, SEED, VIEW, check, clockAt, dump, failures, launch, newPage as openPage, runningIs, serveSite, tap, toPage, until,
} from './harness.mjs';

const [siteArg, out, desktop] = process.argv.slice(2);
if (!siteArg || !out || !desktop) {
  console.error('usage: node browser_test.mjs SITE_DIR OUT_DIR DESKTOP_BINARY');
  process.exit(2);
}
fs.mkdirSync(out, { recursive: true });
const site = path.resolve(siteArg);
const server = await serveSite(site);
const base = server.base;
const browser = await launch();
const newPage = (prepare) => openPage(browser, prepare);

async function shot(page, name) {
  const file = path.join(out, name);
  await page.screenshot({ path: file });
  return file;
}

// Pixels of two PNG files at design points, decoded by the browser.
async function pixelsAt(page, files, points) {
  const urls = files.map((f) => `data:image/png;base64,${fs.readFileSync(f).toString('base64')}`);
  return page.evaluate(async (urls, points, design) => {
    const read = async (url) => {
      const img = new Image();
      img.src = url;
      await img.decode();
      const c = document.createElement('canvas');
      c.width = img.width;
      c.height = img.height;
      const g = c.getContext('2d');
      g.drawImage(img, 0, 0);
      return points.map(([x, y]) => {
        const px = Math.min(img.width - 1, Math.floor((x / design.width) * img.width));
        const py = Math.min(img.height - 1, Math.floor(((design.height - y) / design.height) * img.height));
        return Array.from(g.getImageData(px, py, 1, 1).data.slice(0, 3));
      });
    };
    return Promise.all(urls.map(read));
  }, urls, points, DESIGN);
}
const close = (a, b, tol = 24) => a.every((v, i) => Math.abs(v - b[i]) <= tol);

// The desktop's headless drawing of a screen, for the same seed and time.
function desktopShot(name, scene, seconds) {
  const script = path.join(out, `${name}.script`);
  const png = path.join(out, `${name}.png`);
  fs.writeFileSync(script, `wait ${seconds}\nscreenshot ${png}\n`);
  const data = fs.mkdtempSync(path.join(os.tmpdir(), 'puppycare-data-'));
  execFileSync(desktop, ['--headless', '--scene', scene, '--seed', String(SEED), '--window', `${VIEW.width}x${VIEW.height}`,
    '--data-dir', data, '--script', script], { stdio: ['ignore', 'ignore', 'inherit'] });
  return png;
}

// Key points of a screen: they must look as the desktop draws them.
async function comparePixels(page, what, webPng, deskPng, points) {
  const [web, desk] = await pixelsAt(page, [webPng, deskPng], points);
  const bad = points.filter((_, i) => !close(web[i], desk[i]));
  check(bad.length === 0, `${what}: key pixels match the desktop's drawing` +
    (bad.length ? ` (differ at ${bad.map((p, i) => `${p} web ${web[i]} desktop ${desk[i]}`).join('; ')})` : ''));
}

async function main() {
  // 1. Splash, title, play, the hub ----------------------------------------------
  const { page, log } = await newPage();
  const t0 = Date.now();
  await page.goto(`${base}?ads=sim&seed=${SEED}`);
  const first = await until(page, 'the first frame', (d) => d.frame >= 1, 20000);
  const firstFrameMs = Date.now() - t0;
  console.log(`bench: splash first frame ${firstFrameMs} ms after the page load began (aim: under 2000)`);
  check(first.scenes.length >= 1, `the splash runs (${first.running})`);
  await shot(page, 'web_splash.png');

  await runningIs(page, 'MainScreen', 60000);
  // Play drops in; the title's own script taps it at 10 s.
  await clockAt(page, 10);
  await shot(page, 'web_title.png');
  await tap(page, 462, 194.7);
  const hub = await runningIs(page, 'LevelScreen', 20000);
  check(hub.running === 'LevelScreen', 'tapping play reaches the hub');
  await clockAt(page, hub.time + 1.5);
  await shot(page, 'web_hub.png');
  // Sounds go through Web Audio: the browser decoded every one asked for, and
  // the music channel holds the track the game reports.
  const audio = await page.evaluate(() => new Promise((resolve) => {
    const A = Module.pcAudio;
    const settled = () => Object.values(A.sounds).every((x) => x.buffer || x.failed);
    const report = () => resolve({
      sounds: Object.keys(A.sounds).length,
      failed: Object.keys(A.sounds).filter((k) => A.sounds[k].failed),
      music: A.chans[0] ? A.chans[0].name : null,
    });
    const start = Date.now();
    (function poll() { if (settled() || Date.now() - start > 5000) report(); else setTimeout(poll, 50); })();
  }));
  const hubNow = await dump(page);
  check(audio.sounds > 0 && audio.failed.length === 0, `Web Audio decoded the ${audio.sounds} sounds asked for` +
    (audio.failed.length ? ` (not: ${audio.failed.join(', ')})` : ''));
  check(audio.music !== null && audio.music === hubNow.audio.music.file,
    `the music channel plays ${audio.music}, as the game reports (${hubNow.audio.music.file})`);

  // A page opened without options is in family mode: the title comes with no card.
  const family = await newPage();
  await family.page.goto(`${base}?seed=${SEED}`);
  const familyTitle = await runningIs(family.page, 'MainScreen', 60000);
  const familyNow = await clockAt(family.page, familyTitle.time + 3);
  check(familyNow.ads.state.card === null && familyNow.ads.state.mode === 'family',
    `a page opened without options shows no ad (mode ${familyNow.ads.state.mode})`);
  await family.page.close();

  // 2. The teeth from the hub --------------------------------------------------------
  await tap(page, 655.2, 484.06);
  const teeth = await runningIs(page, 'Teeth_Clean_View', 20000);
  check(teeth.globals.isSelectedLevel === 6, 'the sixth frame opens the teeth');
  // The simulated interstitial is drawn over the game, as on the desktop; a tap closes it.
  const carded = await until(page, 'the ad card', (d) => d.ads.state.card, 5000).catch(() => null);
  if (carded) {
    await shot(page, 'web_ad_card.png');
    await tap(page, 384, 512);
    const after = await clockAt(page, carded.time + 0.2);
    check(after.ads.state.card === null && after.time - carded.time < 2,
      `a tap closes the ${carded.ads.state.card} card drawn over the game`);
  } else {
    check(false, 'the interstitial card shows over the teeth');
  }
  await clockAt(page, teeth.time + 3);
  await shot(page, 'web_teeth.png');
  const storeBefore = (await dump(page)).store;

  // 3. The store survives a reload; the dress-up from the hub ---------------------
  await page.goto(`${base}?ads=sim&seed=${SEED}&scene=LevelScreen`);
  const reloaded = await until(page, 'the hub after the reload', (d) => d.running === 'LevelScreen' && d.time >= 1.2);
  const kept = Object.entries(storeBefore).every(([k, v]) => JSON.stringify(reloaded.store[k]) === JSON.stringify(v));
  check(Object.keys(storeBefore).length > 0 && kept, `the store survives a reload (${JSON.stringify(storeBefore)})`);
  const saved = await page.evaluate(() => localStorage.getItem('puppycare.store'));
  check(saved !== null && JSON.stringify(JSON.parse(saved)) !== '{}', 'the store is one local-storage value of JSON');
  await tap(page, 439.2, 381.3);
  const dress = await runningIs(page, 'Puppy_Dresssup_View', 20000);
  check(dress.globals.isSelectedLevel === 7, 'the seventh frame opens the dress-up');
  await clockAt(page, dress.time + 3);
  await shot(page, 'web_dressup.png');

  // 4. Key pixels: the hub as the desktop draws it --------------------------------
  const hubCheck = await newPage();
  await hubCheck.page.goto(`${base}?ads=sim&seed=${SEED}&scene=LevelScreen`);
  await until(hubCheck.page, 'the hub at 1 s', (d) => d.running === 'LevelScreen' && d.frame >= 60);
  await hubCheck.page.evaluate(() => new Promise((r) => requestAnimationFrame(() => r())));
  const hubAt = await shot(hubCheck.page, 'web_hub_1s.png');
  const deskHub = desktopShot('desktop_hub_1s', 'LevelScreen', 1);
  // Frames, the trees along the bottom, the home button, the background.
  const hubPoints = [[172.8, 230.76], [426, 602.14], [655.2, 484.06], [439.2, 381.3], [384, 40], [74.4, 893.3], [384, 980]];
  await comparePixels(hubCheck.page, 'hub', hubAt, deskHub, hubPoints);

  // Every activity built (the teeth, the dress-up, the bath, the doctor) as it
  // opens, at the same frame: nearly every point of a grid as the desktop
  // draws it (text is drawn by another font renderer, so a point on a
  // letter's edge may differ).
  const activities = [['Teeth_Clean_View', 'teeth'], ['Puppy_Dresssup_View', 'dressup'], ['WemboBathView1', 'bath'],
    ['Doctor_View', 'doctor']];
  for (const [scene, name] of activities) {
    const p = await newPage();
    // Held still at frame 60, the frame the desktop draws after 1 s.
    await p.page.goto(`${base}?ads=sim&seed=${SEED}&scene=${scene}&frames=60`);
    await until(p.page, `${scene} at 1 s`, (d) => d.running === scene && d.frame >= 60);
    await p.page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
    const webPng = await shot(p.page, `web_${name}_1s.png`);
    const deskPng = desktopShot(`desktop_${name}_1s`, scene, 1);
    const grid = [];
    for (let gx = 1; gx <= 7; ++gx) for (let gy = 1; gy <= 9; ++gy) grid.push([gx * 96, gy * 102.4]);
    const [web, desk] = await pixelsAt(p.page, [webPng, deskPng], grid);
    const same = grid.filter((_, i) => close(web[i], desk[i])).length;
    check(same >= grid.length * 0.95, `${name}: ${same} of ${grid.length} grid points match the desktop's drawing`);
    await p.page.close();
  }

  // 5. A lost WebGL context comes back with its pictures ------------------------------
  await hubCheck.page.evaluate(() => {
    const gl = document.getElementById('canvas').getContext('webgl2');
    window.__lose = gl.getExtension('WEBGL_lose_context');
    window.__lose.loseContext();
  });
  await new Promise((r) => setTimeout(r, 300));
  const during = await dump(hubCheck.page);
  await hubCheck.page.evaluate(() => window.__lose.restoreContext());
  await until(hubCheck.page, 'frames after the restore', (d) => d.frame >= during.frame + 30);
  const restoredPng = await shot(hubCheck.page, 'web_hub_restored.png');
  await comparePixels(hubCheck.page, 'hub after a lost context', restoredPng, deskHub, hubPoints.slice(0, 6));
  check(hubCheck.log.some((l) => l.includes('context is back')), 'the restore is logged');
  const glErrors = hubCheck.log.filter((l) => l.includes('INVALID_'));
  check(glErrors.length === 0, `the restore gives WebGL no bad calls${glErrors.length ? `: ${glErrors[0]}` : ''}`);

  // 6. A touch that starts outside the canvas and ends inside does nothing --------
  await hubCheck.page.setViewport({ width: 900, height: 768, hasTouch: true });
  await new Promise((r) => setTimeout(r, 200));
  const wide = { width: 900, height: 768 };
  const inside = toPage(426, 602.14, wide);
  const ts = hubCheck.page.touchscreen;
  await ts.touchStart(20, 400);
  await ts.touchMove(inside.x, inside.y);
  await ts.touchEnd();
  await hubCheck.page.mouse.move(20, 400);
  await hubCheck.page.mouse.down();
  await hubCheck.page.mouse.move(inside.x, inside.y);
  await hubCheck.page.mouse.up();
  const stay = await clockAt(hubCheck.page, (await dump(hubCheck.page)).time + 1);
  check(stay.running === 'LevelScreen' && stay.globals.isSelectedLevel !== 4,
    `a touch and a click from outside the canvas choose nothing, nor swipe back (${stay.running}, level ${stay.globals.isSelectedLevel})`);
  // The same finger down inside does choose (so the check above means something).
  await ts.tap(inside.x, inside.y);
  const chose = await clockAt(hubCheck.page, stay.time + 0.2);
  check(chose.globals.isSelectedLevel === 4, 'the same touch inside the canvas chooses the frame');

  // 7. Two fingers at once are two touches --------------------------------------------
  const dressPage = await newPage();
  await dressPage.page.goto(`${base}?ads=sim&seed=${SEED}&scene=LevelScreen`);
  await until(dressPage.page, 'the hub', (d) => d.running === 'LevelScreen' && d.time >= 1.2);
  const c2 = await dressPage.page.createCDPSession();
  const a = toPage(655.2, 484.06), b = toPage(439.2, 381.3);
  await c2.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: a.x, y: a.y, id: 1 }] });
  await c2.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: a.x, y: a.y, id: 1 }, { x: b.x, y: b.y, id: 2 }] });
  await c2.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  const two = await clockAt(dressPage.page, (await dump(dressPage.page)).time + 0.2);
  // The hub takes every finger: the second choice wins within the wait.
  check(two.globals.isSelectedLevel === 7, `two fingers reach the game as two touches (level ${two.globals.isSelectedLevel})`);

  // 8. The page hidden is the background (the frame loop stops), shown again the foreground;
  //    Escape and the browser's back button are the back key (the hub goes back to the title).
  const setHidden = (hidden) => dressPage.page.evaluate((h) => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
  await dressPage.page.goto(`${base}?ads=sim&seed=${SEED}&scene=LevelScreen`);
  await until(dressPage.page, 'the hub', (d) => d.running === 'LevelScreen' && d.time >= 1);
  await setHidden(true);
  const hiddenAt = await dump(dressPage.page);
  await new Promise((r) => setTimeout(r, 500));
  const stillHidden = await dump(dressPage.page);
  check(stillHidden.frame === hiddenAt.frame, `hidden, the game holds (frame ${hiddenAt.frame} -> ${stillHidden.frame})`);
  await setHidden(false);
  const shown = await until(dressPage.page, 'frames after showing the page', (d) => d.frame >= hiddenAt.frame + 10, 5000);
  check(shown.running === 'LevelScreen', 'shown again, it runs on from where it was');
  await dressPage.page.keyboard.press('Escape');
  const title = await until(dressPage.page, 'the title after Escape', (d) => d.running === 'MainScreen', 5000).catch(() => null);
  check(title !== null, 'Escape is the back key (the hub goes back to the title)');
  await dressPage.page.goto(`${base}?ads=sim&seed=${SEED}&scene=LevelScreen`);
  await until(dressPage.page, 'the hub', (d) => d.running === 'LevelScreen' && d.time >= 1);
  await dressPage.page.evaluate(() => history.back());
  const viaBack = await until(dressPage.page, 'the title after the back button', (d) => d.running === 'MainScreen', 5000).catch(() => null);
  check(viaBack !== null && viaBack.seed === SEED, "the browser's back button is the back key and the page stays");

  // 9. No WebGL 2: a message, not a blank canvas ----------------------------------------
  const noGl = await newPage(() => {
    const get = HTMLCanvasElement.prototype.getContext;
    HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
      return kind === 'webgl2' ? null : get.call(this, kind, ...rest);
    };
  });
  await noGl.page.goto(base);
  const text = await noGl.page.$eval('#message', (m) => (getComputedStyle(m).display !== 'none' ? m.textContent : ''));
  check(text.includes('WebGL 2'), `without WebGL 2 the page says so ("${text}")`);
  await shot(noGl.page, 'web_no_webgl2.png');

  // 10. Local storage blocked, then full: the game plays on, with a warning ------------
  for (const [what, prepare] of [
    ['blocked', () => Object.defineProperty(window, 'localStorage', { get() { throw new DOMException('no', 'SecurityError'); } })],
    ['full', () => {
      localStorage.clear();  // what earlier pages saved would make a write unnecessary
      Storage.prototype.setItem = function () { throw new DOMException('full', 'QuotaExceededError'); };
    }],
  ]) {
    const p = await newPage(prepare);
    await p.page.goto(`${base}?ads=sim&seed=${SEED}&scene=LevelScreen`);
    // The store is mirrored once a second.
    const d = await until(p.page, 'the hub for a while', (x) => x.running === 'LevelScreen' && x.time >= 2.5);
    await new Promise((r) => setTimeout(r, 200));
    check(d.store && Object.keys(d.store).length > 0, `local storage ${what}: the game plays on with the store in memory`);
    check(p.log.some((l) => l.startsWith('warn') && l.includes('local storage')), `local storage ${what}: a console warning`);
    await p.page.close();
  }

  const errors = log.filter((l) => l.startsWith('pageerror'));
  check(errors.length === 0, `no page errors${errors.length ? `: ${errors.join(' | ')}` : ''}`);
  fs.writeFileSync(path.join(out, 'web_console.log'), log.join('\n') + '\n');
}

let status = 0;
try {
  await main();
  // The pages above still play (and mirror their stores); the app's checks start from a quiet browser.
  for (const p of await browser.pages()) await p.close();
  await appChecks({ browser, site, base, out });
} catch (e) {
  failures.push(String(e && e.stack ? e.stack : e));
  console.error(e);
}
await browser.close();
await server.stop();
fs.rmSync(browser.profileDir, { recursive: true, force: true });
if (failures.length) {
  for (const f of failures) console.error(`browser test: ${f}`);
  status = 1;
}
console.log(`browser test: ${failures.length ? 'FAILED' : 'passed'}; screenshots in ${out}`);
process.exit(status);
