// The browser build's figures, measured in headless Chromium on its software GPU (SwiftShader)
// with the page's real clock:
// - the site's files (raw, and the compressed copy a host serves), and what a first visit
//   transfers: every body the server sent until the game shows its help screen and the page's
//   service worker has kept the site (the worker's own downloads included);
// - the time from navigation to the first picture, to the progress bar and to the help screen,
//   on localhost and on a throttled phone line (DevTools network throttling: 1.6 Mbit/s down,
//   750 kbit/s up, 150 ms round trip), each from an empty cache and an empty store;
// - the displayed frames and game steps per second during a Classic game, and the frames
//   presented per second on the still main menu.
// Run by scripts/bench-web; prints one JSON object.
//
// Environment: SITE (the built site; an older site without a loader or a service worker is
// measured as far as it goes), RUNS (loads per figure, default 5; THROTTLED_RUNS, default 2).
import { readFileSync, readdirSync, statSync } from 'node:fs';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';
import { launchChromium } from '../../tests/web/cdp.mjs';
import { serveFolder } from '../../tests/web/serve.mjs';

const SITE = process.env.SITE;
const RUNS = Number(process.env.RUNS || 5);
const THROTTLED_RUNS = Number(process.env.THROTTLED_RUNS || 2);
const PHONE_LINE = { offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 750e3 / 8 };
const NO_THROTTLE = { offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1 };

const figures = { files: {} };
for (const name of readdirSync(SITE, { recursive: true })) {
  if (/\.(br|gz)$/.test(name) || !statSync(join(SITE, name)).isFile()) continue;
  const body = readFileSync(join(SITE, name));
  const copies = ['.br', '.gz'].map((s) => { try { return statSync(join(SITE, name + s)).size; } catch { return Infinity; } });
  figures.files[name] = { bytes: body.length, served: Math.min(body.length, ...copies), gzip9: gzipSync(body, { level: 9 }).length };
}
const sum = (key) => Object.values(figures.files).reduce((a, f) => a + f[key], 0);
figures.siteBytes = sum('bytes');
figures.siteServedBytes = sum('served');
figures.siteGzip9Bytes = sum('gzip9');

let sent = 0;
const server = await serveFolder(SITE, { onSent: (url, bytes) => { sent += bytes; } });
const origin = server.url.replace(/\/$/, '');
const browser = await launchChromium({ width: 405, height: 720 });
const page = browser.page;
await page.send('Network.enable');

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const summary = (xs) => ({ median: Math.round(median(xs)), min: Math.round(Math.min(...xs)), max: Math.round(Math.max(...xs)) });

// One first visit: times from navigation (ms), and the bytes sent until the site is kept.
async function firstVisit(line) {
  await page.navigate('about:blank');
  await page.send('Network.clearBrowserCache').catch(() => {});
  await page.send('Storage.clearDataForOrigin', { origin, storageTypes: 'all' });
  await page.send('Network.emulateNetworkConditions', line);
  sent = 0;
  await page.navigate(server.url + '?lang=en');
  await page.waitFor('window.slicefield && slicefield.started && slicefield.dump().scene === "HelpLayer"', 'help', 120000);
  const t = await page.eval(`({ help: performance.now(),
    firstPicture: (performance.getEntriesByName('first-contentful-paint')[0] || {}).startTime ?? null,
    progressBar: window.slicefieldLoader ? slicefieldLoader.firstProgressAt : null,
    worker: 'serviceWorker' in navigator && !!document.querySelector('link[rel=manifest]') })`);
  await page.send('Network.emulateNetworkConditions', NO_THROTTLE);
  // What the worker still downloads to keep the site belongs to the first visit.
  if (t.worker) await page.waitFor('navigator.serviceWorker.controller', 'the service worker', 60000).catch(() => {});
  t.transferBytes = sent;
  return t;
}

try {
  const local = [];
  for (let i = 0; i < RUNS; i++) local.push(await firstVisit(NO_THROTTLE));
  figures.firstVisitTransferBytes = median(local.map((t) => t.transferBytes));
  figures.localhost = { toHelpMs: summary(local.map((t) => t.help)), firstPictureMs: summary(local.map((t) => t.firstPicture)) };

  const phone = [];
  for (let i = 0; i < THROTTLED_RUNS; i++) phone.push(await firstVisit(PHONE_LINE));
  figures.phoneLine = {
    toHelpMs: summary(phone.map((t) => t.help)),
    firstPictureMs: summary(phone.map((t) => t.firstPicture)),
    progressBarMs: phone[0].progressBar === null ? null : summary(phone.map((t) => t.progressBar)),
  };

  await page.navigate(server.url + '?lang=en&start=classic&seed=7');
  await page.waitFor('window.slicefield && slicefield.started && slicefield.dump().scene === "ClassicGame"', 'a game');
  const sample = await page.eval(`new Promise((resolve) => {
    const a = slicefield.stats(), t0 = performance.now();
    setTimeout(() => { const b = slicefield.stats(), s = (performance.now() - t0) / 1000;
      resolve({ fps: (b.displayFrames - a.displayFrames) / s, stepsPerSecond: (b.steps - a.steps) / s }); }, 5000);
  })`);
  figures.classicGame = { fps: Number(sample.fps.toFixed(1)), stepsPerSecond: Number(sample.stepsPerSecond.toFixed(1)) };
  // A still screen: the frames in which the page drew on its canvas, per second, once the menu
  // has settled. Counted from outside the game: every WebGL clear and draw call is watched, and
  // a display frame with any of them is one the browser has to composite anew.
  await page.send('Page.addScriptToEvaluateOnNewDocument', { source: `(() => {
    let drew = false;
    window.canvasFrames = 0;
    for (const C of [window.WebGLRenderingContext, window.WebGL2RenderingContext]) {
      if (!C) continue;
      for (const f of ['clear', 'drawArrays', 'drawElements']) {
        const original = C.prototype[f];
        C.prototype[f] = function (...args) { drew = true; return original.apply(this, args); };
      }
    }
    (function tick() { if (drew) { window.canvasFrames++; drew = false; } requestAnimationFrame(tick); })();
  })()` });
  await page.navigate(server.url + '?lang=en&start=menu&seed=7');
  await page.waitFor('window.slicefield && slicefield.started && slicefield.dump().scene === "MainGameScene"', 'the menu');
  const still = await page.eval(`new Promise((resolve) => setTimeout(() => {
    const a = window.canvasFrames, s0 = slicefield.stats().steps, t0 = performance.now();
    setTimeout(() => { const s = (performance.now() - t0) / 1000;
      resolve({ drawn: (window.canvasFrames - a) / s, steps: (slicefield.stats().steps - s0) / s }); }, 5000);
  }, 2000))`);
  figures.stillMenu = { framesDrawnPerSecond: Number(still.drawn.toFixed(2)), stepsPerSecond: Number(still.steps.toFixed(1)) };
  figures.renderer = await page.eval(`(() => { const gl = document.createElement('canvas').getContext('webgl2');
    const ext = gl && gl.getExtension('WEBGL_debug_renderer_info');
    return gl ? (ext ? gl.getParameter(ext.UNMASKED_RENDERER_WEBGL) : gl.getParameter(gl.RENDERER)) : 'no WebGL 2'; })()`);
} finally {
  await browser.close();
  server.close();
}
console.log(JSON.stringify(figures, null, 2));
